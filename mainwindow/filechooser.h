#ifndef FILECHOOSER_H
#define FILECHOOSER_H

#include <QString>

#include <functional>

class QWidget;

// Every file dialog of the program goes through these two pickers, so that a test
// can stand in for the user. An empty result means the dialog was cancelled.
namespace FileChooser {
using Picker = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)>;
extern Picker openFile;
extern Picker saveFile;
} // namespace FileChooser

#endif // FILECHOOSER_H
