// Reads any bytes as an exchange file into the fixture database and checks that nothing
// happened beyond what an import may do.
#include "fuzz/fuzzworld.h"

#include "mainwindow/brevant.h"

#include <QTextCodec>

#include <cstddef>
#include <cstdint>

namespace {

bool isWriteFailure(const QString &text)
{
    // What the data store shows when a write of a record fails.
    static const char *const prefixes[] = {
        "ERRORE: Impossibile aggiungere un elemento alla tabella ",
        "ERRORE: Impossibile aggiornare il Record!",
        "ERRORE: La Tabella '",
        "ERRORE: L'Id ",
        "ERRORE: Il campo '",
    };
    for (const char *prefix : prefixes) {
        if (text.startsWith(QString::fromUtf8(prefix)))
            return true;
    }
    return false;
}

void checkMessages(const QList<FuzzWorld::Box> &boxes)
{
    int incompatible = 0;
    for (const FuzzWorld::Box &box : boxes) {
        if (box.text == QLatin1String("ERRORE: Tabella Incompatibile!")) {
            if (++incompatible > 1)
                FuzzWorld::fail("at most one incompatible line");
        } else if (box.text != QLatin1String("ERRORE: Impossibile aprire il file!")
                   && box.text != QLatin1String("ERRORE: La Tabella non esiste!") && !isWriteFailure(box.text)) {
            FuzzWorld::fail("only the import's own messages", box.text);
        }
    }
}

// Whether `table` is what line 1 says, read as UTF-8 or as Windows-1252, without a
// leading byte-order mark and CRs.
bool namedOnLineOne(const QString &table, const QByteArray &bytes)
{
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    line.replace('\r', QByteArray());
    // Every character kept: QString::fromUtf8 would drop a U+FEFF at the start, or stop at a NUL.
    QTextCodec::ConverterState keepAll(QTextCodec::IgnoreHeader);
    return table == QTextCodec::codecForName("UTF-8")->toUnicode(line.constData(), line.size(), &keepAll)
        || table == QTextCodec::codecForName("windows-1252")->toUnicode(line);
}

} // namespace

// The world is made before the first input, so that its set-up is no input's leak.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorld::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzWorld &world = FuzzWorld::instance();
    const FuzzWorld::Input input(world);
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString file = world.writeInput(bytes, QStringLiteral(".fwk"));

    world.window().importExchangeFile(file);

    const FuzzWorld::Contents now = world.contents();
    world.checkCommon(now);
    checkMessages(world.boxes());
    if (now.schema != world.start().schema)
        FuzzWorld::fail("schema unchanged", now.schema.join(QLatin1Char('\n')));

    // Each record line adds one row at most, and a line but the last ends in LF.
    const int recordLines = bytes.count('\n');
    QString grown;
    for (auto table = world.start().rows.cbegin(); table != world.start().rows.cend(); ++table) {
        const int added = rowsAdded(table.value(), now.rows.value(table.key()), table.key());
        if (added == 0)
            continue;
        if (!grown.isEmpty())
            FuzzWorld::fail("only the table of line 1 gains rows", grown + QLatin1Char(' ') + table.key());
        grown = table.key();
        if (!namedOnLineOne(table.key(), bytes))
            FuzzWorld::fail("only the table of line 1 gains rows", table.key());
        if (added > recordLines)
            FuzzWorld::fail("no more rows than record lines", QString::number(added));
    }
    return 0;
}
