/*
 * Fills a line edit, then puts its cursor back at the start.
 */
#include "mainwindow/lineinput.h"

#include <QLineEdit>

namespace LineInput {

void fill(QLineEdit *line, const QString &text)
{
    line->setText(text);
    line->setCursorPosition(0);
}

} // namespace LineInput
