/*
 * Draws a record title as plain text over at most three lines, in whatever width the layout gives.
 * The last line is elided, and the cut is flagged so the tool tip can show the whole title.
 * linesFor does the line breaking with QTextLayout. It is recomputed on each call from painting,
 * heightForWidth, shownLines and the tool-tip event, always from the current text, font and width.
 * The size hints ask for only a few characters' width, and the height follows the line count at a
 * given width.
 */
#include "records/titlelabel.h"

#include "records/wrappingtooltip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace {

// Three lines of the header's large type stand beside the table icon and still leave the
// fields most of the page at the window's default size.
const int maxLines = 3;
// The least width asked for, counted in average character widths.
const int minimumCharacters = 3;

} // namespace

TitleLabel::TitleLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QStringList TitleLabel::shownLines() const
{
    return linesFor(textArea().width()).texts;
}

TitleLabel::Lines TitleLabel::linesFor(int textWidth) const
{
    Lines lines;
    const QString title = text();
    // An empty title or a width of zero or less gives no lines. heightForWidth still reserves one
    // line in that case.
    if (title.isEmpty() || textWidth <= 0)
        return lines;

    QTextLayout layout(title, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth);
        if (lines.texts.size() == maxLines - 1) {
            // The last line takes the rest, shortened to what fits.
            const QString rest = title.mid(line.textStart()).trimmed();
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, textWidth);
            // `cut` is set only when eliding actually shortened the rest.
            lines.cut = shown != rest;
            lines.texts << shown;
            break;
        }
        // Trimmed so that the spaces left at a word break are not drawn.
        lines.texts << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QRect TitleLabel::textArea() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

int TitleLabel::extraWidth() const
{
    const QMargins around = contentsMargins();
    return around.left() + around.right() + 2 * margin();
}

int TitleLabel::extraHeight() const
{
    const QMargins around = contentsMargins();
    return around.top() + around.bottom() + 2 * margin();
}

// The frames around the label take its size hint for their least width: a hint that
// followed the title would hold the page as wide as the title.
QSize TitleLabel::sizeHint() const
{
    // The width comes from minimumSizeHint and never from the title, and the height is the height
    // for that width.
    const int width = minimumSizeHint().width();
    return QSize(width, heightForWidth(width));
}

QSize TitleLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * minimumCharacters + extraWidth(),
                 fontMetrics().lineSpacing() + extraHeight());
}

bool TitleLabel::hasHeightForWidth() const
{
    return true;
}

int TitleLabel::heightForWidth(int width) const
{
    // Lines are broken in the text width, inside the margins. For example, 2 lines with a
    // lineSpacing of 20 and an extraHeight of 4 give 44.
    const int lineCount = std::max(1, int(linesFor(width - extraWidth()).texts.size()));
    return lineCount * fontMetrics().lineSpacing() + extraHeight();
}

bool TitleLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The tool tip is answered here with the cut flag, and returning true keeps QLabel from
        // showing its own.
        WrappingToolTip::answer(static_cast<QHelpEvent *>(event), this, text(), linesFor(textArea().width()).cut);
        return true;
    }
    return QLabel::event(event);
}

void TitleLabel::paintEvent(QPaintEvent *)
{
    const QRect area = textArea();
    const QStringList lines = linesFor(area.width()).texts;
    const int lineHeight = fontMetrics().lineSpacing();
    // visualAlignment swaps left and right for a right-to-left layout.
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    // The whole block of lines is placed in the area by the label's alignment, so, for example,
    // vertical centering centers all the lines together.
    const QRect block = QStyle::alignedRect(layoutDirection(), alignment(),
                                            QSize(area.width(), lineHeight * lines.size()), area);
    QPainter painter(this);
    QRect lineArea(block.topLeft(), QSize(block.width(), lineHeight));
    for (const QString &line : lines) {
        // Each line is centered vertically in its own slot of one lineSpacing and takes only the
        // horizontal part of the alignment.
        style()->drawItemText(&painter, lineArea, int((aligned & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                              palette(), isEnabled(), line, foregroundRole());
        lineArea.translate(0, lineHeight);
    }
}
