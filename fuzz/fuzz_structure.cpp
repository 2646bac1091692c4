// Reads any bytes as a table-structure file under the name "Nuova" and checks that at most
// that table and its icon row were made, with the column types the program writes.
#include "fuzz/fuzzworld.h"

#include "datastore/schemanames.h"
#include "mainwindow/brevant.h"
#include "support/privateconnection.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

const QString newTable = QStringLiteral("Nuova");

bool isWriteFailure(const QString &text)
{
    return text.startsWith(QStringLiteral("ERRORE: Impossibile creare la tabella ") + newTable + QLatin1Char('!'))
        || text.startsWith(QStringLiteral("ERRORE: Impossibile aggiungere un elemento alla tabella "))
        || text.startsWith(QStringLiteral("ERRORE: Impossibile aggiornare il Record!"));
}

// A column line without a name refuses the table before anything is written.
bool isBlankNameRefusal(const QString &text)
{
    return text.startsWith(QStringLiteral("ERRORE: Ogni campo deve avere un nome!"));
}

void checkMessages(const QList<FuzzWorld::Box> &boxes)
{
    for (const FuzzWorld::Box &box : boxes) {
        if (box.text != QLatin1String("ERRORE: Impossibile aprire il file!") && !isWriteFailure(box.text)
            && !isBlankNameRefusal(box.text))
            FuzzWorld::fail("only the import's own messages", box.text);
    }
}

// The new table's statement, as SQLite keeps it: every name quoted, the Id first as
// "integer primary key", every other column "text", "Integer" or untyped. (PRAGMA table_info
// gives the types in capitals, so the statement itself is read.)
void checkDeclaredTypes(const QString &path)
{
    PrivateConnection connection(path);
    const QString sql =
        connection.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Nuova'"))
            .toString();
    const QString head = QStringLiteral("CREATE TABLE \"Nuova\" (");
    if (!sql.startsWith(head))
        FuzzWorld::fail("the new table made by its statement", sql);
    int at = head.size();
    QStringList types;
    QStringList names;
    for (;;) {
        if (sql.mid(at, 1) != QLatin1String("\""))
            FuzzWorld::fail("every column name quoted", sql);
        QString name;
        for (++at; at < sql.size(); ++at) {
            if (sql.at(at) == QLatin1Char('"')) {
                if (sql.mid(at + 1, 1) != QLatin1String("\""))
                    break;
                ++at;
            }
            name += sql.at(at);
        }
        ++at;
        const int end = sql.indexOf(QRegularExpression(QStringLiteral("[,)]")), at);
        if (end < 0)
            FuzzWorld::fail("a whole statement", sql);
        names << name;
        types << sql.mid(at, end - at).trimmed();
        at = end + 1;
        if (sql.at(end) == QLatin1Char(')'))
            break;
        if (sql.mid(at, 1) == QLatin1String(" "))
            ++at;
    }
    if (at != sql.size())
        FuzzWorld::fail("nothing after the columns", sql);
    if (names.first() != SchemaNames::idColumn || types.first() != QLatin1String("integer primary key"))
        FuzzWorld::fail("the Id column first, integer primary key", sql);
    for (int i = 1; i < types.size(); ++i) {
        if (types.at(i) != QLatin1String("text") && types.at(i) != QLatin1String("Integer") && !types.at(i).isEmpty())
            FuzzWorld::fail("declared types only text, Integer or none", names.at(i) + QLatin1Char(' ') + types.at(i));
    }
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
    const QString file = world.writeInput(bytes, QStringLiteral(".tsc"));

    world.window().importTableStructureFile(file, newTable);

    const FuzzWorld::Contents now = world.contents();
    world.checkCommon(now);
    checkMessages(world.boxes());

    const bool created = now.rows.contains(newTable);
    QStringList schema = now.schema;
    if (created) {
        // Its own sqlite_master row is the only new one.
        const QString prefix = QStringLiteral("QString:table|QString:") + newTable + QLatin1Char('|');
        schema.erase(std::remove_if(schema.begin(), schema.end(),
                                    [&prefix](const QString &row) { return row.startsWith(prefix); }),
                     schema.end());
        checkDeclaredTypes(world.databasePath());
        if (!now.rows.value(newTable).isEmpty())
            FuzzWorld::fail("the new table without records");
    }
    if (schema != world.start().schema)
        FuzzWorld::fail("at most the one table Nuova created", now.schema.join(QLatin1Char('\n')));
    if (now.rows.size() != world.start().rows.size() + (created ? 1 : 0))
        FuzzWorld::fail("at most one table created");

    for (auto table = world.start().rows.cbegin(); table != world.start().rows.cend(); ++table) {
        const int added = rowsAdded(table.value(), now.rows.value(table.key()), table.key());
        if (added == 0)
            continue;
        if (table.key() != SchemaNames::settingsTable || added > 1 || !created)
            FuzzWorld::fail("at most one settings row, and only for a created table", table.key());
        const QString row = now.rows.value(table.key()).last();
        if (!row.contains(QStringLiteral("|QString:") + newTable + QLatin1Char('|')))
            FuzzWorld::fail("the settings row names the new table", row);
    }
    // A refused CREATE leaves the file as it was, byte for byte.
    if (!created && world.databaseBytes() != world.startBytes())
        FuzzWorld::fail("after a refused CREATE nothing written");
    return 0;
}
