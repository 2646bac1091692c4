#ifndef LINEINPUT_H
#define LINEINPUT_H

class QLineEdit;
class QString;

// Values the program puts into a line edit. setText leaves the cursor at the end, which
// scrolls a value longer than the line to its end: the start of a title or a path is what
// tells it from the others.
namespace LineInput {

// `line` shows `text` from its beginning.
void fill(QLineEdit *line, const QString &text);

} // namespace LineInput

#endif // LINEINPUT_H
