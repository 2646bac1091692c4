#include "records/wrappingtooltip.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

// A zero-width space: a place to break a line that draws nothing.
const QChar breakHere(0x200B);

// Runs without a break are kept short enough to fit the narrowest screen in any tip font.
const int longestRun = 20;

} // namespace

QString WrappingToolTip::of(const QString &plain)
{
    QString broken;
    broken.reserve(plain.size() + plain.size() / 8);
    int run = 0;
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        broken += c;
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        ++run;
        // Names join their words with "_": break there first. Never inside a character
        // made of two code units, nor before a mark that belongs to the letter before it.
        const bool more = i + 1 < plain.size() && !plain.at(i + 1).isSpace() && !plain.at(i + 1).isMark()
            && !c.isHighSurrogate();
        if (more && (c == QLatin1Char('_') || run >= longestRun)) {
            broken += breakHere;
            run = 0;
        }
    }
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + broken.toHtmlEscaped() + QStringLiteral("</p>");
}

void WrappingToolTip::answer(const QHelpEvent *event, QWidget *label, const QString &whole, bool shortened)
{
    if (shortened)
        QToolTip::showText(event->globalPos(), of(whole), label);
    else
        QToolTip::hideText();
}
