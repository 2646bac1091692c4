#ifndef WRAPPINGTOOLTIP_H
#define WRAPPINGTOOLTIP_H

#include <QString>

class QHelpEvent;
class QWidget;

// The tool tip that shows a whole text of the users' own (a title, a table's or a column's
// name) however long it is. Qt lays a plain-text tip out on one line as wide as its text,
// wider than most windows; a rich-text tip breaks between words within the screen, and the
// breaks added here let it break inside a word too long for a line as well.
namespace WrappingToolTip {

// The tip's text: rich text that shows exactly `plain`, every blank kept, with invisible
// break opportunities inside long runs without blanks.
QString of(const QString &plain);

// A label's answer to a help event: the tip of its whole text when it shows the text
// shortened; no tip when it shows it whole.
void answer(const QHelpEvent *event, QWidget *label, const QString &whole, bool shortened);

} // namespace WrappingToolTip

#endif // WRAPPINGTOOLTIP_H
