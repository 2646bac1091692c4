#include "fakefilechooser.h"

FakeFileChooser::FakeFileChooser() : previousOpen(FileChooser::openFile), previousSave(FileChooser::saveFile)
{
    FileChooser::openFile = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
        return pick(false, caption, dir, filter);
    };
    FileChooser::saveFile = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
        return pick(true, caption, dir, filter);
    };
}

FakeFileChooser::~FakeFileChooser()
{
    FileChooser::openFile = previousOpen;
    FileChooser::saveFile = previousSave;
}

FakeFileChooser &FakeFileChooser::willReturn(const QString &path)
{
    results.enqueue(path);
    return *this;
}

QString FakeFileChooser::pick(bool save, const QString &caption, const QString &dir, const QString &filter)
{
    made << Call{save, caption, dir, filter};
    return results.isEmpty() ? QString() : results.dequeue();
}
