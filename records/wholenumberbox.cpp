#include "records/wholenumberbox.h"

#include "datastore/storedvalues.h"
#include "mainwindow/lineinput.h"

#include <QKeyEvent>
#include <QLineEdit>

WholeNumberBox::WholeNumberBox(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &WholeNumberBox::userEdited);
}

void WholeNumberBox::setKeepsAnyText(bool on)
{
    keepsAny = on;
}

bool WholeNumberBox::keepsAnyText() const
{
    return keepsAny;
}

void WholeNumberBox::showText(const QString &text)
{
    if (keepsAny)
        keep(text);
}

QValidator::State WholeNumberBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Intermediate: the line takes the text, the value stays the last number read.
    return keepsAny && state == QValidator::Invalid ? QValidator::Intermediate : state;
}

QString WholeNumberBox::textToKeep() const
{
    // An emptied box goes back to its number, as any spin box does.
    const QString text = lineEdit()->text();
    return keepsAny && !hasAcceptableInput() && !text.trimmed().isEmpty() ? text : QString();
}

// A whole number outside the box's range is a number all the same.
bool WholeNumberBox::holdsNoNumber() const
{
    const QString kept = textToKeep();
    return !kept.isNull() && !StoredValues::isWholeNumber(kept);
}

void WholeNumberBox::keep(const QString &text)
{
    if (!text.isNull() && lineEdit()->text() != text)
        LineInput::fill(lineEdit(), text);
}

void WholeNumberBox::focusOutEvent(QFocusEvent *event)
{
    const QString typed = textToKeep();
    QSpinBox::focusOutEvent(event);
    keep(typed);
}

void WholeNumberBox::hideEvent(QHideEvent *event)
{
    const QString typed = textToKeep();
    QSpinBox::hideEvent(event);
    keep(typed);
}

void WholeNumberBox::stepBy(int steps)
{
    // A text that is no number ("venti") counts 0, as sums and filters count it; a spin box
    // would only put its last number back.
    if (holdsNoNumber())
        setValue(0);
    QSpinBox::stepBy(steps);
    emit userEdited();
}

// A spin box shown writes its number over the text.
void WholeNumberBox::showEvent(QShowEvent *event)
{
    const QString kept = textToKeep();
    QSpinBox::showEvent(event);
    keep(kept);
}

void WholeNumberBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? textToKeep() : QString();
    QSpinBox::keyPressEvent(event);
    keep(typed);
}
