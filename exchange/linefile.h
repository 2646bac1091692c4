#ifndef LINEFILE_H
#define LINEFILE_H

#include <QSaveFile>
#include <QString>
#include <QStringList>

// The text files of exchange/ are lists of lines. Read: a leading UTF-8 byte-order mark
// is dropped; the rest is UTF-8 when all of it is valid UTF-8, else Windows-1252, so that
// files written by older programs in that encoding read right whatever the locale says.
// Lines end at LF; every CR is dropped; a final LF adds no line; an empty file has none.

// False when the file cannot be opened; `lines` is then empty.
bool readLineFile(const QString &path, QStringList *lines);
QStringList linesOf(QByteArray bytes);

// Writes a file as UTF-8 without byte-order mark, whatever the locale says. The file
// appears only when commit() succeeds, replacing an older one whole; after any failure
// no half file is left and the older file stays as it was.
class LineFileWriter
{
public:
    explicit LineFileWriter(const QString &path);
    LineFileWriter(const LineFileWriter &) = delete;
    LineFileWriter &operator=(const LineFileWriter &) = delete;

    bool open();
    void write(const QString &text);
    bool commit();

private:
    void flushBuffer();

    QSaveFile file;
    QString buffer;
    bool failed = false;
};

#endif // LINEFILE_H
