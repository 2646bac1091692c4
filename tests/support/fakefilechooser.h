#ifndef FAKEFILECHOOSER_H
#define FAKEFILECHOOSER_H

#include "mainwindow/filechooser.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Stands in for the user at every file dialog while it lives: records what each dialog
// was opened with and returns the scripted paths in order ("" = cancelled, also once
// the script is used up). Dialogs that take several files have a script of their own:
// lists of paths (an empty list = cancelled).
class FakeFileChooser
{
public:
    struct Call
    {
        bool save = false;
        QString caption;
        QString dir;
        QString filter;
        bool multiple = false; // a dialog in which several files may be chosen
    };

    FakeFileChooser();
    ~FakeFileChooser();
    FakeFileChooser(const FakeFileChooser &) = delete;
    FakeFileChooser &operator=(const FakeFileChooser &) = delete;

    FakeFileChooser &willReturn(const QString &path);
    FakeFileChooser &willReturnList(const QStringList &paths);
    const QList<Call> &calls() const { return made; }

private:
    QString pick(bool save, const QString &caption, const QString &dir, const QString &filter);
    QStringList pickList(const QString &caption, const QString &dir, const QString &filter);

    FileChooser::Picker previousOpen;
    FileChooser::Picker previousSave;
    FileChooser::MultiPicker previousOpenFiles;
    QQueue<QString> results;
    QQueue<QStringList> listResults;
    QList<Call> made;
};

#endif // FAKEFILECHOOSER_H
