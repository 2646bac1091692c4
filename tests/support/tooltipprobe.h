#ifndef TOOLTIPPROBE_H
#define TOOLTIPPROBE_H

#include <QString>

class QWidget;

// Tool tips as a user meets them: the mouse rests on a widget, a tip shows or not.
namespace ToolTipProbe {

// Hovers over the middle of the widget and reads the tip on show as plain text, without
// the characters that draw nothing (where a line may break); empty when no tip shows.
// The tip stays on show.
QString hover(QWidget *widget);

// Whether the tip on show, if any, is no wider than the screen of `widget`.
bool fitsTheScreen(const QWidget *widget);

} // namespace ToolTipProbe

#endif // TOOLTIPPROBE_H
