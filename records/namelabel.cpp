/*
 * Draws a one-line name that is cut to the label's room while text() keeps the whole name.
 * shortened() is the single place that decides what shows: paintEvent draws its result,
 * shownText() reports it for the present width, and the tool-tip handler compares it with text()
 * to know whether the name was cut. minimumSizeHint() lets a layout squeeze the label down to a
 * few characters.
 */
#include "records/namelabel.h"

#include "records/wrappingtooltip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

namespace {

// How many average character widths the label settles for in minimumSizeHint(), besides its
// margins.
const int minimumCharacters = 3;

} // namespace

NameLabel::NameLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void NameLabel::setKeptEnd(const QString &end)
{
    keptEnd = end;
    update();
}

QString NameLabel::shownText() const
{
    return shortened(textArea().width());
}

QString NameLabel::shortened(int textWidth) const
{
    const QString name = text();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(name) <= textWidth)
        return name;

    // The kept end counts only when the name is longer than it and ends with it. For a
    // 20-character name whose last 6 characters are the kept end, the first 14 are elided into the
    // width left after the end's own width.
    if (!keptEnd.isEmpty() && name.size() > keptEnd.size() && name.endsWith(keptEnd)) {
        const QString start = name.left(name.size() - keptEnd.size());
        const QString shownStart =
            metrics.elidedText(start, Qt::ElideRight, textWidth - metrics.horizontalAdvance(keptEnd));
        // The start must at least show that something gives way; else the end is cut too,
        // and what fits of it stays.
        if (shownStart != start && !shownStart.isEmpty())
            return shownStart + keptEnd;
        // Eliding from the left keeps the name's tail, so as much of the kept end as fits stays in
        // view.
        return metrics.elidedText(name, Qt::ElideLeft, textWidth);
    }
    return metrics.elidedText(name, Qt::ElideRight, textWidth);
}

QRect NameLabel::textArea() const
{
    const int m = margin();
    // margin() is taken off every side inside the contents rectangle, matching the two margins
    // counted in minimumSizeHint().
    return contentsRect().adjusted(m, m, -m, -m);
}

// QLabel's least width is the whole text's; a layout short of room shrinks this label first.
QSize NameLabel::minimumSizeHint() const
{
    const QMargins around = contentsMargins();
    const int width = fontMetrics().averageCharWidth() * minimumCharacters + around.left() + around.right()
        + 2 * margin();
    return QSize(width, QLabel::minimumSizeHint().height());
}

bool NameLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The whole name goes to the tool tip, along with whether the drawn text differs from it.
        WrappingToolTip::answer(static_cast<QHelpEvent *>(event), this, text(), shownText() != text());
        return true;
    }
    return QLabel::event(event);
}

void NameLabel::paintEvent(QPaintEvent *)
{
    const QRect area = textArea();
    QPainter painter(this);
    // QLabel's own painting is replaced so the drawn text can be shortened without changing
    // text(). visualAlignment mirrors the alignment for right-to-left layouts.
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shortened(area.width()), foregroundRole());
}
