/*
 * Tests TableIconStore, which keeps each table's icon path in a row of the "settings" meta table,
 * keyed by the table's name. Every test builds the store with storeOn from a Schema, then reads
 * through a TableIconStore made on the database alone, or writes through one that also gets
 * recordWriter(), and compares the settings rows through rowsOf. ModalDriver records every message
 * box a call shows: successful writes must show none, while failure tests answer Ok in advance and
 * count the boxes. Reads take the first row of the exact name, and set, rename and remove are
 * checked against that same rule.
 */
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

using SchemaNames::settingsTable;

namespace {

// "settings" with rows written "Id|table|icon path", in table order.
Schema iconRows(const QStringList &rows)
{
    // Each string is split on '|' into Id, table name and path; a row with an empty path must
    // still end in '|', as "6|Magazzini|" does, or parts.at(2) is out of range.
    Schema schema;
    schema.table(settingsTable).title("tableName").title("iconPath");
    for (const QString &row : rows) {
        const QStringList parts = row.split('|');
        schema.row(parts.at(0).toInt(), {parts.at(1), parts.at(2)});
    }
    return schema;
}

// Every row of a table, its values joined by "|", in table order.
QStringList rowsOf(const QString &path, const QString &table)
{
    // Reads column by column, then joins the values at each index into one row; this relies on
    // every column holding the same count, and an empty table gives no rows.
    QList<QVariantList> columns;
    for (const QString &column : columnsOf(path, table))
        columns << readColumn(path, table, column);
    QStringList rows;
    for (int r = 0; !columns.isEmpty() && r < columns.first().size(); ++r) {
        QStringList values;
        for (const QVariantList &column : qAsConst(columns))
            values << column.at(r).toString();
        rows << values.join('|');
    }
    return rows;
}

} // namespace

class TestTableIconStore : public StoreTestCase
{
    Q_OBJECT

private:
    // Only writes need the record writer; the read checks make TableIconStore(*database) directly.
    TableIconStore store() { return TableIconStore(*database, recordWriter()); }

private slots:
    // A table's row is the first one under its exact name; iconPaths() reads them all at once
    // and agrees with the reads of one table.
    void readsNameTheTableExactly_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        QTest::newRow("a table's row") << "Ordini" << true << "DB_DATA/ordini.png" << 5;
        QTest::newRow("the first of two rows of a name counts") << "Clienti" << true << "DB_DATA/prima.png" << 3;
        QTest::newRow("an empty path is still a row") << "Magazzini" << true << "" << 6;
        // "clienti" is a name of its own with its own row at Id 9, not a second row of "Clienti".
        QTest::newRow("another letter case names another table") << "clienti" << true << "DB_DATA/minuscolo.png" << 9;
        // A leading blank is not trimmed, so " Ordini" finds no row and idOf gives 0.
        QTest::newRow("blanks are part of the name") << " Ordini" << false << "" << 0;
        QTest::newRow("no row") << "Fornitori" << false << "" << 0;
    }

    void readsNameTheTableExactly()
    {
        QFETCH(QString, table);
        QFETCH(bool, hasRow);
        QFETCH(QString, path);
        QFETCH(int, id);
        storeOn(iconRows({"3|Clienti|DB_DATA/prima.png", "5|Ordini|DB_DATA/ordini.png", "6|Magazzini|",
                          "8|Clienti|DB_DATA/seconda.png", "9|clienti|DB_DATA/minuscolo.png"}));
        const TableIconStore icons(*database);
        QCOMPARE(icons.iconPathOf(table).has_value(), hasRow);
        QCOMPARE(icons.iconPathOf(table).value_or(QString()), path);
        QCOMPARE(icons.idOf(table), id);
        const QHash<QString, QString> all = icons.iconPaths();
        // Five rows with four distinct names give four entries; the later "Clienti" row at Id 8 is
        // left out, so the hash agrees with iconPathOf for every name.
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.contains(table), hasRow);
        QCOMPARE(all.value(table), path);
    }

    // set updates the first row of the exact name; without one, it takes over a row whose name
    // matches once blanks are trimmed and case is folded, renaming it to the exact name; otherwise
    // it adds a row.
    void set_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("after");
        // The added row gets Id 2, after the existing Id 1.
        QTest::newRow("no row: one is added")
            << QStringList({"1|Ordini|DB_DATA/ordini.png"}) << "Clienti"
            << QStringList({"1|Ordini|DB_DATA/ordini.png", "2|Clienti|DB_DATA/nuova.png"});
        QTest::newRow("its own row is updated")
            << QStringList({"4|Clienti|DB_DATA/vecchia.png", "6|Ordini|"}) << "Clienti"
            << QStringList({"4|Clienti|DB_DATA/nuova.png", "6|Ordini|"});
        QTest::newRow("a leftover in another letter case becomes its own")
            << QStringList({"7|clienti|DB_DATA/vecchia.png"}) << "Clienti"
            << QStringList({"7|Clienti|DB_DATA/nuova.png"});
        QTest::newRow("a leftover with blanks around becomes its own")
            << QStringList({"7|  CLIENTI |DB_DATA/vecchia.png"}) << "Clienti"
            << QStringList({"7|Clienti|DB_DATA/nuova.png"});
        // The exact row at Id 5 wins over the leftover at Id 2 even though the leftover comes
        // first.
        QTest::newRow("its own row before a leftover in front of it")
            << QStringList({"2|clienti|DB_DATA/altra.png", "5|Clienti|DB_DATA/vecchia.png"}) << "Clienti"
            << QStringList({"2|clienti|DB_DATA/altra.png", "5|Clienti|DB_DATA/nuova.png"});
        QTest::newRow("the first of two own rows, which the reads find")
            << QStringList({"2|Clienti|DB_DATA/a.png", "5|Clienti|DB_DATA/b.png"}) << "Clienti"
            << QStringList({"2|Clienti|DB_DATA/nuova.png", "5|Clienti|DB_DATA/b.png"});
        QTest::newRow("a hidden table's internal name")
            << QStringList() << "HIDDENTABLE_Note" << QStringList({"1|HIDDENTABLE_Note|DB_DATA/nuova.png"});
    }

    void set()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, table);
        QFETCH(QStringList, after);
        storeOn(iconRows(before));
        ModalDriver driver;
        QVERIFY(store().set(table, "DB_DATA/nuova.png"));
        // Any box shown is a failure, and its text goes into the failure message.
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        QCOMPARE(rowsOf(dbPath, settingsTable), after);
        // A fresh read-only store finds the new path, so the row written is the one reads use.
        QCOMPARE(TableIconStore(*database).iconPathOf(table).value_or(QString()), QString("DB_DATA/nuova.png"));
    }

    // A write that fails leaves the rows as they were, and is told once.
    void refusedSetWritesNothing_data()
    {
        // Each data row installs a trigger that refuses the single write set would make in that
        // case: an insert, or an update of the path column.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        QTest::newRow("the new row")
            << QStringList({"1|Ordini|"}) << "BEFORE INSERT ON \"settings\""
            << "ERRORE: Impossibile aggiungere un elemento alla tabella settings!\nrifiutato";
        QTest::newRow("the path of a leftover taken over")
            << QStringList({"3|clienti|DB_DATA/vecchia.png"})
            << "BEFORE UPDATE OF \"RSTRINGFORMAT_iconPath\" ON \"settings\""
            << "ERRORE: Impossibile aggiornare il Record!\nrifiutato";
        QTest::newRow("the path of its own row")
            << QStringList({"3|Clienti|DB_DATA/vecchia.png"})
            << "BEFORE UPDATE OF \"RSTRINGFORMAT_iconPath\" ON \"settings\""
            << "ERRORE: Impossibile aggiornare il Record!\nrifiutato";
    }

    void refusedSetWritesNothing()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        // RAISE(ABORT) fails the statement with the text 'rifiutato', which the expected messages
        // show after their first line.
        const QString refusal = QString("CREATE TRIGGER rifiuto %1 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
        // statements() gives the schema as SQL, so the trigger can follow the table it is created
        // on.
        storeOn(iconRows(before).statements() + QStringList({refusal.arg(trigger)}));
        // Rows as they were before the call, compared afterwards.
        const QStringList rows = rowsOf(dbPath, settingsTable);
        ModalDriver driver;
        // Answers the single error box in advance.
        driver.press(QMessageBox::Ok);
        QVERIFY(!store().set("Clienti", "DB_DATA/nuova.png"));
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        QCOMPARE(rowsOf(dbPath, settingsTable), rows);
    }

    // A user's table that answers to "settings" in SQLite is no meta table: nothing is
    // written into it, and a rename has nothing to follow there.
    void aUsersSettingsTableIsNeverWritten()
    {
        // "Settings" is the same table name as "settings" to SQLite, since table names compare
        // without regard to ASCII case.
        storeOn(Schema().table("Settings").title("tableName").title("iconPath").row({"Clienti", "tema.png"}));
        const QStringList rows = rowsOf(dbPath, "Settings");
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        QVERIFY(!store().set("Clienti", "DB_DATA/nuova.png"));
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'settings' appartiene a un'altra tabella del Db: "
                                              "nessun dato è stato scritto.\n"}));
        // rename succeeds without a box of its own: the one box counted next is the one set
        // showed.
        QVERIFY(store().rename("Clienti", "Fornitori"));
        QCOMPARE(driver.boxes().size(), 1);
        QCOMPARE(rowsOf(dbPath, "Settings"), rows);
    }

    // Names that differ in the case of a letter SQLite does not fold are two tables: the row
    // of one never becomes the other's.
    void anotherTablesRowAlikeInTitleIsNeverTaken()
    {
        // SQLite folds only ASCII letters, so "Città" and "CITTÀ" are two tables, and the settings
        // row belongs to "Città" alone.
        storeOn(iconRows({"1|Città|DB_DATA/a.png"}).table("Città").title("Nome").table("CITTÀ").title("Nome"));
        const QStringList rows = rowsOf(dbPath, settingsTable);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // canHold is false for "CITTÀ" while a row of "Città" exists, and set then refuses with a
        // single box and writes nothing.
        QVERIFY(!store().canHold("CITTÀ"));
        QVERIFY(!store().set("CITTÀ", "DB_DATA/b.png"));
        QCOMPARE(driver.boxes().size(), 1);
        QCOMPARE(rowsOf(dbPath, settingsTable), rows);
    }

    // remove deletes by Id; Id 0 matches no row and still returns true.
    void remove_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("the row of that Id alone") << 5 << QStringList({"3|Clienti|DB_DATA/c.png", "8|Clienti|"});
        QTest::newRow("Id 0, no row: nothing")
            << 0 << QStringList({"3|Clienti|DB_DATA/c.png", "5|Ordini|DB_DATA/o.png", "8|Clienti|"});
    }

    void remove()
    {
        QFETCH(int, id);
        QFETCH(QStringList, after);
        storeOn(iconRows({"3|Clienti|DB_DATA/c.png", "5|Ordini|DB_DATA/o.png", "8|Clienti|"}));
        ModalDriver driver;
        QVERIFY(store().remove(id));
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        QCOMPARE(rowsOf(dbPath, settingsTable), after);
    }

    // Rows follow a renamed table under its exact name only, as the reads find them.
    void rename()
    {
        // Row 2 differs from the renamed table only in letter case and stays; both exact rows, at
        // Id 1 and Id 4, follow the rename.
        storeOn(iconRows({"1|Note_Rossi|DB_DATA/a.png", "2|note_rossi|DB_DATA/b.png", "3|Ordini|",
                          "4|Note_Rossi|DB_DATA/c.png"}));
        ModalDriver driver;
        QVERIFY(store().rename("Note_Rossi", "Note_Bianchi"));
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        QCOMPARE(rowsOf(dbPath, settingsTable),
                 QStringList({"1|Note_Bianchi|DB_DATA/a.png", "2|note_rossi|DB_DATA/b.png", "3|Ordini|",
                              "4|Note_Bianchi|DB_DATA/c.png"}));
    }
};

BREVANT_STORE_TEST_MAIN(TestTableIconStore)
#include "tst_tableiconstore.moc"
