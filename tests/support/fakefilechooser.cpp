/*
 * While it lives, the object replaces the three FileChooser hooks with lambdas that log each
 * dialog's arguments and hand back answers queued by willReturn and willReturnList. The destructor
 * reinstalls whatever hooks were in place when it was built, so one fake can be created inside
 * another.
 */
#include "fakefilechooser.h"

FakeFileChooser::FakeFileChooser()
    : previousOpen(FileChooser::openFile), previousSave(FileChooser::saveFile),
      previousOpenFiles(FileChooser::openFiles)
{
    // Each lambda holds this, so the fake must outlive every dialog opened while it is installed.
    // The parent widget argument is ignored.
    FileChooser::openFile = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
        return pick(false, caption, dir, filter);
    };
    FileChooser::saveFile = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
        return pick(true, caption, dir, filter);
    };
    FileChooser::openFiles = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
        return pickList(caption, dir, filter);
    };
}

FakeFileChooser::~FakeFileChooser()
{
    // Because the hooks saved at construction are reinstalled here, nested fakes must be destroyed
    // in reverse order of creation. Otherwise a finished fake's lambdas would be reinstalled over
    // a live one.
    FileChooser::openFile = previousOpen;
    FileChooser::saveFile = previousSave;
    FileChooser::openFiles = previousOpenFiles;
}

FakeFileChooser &FakeFileChooser::willReturn(const QString &path)
{
    results.enqueue(path);
    return *this;
}

FakeFileChooser &FakeFileChooser::willReturnList(const QStringList &paths)
{
    listResults.enqueue(paths);
    return *this;
}

QString FakeFileChooser::pick(bool save, const QString &caption, const QString &dir, const QString &filter)
{
    // The call is recorded before the queue is read, so calls() also lists dialogs that the script
    // did not cover.
    made << Call{save, caption, dir, filter, false};
    return results.isEmpty() ? QString() : results.dequeue();
}

QStringList FakeFileChooser::pickList(const QString &caption, const QString &dir, const QString &filter)
{
    made << Call{false, caption, dir, filter, true};
    return listResults.isEmpty() ? QStringList() : listResults.dequeue();
}
