#ifndef FAKEFILECHOOSER_H
#define FAKEFILECHOOSER_H

#include "mainwindow/filechooser.h"

#include <QList>
#include <QQueue>
#include <QString>

// Stands in for the user at every file dialog while it lives: records what each dialog
// was opened with and returns the scripted paths in order ("" = cancelled, also once
// the script is used up).
class FakeFileChooser
{
public:
    struct Call
    {
        bool save = false;
        QString caption;
        QString dir;
        QString filter;
    };

    FakeFileChooser();
    ~FakeFileChooser();
    FakeFileChooser(const FakeFileChooser &) = delete;
    FakeFileChooser &operator=(const FakeFileChooser &) = delete;

    FakeFileChooser &willReturn(const QString &path);
    const QList<Call> &calls() const { return made; }

private:
    QString pick(bool save, const QString &caption, const QString &dir, const QString &filter);

    FileChooser::Picker previousOpen;
    FileChooser::Picker previousSave;
    QQueue<QString> results;
    QList<Call> made;
};

#endif // FAKEFILECHOOSER_H
