#ifndef LINEFILE_H
#define LINEFILE_H

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

class QIODevice;
class QTextCodec;

// The text files of exchange/ are lists of lines. Read: a leading UTF-8 byte-order mark
// is dropped; the rest is UTF-8 when all of it is valid UTF-8, else Windows-1252, so that
// files written by older programs in that encoding read right whatever the locale says.
// Lines end at LF; every CR is dropped; a final LF adds no line; an empty file has none.
//
// The file is read twice and never held whole: a first pass settles the encoding and
// counts the lines and the "###" separators, then the lines come one by one.
class LineFileReader
{
public:
    LineFileReader() = default;
    LineFileReader(const LineFileReader &) = delete;
    LineFileReader &operator=(const LineFileReader &) = delete;

    // False when the file cannot be opened or read, or is no regular file (a FIFO or a
    // device would never end). What a file holds beyond its size at opening is not read.
    bool open(const QString &path);
    bool open(QIODevice *device); // an open device, read from its start

    int lineCount() const { return lines; }
    // Separators as a cut of each line takes them out (leftmost, never overlapping).
    int separatorCount() const { return separators; }

    // The next line, false after the last.
    bool next(QString *line);

private:
    bool start(QIODevice *source, qint64 size);
    bool firstPass();
    bool readChunk(QByteArray *buffer, int kept);
    void countWithoutCr(const char *begin, const char *end, int *hashes);
    bool fill();
    int lineEnd(int from) const;

    QFile file;
    QIODevice *device = nullptr;
    qint64 end = -1; // the size at opening; -1: a sequential device, read to its end
    QByteArray chunk; // read ahead; the next line starts at `position`
    int position = 0;
    QTextCodec *codec = nullptr;
    int lines = 0;
    int separators = 0;
    int linesRead = 0;
    bool atStart = true;
};

// Every line of a file; false when it cannot be opened.
bool readLineFile(const QString &path, QStringList *lines);
QStringList linesOf(const QByteArray &bytes);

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
