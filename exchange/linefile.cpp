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
            if (awaited == 0) {
                // Text is mostly ASCII: eight such bytes at a time.
                while (i + 8 <= size) {
                    quint64 word;
                    memcpy(&word, bytes + i, 8);
                    if (word & 0x8080808080808080ULL)
                        break;
                    i += 8;
                }
                if (i == size)
                    break;
            }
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

// Puts the next chunk into `buffer` after its first `kept` bytes; false at the end. A chunk
// is no bigger than what the file still holds of what it held at opening, so that a small
// file does not cost a buffer of a whole chunk and a growing one ends. The buffer's room is
// used again: a fresh megabyte for every chunk of a large file makes the allocator sweep up
// its small free blocks each time.
bool LineFileReader::readChunk(QByteArray *buffer, int kept)
{
    qint64 size = chunkBytes;
    if (end >= 0)
        size = qMin(size, end - device->pos());
    if (size <= 0)
        return false;
    buffer->resize(kept + int(size));
    const qint64 read = device->read(buffer->data() + kept, size);
    buffer->resize(kept + int(qMax<qint64>(read, 0)));
    return read > 0;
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
    while (readChunk(&chunk, 0)) {
        int start = 0;
        if (first && chunk.startsWith(byteOrderMark))
            start = byteOrderMark.size();
        first = false;
        utf8.feed(reinterpret_cast<const unsigned char *>(chunk.constData()) + start, chunk.size() - start);
        const char *const begin = chunk.constData() + start;
        const char *const end = chunk.constData() + chunk.size();
        if (begin == end)
            continue;
        if (!memchr(begin, '\r', size_t(end - begin))) {
            countWithoutCr(begin, end, &hashes);
            anyByte = true;
            lineOpen = end[-1] != '\n';
            continue;
        }
        for (const char *at = begin; at < end; ++at) {
            const char c = *at;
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

// The counts of a piece without CR, whose bytes all count: a file of a million records is
// looked at for its line ends and its runs of "#" alone. `hashes` carries a run that goes
// on from the piece before into the next.
void LineFileReader::countWithoutCr(const char *begin, const char *end, int *hashes)
{
    for (const char *at = begin; (at = static_cast<const char *>(memchr(at, '\n', size_t(end - at)))); ++at)
        ++lines;
    for (const char *at = begin; at < end;) {
        const char *run = static_cast<const char *>(memchr(at, '#', size_t(end - at)));
        if (!run) {
            *hashes = 0;
            break;
        }
        if (run != at)
            *hashes = 0;
        at = run;
        while (at < end && *at == '#')
            ++at;
        const int length = *hashes + int(at - run);
        separators += length / 3;
        *hashes = length % 3;
    }
}

// Keeps the unread rest of the chunk and appends the next chunk; false at the end.
bool LineFileReader::fill()
{
    const int kept = chunk.size() - position;
    if (position > 0) {
        memmove(chunk.data(), chunk.constData() + position, size_t(kept));
        chunk.resize(kept);
        position = 0;
    }
    return readChunk(&chunk, kept);
}

// The next LF of the chunk from `from` on; -1 when there is none.
int LineFileReader::lineEnd(int from) const
{
    const char *start = chunk.constData() + from;
    const void *found = memchr(start, '\n', size_t(chunk.size() - from));
    return found ? from + int(static_cast<const char *>(found) - start) : -1;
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
    int end = lineEnd(position);
    while (end < 0) {
        const int searched = chunk.size() - position;
        if (!fill()) {
            end = chunk.size(); // the last line, without LF
            break;
        }
        end = lineEnd(searched);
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
