#ifndef FILECHOOSER_H
#define FILECHOOSER_H

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every file dialog of the program goes through these pickers, so that a test can
// stand in for the user. An empty result means the dialog was cancelled.
namespace FileChooser {
using Picker = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)>;
using MultiPicker = std::function<QStringList(QWidget *parent, const QString &caption, const QString &dir,
                                              const QString &filter)>;
extern Picker openFile;
extern Picker saveFile;
// An open dialog in which several files may be chosen, in the order it returns them.
extern MultiPicker openFiles;
} // namespace FileChooser

#endif // FILECHOOSER_H
