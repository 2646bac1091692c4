#ifndef TITLELABEL_H
#define TITLELABEL_H

#include <QLabel>
#include <QStringList>

// The title of the record on display, above its fields. Titles are the users' own and may
// be of any length: the label takes the width its page gives it and never asks for more,
// so that a long title cannot push the record list aside or widen the window. The title
// breaks between words, or inside a word too long for a line, over a few lines at most;
// what does not fit ends in an ellipsis and the whole title shows as the tool tip.
// text() stays the whole title, as set. It shows text only, as plain text.
class TitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TitleLabel(QWidget *parent = nullptr);

    // The lines as drawn at the label's present width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Lines
    {
        QStringList texts;
        bool cut = false; // the title goes on beyond the last line
    };

    Lines linesFor(int textWidth) const;
    QRect textArea() const;
    int extraWidth() const;  // margins around the text, left and right
    int extraHeight() const; // and above and below
};

#endif // TITLELABEL_H
