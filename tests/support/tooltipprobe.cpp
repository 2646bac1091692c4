/*
 * Raises a tool tip by sending a ToolTip help event to a widget's centre, reads the tip back as
 * plain text, and checks the tip windows on show against the screen width.
 */
#include "support/tooltipprobe.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString ToolTipProbe::hover(QWidget *widget)
{
    const QPoint middle = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
    QCoreApplication::sendEvent(widget, &event);
    if (!QToolTip::isVisible())
        return QString();
    QTextDocument document;
    // Rich text is parsed as HTML so its tags are dropped; plain text is kept as it is.
    if (Qt::mightBeRichText(QToolTip::text()))
        document.setHtml(QToolTip::text());
    else
        document.setPlainText(QToolTip::text());
    QString plain;
    for (const QChar c : document.toPlainText()) {
        // Format characters, such as zero-width spaces, are dropped from the text.
        if (c.category() != QChar::Other_Format)
            plain += c;
    }
    return plain;
}

bool ToolTipProbe::fitsTheScreen(const QWidget *widget)
{
    const int screenWidth = widget->screen()->geometry().width();
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        // The tip's own class is private to Qt.
        if (top->inherits("QTipLabel") && top->isVisible() && top->width() > screenWidth)
            return false;
    }
    return true;
}
