/*
 * Makes a temporary folder the working directory while it lives and restores the previous one on
 * destruction.
 */
#include "tempworkdir.h"

#include <QDir>

TempWorkDir::TempWorkDir() : previous(QDir::currentPath())
{
    // If the folder could not be made, the working directory stays as it was.
    if (dir.isValid())
        QDir::setCurrent(dir.path());
}

TempWorkDir::~TempWorkDir()
{
    QDir::setCurrent(previous);
}

QString TempWorkDir::path() const
{
    return dir.path();
}

QString TempWorkDir::filePath(const QString &name) const
{
    return dir.filePath(name);
}

bool TempWorkDir::isValid() const
{
    return dir.isValid();
}
