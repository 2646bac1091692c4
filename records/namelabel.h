#ifndef NAMELABEL_H
#define NAMELABEL_H

#include <QLabel>

// A name of the users' own on one line: a table's, a sub-table's path, a column's. Names
// may be of any length: the label asks for room to show the whole name but settles for a
// few characters, so that a long name cannot widen its page or the window. A name too long
// for the room it gets is shortened with an ellipsis and shows whole as the tool tip.
// text() stays the whole name, as set. It shows text only, as plain text.
class NameLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NameLabel(QWidget *parent = nullptr);

    // The end of the name that stays in view when the name is shortened, as long as it
    // fits (a sub-table's own name at the end of its path): the text before it gives way
    // first. It counts only while the text ends with it; empty, the name keeps its start.
    void setKeptEnd(const QString &end);

    // The text as drawn at the label's present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString shortened(int textWidth) const;
    QRect textArea() const;

    QString keptEnd;
};

#endif // NAMELABEL_H
