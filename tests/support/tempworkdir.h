#ifndef TEMPWORKDIR_H
#define TEMPWORKDIR_H

#include <QString>
#include <QTemporaryDir>

// A fresh working folder for one test, so that "lastDb.dat" and "lockDb.dat" never
// leak between tests; the previous working folder comes back on destruction.
class TempWorkDir
{
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir &) = delete;
    TempWorkDir &operator=(const TempWorkDir &) = delete;

    QString path() const;
    QString filePath(const QString &name) const;
    bool isValid() const;

private:
    QTemporaryDir dir;
    QString previous;
};

#endif // TEMPWORKDIR_H
