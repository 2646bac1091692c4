/*
 * Default pickers that hand caption, starting folder and filter straight to the static QFileDialog
 * calls; being assignable variables, each can be swapped for another function of the same
 * signature.
 */
#include "mainwindow/filechooser.h"

#include <QFileDialog>

namespace FileChooser {

Picker openFile = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
};

Picker saveFile = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
};

MultiPicker openFiles = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
};

} // namespace FileChooser
