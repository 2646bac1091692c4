#include "exchange/linefile.h"

#include "mainwindow/regularfile.h"

#include <QBuffer>
#include <QTextCodec>

#include <cstring>

namespace {

constexpr int bufferChars = 1 << 16;
constexpr qint64 chunkBytes = 1 << 20;
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// Checks UTF-8 a chunk at a time: the bytes a sequence still awaits carry over.
class Utf8Check
{
public:
    void feed(const unsigned char *bytes, qint64 size)
    {
        for (qint64 i = 0; i < size && valid; ++i) {
            const unsigned char b = bytes[i];
            if (awaited > 0) {
                if (b < low || b > high) {
                    valid = false;
                    return;
                }
                low = 0x80;
                high = 0xBF;
                --awaited;
                continue;
            }
            if (b < 0x80)
                continue;
            // Lead bytes; the first continuation byte's range rules out overlong forms,
            // surrogates and code points past U+10FFFF.
            if (b >= 0xC2 && b <= 0xDF) {
                awaited = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                awaited = 2;
                if (b == 0xE0)
                    low = 0xA0;
                if (b == 0xED)
                    high = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                awaited = 3;
                if (b == 0xF0)
                    low = 0x90;
                if (b == 0xF4)
                    high = 0x8F;
            } else {
                valid = false;
            }
        }
    }

    bool isValid() const { return valid && awaited == 0; }

private:
    bool valid = true;
    int awaited = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

} // namespace

bool LineFileReader::open(const QString &path)
{
    const qint64 size = RegularFile::openForReading(file, path);
    return size >= 0 && start(&file, size);
}

bool LineFileReader::open(QIODevice *source)
{
    return start(source, source->isSequential() ? -1 : source->size());
}

bool LineFileReader::start(QIODevice *source, qint64 size)
{
    device = source;
    end = size;
    return firstPass() && device->seek(0);
}

// The next chunk; no bigger than what the file still holds of what it held at opening, so
// that a small file does not cost a buffer of a whole chunk and a growing one ends.
QByteArray LineFileReader::readChunk()
{
    qint64 size = chunkBytes;
    if (end >= 0)
        size = qMin(size, end - device->pos());
    return size > 0 ? device->read(size) : QByteArray();
}

// Counts as the lines will read: CRs are not there, LF ends a line, a run of k "#"
// holds k / 3 separators.
bool LineFileReader::firstPass()
{
    Utf8Check utf8;
    QByteArray chunk;
    bool first = true;
    bool anyByte = false;
    bool lineOpen = false;
    int hashes = 0;
    lines = 0;
    separators = 0;
    for (;;) {
        chunk = readChunk();
        if (chunk.isEmpty())
            break;
        int start = 0;
        if (first && chunk.startsWith(byteOrderMark))
            start = byteOrderMark.size();
        first = false;
        utf8.feed(reinterpret_cast<const unsigned char *>(chunk.constData()) + start, chunk.size() - start);
        for (int i = start; i < chunk.size(); ++i) {
            const char c = chunk.at(i);
            if (c == '\r')
                continue;
            anyByte = true;
            if (c == '#') {
                if (++hashes == 3) {
                    ++separators;
                    hashes = 0;
                }
                lineOpen = true;
            } else if (c == '\n') {
                ++lines;
                hashes = 0;
                lineOpen = false;
            } else {
                hashes = 0;
                lineOpen = true;
            }
        }
    }
    if (lineOpen)
        ++lines;
    if (!anyByte)
        lines = 0;
    codec = QTextCodec::codecForName(utf8.isValid() ? "UTF-8" : "windows-1252");
    linesRead = 0;
    chunk.clear();
    position = 0;
    atStart = true;
    return device != &file || file.error() == QFileDevice::NoError;
}

// Keeps the unread rest of the chunk and appends the next chunk; false at the end.
bool LineFileReader::fill()
{
    const QByteArray more = readChunk();
    if (more.isEmpty())
        return false;
    chunk = chunk.mid(position) + more;
    position = 0;
    return true;
}

bool LineFileReader::next(QString *line)
{
    if (!device || linesRead >= lines)
        return false;
    if (atStart) {
        chunk.clear();
        position = 0;
        fill();
        if (chunk.startsWith(byteOrderMark))
            position = byteOrderMark.size();
        atStart = false;
    }
    int end = chunk.indexOf('\n', position);
    while (end < 0) {
        const int searched = chunk.size() - position;
        if (!fill()) {
            end = chunk.size(); // the last line, without LF
            break;
        }
        end = chunk.indexOf('\n', searched);
    }
    const char *bytes = chunk.constData() + position;
    int size = end - position;
    QByteArray withoutCr;
    if (memchr(bytes, '\r', size_t(size))) {
        withoutCr = QByteArray(bytes, size);
        withoutCr.replace('\r', QByteArray());
        bytes = withoutCr.constData();
        size = withoutCr.size();
    }
    // IgnoreHeader: a line that begins with U+FEFF keeps it.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *line = codec->toUnicode(bytes, size, &state);
    position = qMin(end + 1, chunk.size());
    ++linesRead;
    return true;
}

bool readLineFile(const QString &path, QStringList *lines)
{
    lines->clear();
    LineFileReader reader;
    if (!reader.open(path))
        return false;
    QString line;
    while (reader.next(&line))
        *lines << line;
    return true;
}

QStringList linesOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineFileReader reader;
    QStringList lines;
    if (reader.open(&buffer)) {
        QString line;
        while (reader.next(&line))
            lines << line;
    }
    return lines;
}

LineFileWriter::LineFileWriter(const QString &path) : file(path)
{
}

bool LineFileWriter::open()
{
    buffer.reserve(bufferChars + 1024);
    failed = file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text);
    return !failed;
}

void LineFileWriter::write(const QString &text)
{
    buffer += text;
    if (buffer.size() >= bufferChars)
        flushBuffer();
}

void LineFileWriter::flushBuffer()
{
    if (!failed && !buffer.isEmpty()) {
        const QByteArray bytes = buffer.toUtf8();
        failed = file.write(bytes) != bytes.size();
    }
    buffer.clear();
}

bool LineFileWriter::commit()
{
    flushBuffer();
    if (!file.isOpen())
        return false;
    // QSaveFile::commit() does not look at errors of the flush it makes itself: a write
    // cut short there (a full disk, a size limit) would still replace the file.
    if (!failed)
        failed = !file.flush() || file.error() != QFileDevice::NoError;
    if (failed) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    return file.commit();
}
