#ifndef WHOLENUMBERBOX_H
#define WHOLENUMBERBOX_H

#include <QSpinBox>

// The number box of a whole-number field. Where it keeps any text, a text that is no whole
// number it can hold ("abc", "1.234,50") stays as typed, also when the box loses the focus,
// instead of being refused key by key or put back to the last number: the save that reads
// the field can then refuse it and say which field it is. Otherwise it is a plain QSpinBox.
class WholeNumberBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit WholeNumberBox(QWidget *parent = nullptr);

    void setKeepsAnyText(bool on);
    bool keepsAnyText() const;
    // Shows a stored text that is no whole number as it is, where the box keeps any text;
    // the value stays the last number.
    void showText(const QString &text);

    QValidator::State validate(QString &input, int &pos) const override;

    // Also a step the user asks for. From a text that is no number it steps from 0; from a
    // whole number outside the range it only puts the last number back.
    void stepBy(int steps) override;

signals:
    // The user changed the box: typed or pasted into it, or stepped it (keys, wheel,
    // buttons). Its own rewrites of its text are none of these.
    void userEdited();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The text to keep through a step of QAbstractSpinBox that puts the last number back:
    // null when there is none to keep.
    QString textToKeep() const;
    bool holdsNoNumber() const;
    void keep(const QString &text);

    bool keepsAny = false;
};

#endif // WHOLENUMBERBOX_H
