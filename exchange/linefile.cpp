#include "exchange/linefile.h"

#include <QFile>
#include <QTextCodec>

namespace {

constexpr int bufferChars = 1 << 16;

} // namespace

bool readLineFile(const QString &path, QStringList *lines)
{
    lines->clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *lines = linesOf(file.readAll());
    return true;
}

QStringList linesOf(QByteArray bytes)
{
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    if (bytes.startsWith(byteOrderMark))
        bytes.remove(0, byteOrderMark.size());

    // IgnoreHeader: a second mark is text like any other character.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        text = QTextCodec::codecForName("windows-1252")->toUnicode(bytes);

    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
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
    if (failed) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    return file.commit();
}
