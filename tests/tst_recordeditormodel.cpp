/*
 * Tests for RecordEditorModel, which turns a stored or new record into editor rows and turns
 * edited rows back into values to save. Each test gets a fresh work folder from init() and builds
 * a database file in it through open() before it asks the model anything. fieldsOfARecord compares
 * rows as one-line summaries. The other tests cover column names outside the naming scheme, the
 * check of edited values before saving, the name shown in a warning, and the Id the record ends up
 * with after an update.
 */
#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "records/recordeditormodel.h"

#include "support/databasefixture.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/tempworkdir.h"
#include "support/storetestmain.h"

#include <memory>

namespace {

struct FieldSummary
{
    QString label;
    QString value;
    bool setUp;
    bool onPage;
    QString documentsFolder; // "-" for a row that copies no files
};

// Turns each row into "label=value set|bare [+page] folder", so one string compares every property
// at once. The folder part is shown only for rows that copy documents and is "-" otherwise, so an
// empty folder leaves a trailing space, as in "Foto prima=TABLES_DOC/p.png set+page ".
QStringList summarise(const QVector<EditorField> &fields)
{
    QStringList lines;
    for (const EditorField &field : fields)
        lines << QStringLiteral("%1=%2 %3%4 %5")
                     .arg(field.name.label(), field.value, field.setUp ? "set" : "bare", field.onPage ? "+page" : "",
                          field.documents ? field.documentsFolder : QStringLiteral("-"));
    return lines;
}

} // namespace

// Each slot pair runs once per data row, and init/cleanup wrap every run, so no database outlives
// its row.
class TestRecordEditorModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        work = std::make_unique<TempWorkDir>();
        path = work->filePath("test.db");
    }
    void cleanup()
    {
        // The database handle is released before the work folder, so the file is no longer open
        // when its folder is deleted.
        database.reset();
        work.reset();
    }

    void fieldsOfARecord_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("stored record") << false << false << QStringList{
            "Id=1 set -", "Foto prima=TABLES_DOC/p.png set+page ", "Nome=Rossi set+page -", "Righe= bare -",
            "Fatture=Fatture set+page -", "UserPath=TABLES_DOC/Schede_Rossi set -",
            "Foto=TABLES_DOC/Schede_Rossi/f.png set+page TABLES_DOC/Schede_Rossi"};
        // Advanced mode differs from the stored record only in putting the Id and UserPath rows on
        // the page.
        QTest::newRow("advanced mode") << false << true << QStringList{
            "Id=1 set+page -", "Foto prima=TABLES_DOC/p.png set+page ", "Nome=Rossi set+page -", "Righe= bare -",
            "Fatture=Fatture set+page -", "UserPath=TABLES_DOC/Schede_Rossi set+page -",
            "Foto=TABLES_DOC/Schede_Rossi/f.png set+page TABLES_DOC/Schede_Rossi"};
        // For a new record the image rows are bare and have empty values. The link row still reads
        // "Fatture" rather than the stored "Altro", as it also does for the stored record.
        QTest::newRow("new record") << true << false << QStringList{
            "Id= set -", "Foto prima= bare -", "Nome= set+page -", "Righe= bare -", "Fatture=Fatture set+page -",
            "UserPath= set -", "Foto= bare -"};
    }

    // An image column before the documents-folder column gets no folder: the walk has not
    // met it yet.
    void fieldsOfARecord()
    {
        QFETCH(bool, isNew);
        QFETCH(bool, advanced);
        QFETCH(QStringList, fields);

        Schema schema;
        schema.table("Schede").field(FieldType::Image, "Foto_prima").title("Nome").field(FieldType::SubTable, "Righe")
            .field(FieldType::Link, "Fatture").userPath().field(FieldType::Image, "Foto")
            .row({"TABLES_DOC/p.png", "Rossi", "", "Altro", "TABLES_DOC/Schede_Rossi", "TABLES_DOC/Schede_Rossi/f.png"});
        open(schema);
        // The table holds one row, so a new record asks for Id 2, which has no data.
        const int id = isNew ? database->maxId("Schede") + 1 : 1;
        QCOMPARE(summarise(RecordEditorModel(*database).fields("Schede", id, isNew, advanced)), fields);
    }

    // Columns named freely in plain SQL, including an empty name, must still each give an Unknown
    // row that is set up, shown on the page, has no choices and holds the raw stored text.
    void namesOutsideTheGrammarGiveTextRows()
    {
        const QString text = QStringLiteral(" text");
        QStringList columns{"Nome", "N", "X", "Xfoo", ""};
        QStringList definitions{PrivateConnection::quoted(SchemaNames::idColumn) + " integer primary key"};
        for (const QString &name : columns)
            definitions << PrivateConnection::quoted(name) + text;
        open({QStringLiteral("CREATE TABLE \"Strana\" (%1)").arg(definitions.join(", ")),
              "INSERT INTO \"Strana\" VALUES (1, 'a', 'b', 'c', 'd', 'e')"});

        const QVector<EditorField> fields = RecordEditorModel(*database).fields("Strana", 1, false, false);
        // Five named columns plus the Id column; the Id row comes first and is skipped by mid(1).
        QCOMPARE(fields.size(), 6);
        QStringList values;
        for (const EditorField &field : fields.mid(1)) {
            QCOMPARE(field.type, FieldType::Unknown);
            QVERIFY(field.setUp);
            QVERIFY(field.onPage);
            QVERIFY(field.choices.isEmpty());
            values << field.value;
        }
        QCOMPARE(values, QStringList({"a", "b", "c", "d", "e"}));
    }

    void collect_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<bool>>("setUp");
        QTest::addColumn<QList<bool>>("invalidNumber");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("invalid");

        // Columns built with a third argument of true are the ones collect() reports as missing
        // when they are set up and left empty; Citta and Pezzi are built without it.
        const QString name = ColumnName::field(FieldType::String, "Nome", true).toString();
        const QString city = ColumnName::field(FieldType::String, "Citta").toString();
        const QString code = ColumnName::field(FieldType::String, "Codice_Fiscale", true).toString();
        const QString photo = ColumnName::field(FieldType::Image, "Foto", true).toString();
        const QString pieces = ColumnName::field(FieldType::Integer, "Pezzi").toString();
        const QString weight = ColumnName::field(FieldType::Real, "Peso", true).toString();
        QTest::newRow("all filled") << QStringList{name, city} << QStringList{"a", ""} << QList<bool>{true, true}
                                    << QList<bool>{false, false} << "" << "";
        // Both required columns are empty, yet only the later one, code, is reported.
        QTest::newRow("the later empty one") << QStringList{name, code} << QStringList{"", ""}
                                             << QList<bool>{true, true} << QList<bool>{false, false} << code << "";
        QTest::newRow("optional empty") << QStringList{city} << QStringList{""} << QList<bool>{true}
                                        << QList<bool>{false} << "" << "";
        // A row that is not set up is never reported as missing, though its value is still passed
        // on.
        QTest::newRow("row without input") << QStringList{name, photo} << QStringList{"a", ""}
                                           << QList<bool>{true, false} << QList<bool>{false, false} << "" << "";
        QTest::newRow("image with input") << QStringList{name, photo} << QStringList{"a", ""}
                                          << QList<bool>{true, true} << QList<bool>{false, false} << photo << "";
        // Both numbers are marked invalid, and the first one, pieces, is reported. Missing names
        // weight, the only required one of the two, which shows both checks are made in the same
        // pass.
        QTest::newRow("the first number typed wrong") << QStringList{name, pieces, weight} << QStringList{"a", "", ""}
                                                      << QList<bool>{true, true, true}
                                                      << QList<bool>{false, true, true} << weight << pieces;
    }

    void collect()
    {
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        QFETCH(QList<bool>, setUp);
        QFETCH(QList<bool>, invalidNumber);
        QFETCH(QString, missing);
        QFETCH(QString, invalid);

        QVector<EditorValue> rows;
        FieldValueList expected;
        // Every row's value is expected in the output whatever its flags, so collect() filters
        // nothing out; it only reports.
        for (int i = 0; i < columns.size(); ++i) {
            rows << EditorValue{columns.at(i), values.at(i), setUp.at(i), invalidNumber.at(i)};
            expected << FieldValue(columns.at(i), values.at(i));
        }
        const EditorSave save = RecordEditorModel::collect(rows);
        QCOMPARE(save.values, expected);
        QCOMPARE(save.missingColumn, missing);
        QCOMPARE(save.invalidNumberColumn, invalid);
    }

    void nameInWarning_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("name");

        // A column name made by ColumnName yields its first underscore-separated word, so
        // "Codice_Fiscale" gives "Codice".
        QTest::newRow("one word") << ColumnName::field(FieldType::String, "Nome", true).toString() << "Nome";
        QTest::newRow("first of several words")
            << ColumnName::field(FieldType::String, "Codice_Fiscale", true).toString() << "Codice";
        // Text without the separator gives an empty name rather than the whole string.
        QTest::newRow("no separator") << "RNome" << "";
    }

    void nameInWarning()
    {
        QFETCH(QString, column);
        QFETCH(QString, name);
        QCOMPARE(RecordEditorModel::nameInWarning(column), name);
    }

    void idAfterUpdate_data()
    {
        QTest::addColumn<QString>("newId");
        // The fixture stands for the table after the update has run: the record sits under 8 when
        // moved is true and under 3 otherwise.
        QTest::addColumn<bool>("moved"); // the record stands under the new Id
        QTest::addColumn<int>("result");

        QTest::newRow("same Id") << "3" << false << 3;
        QTest::newRow("moved") << "8" << true << 8;
        // The edit asked for 8, but no record stands under 8, so the model keeps the old Id 3.
        QTest::newRow("move refused") << "8" << false << 3;
        // An Id that does not parse as a number also falls back to the old Id 3.
        QTest::newRow("not a number") << "x" << false << 3;
    }

    void idAfterUpdate()
    {
        QFETCH(QString, newId);
        QFETCH(bool, moved);
        QFETCH(int, result);

        // Row 5 is another record, which shows that an unrelated existing Id does not confuse the
        // lookup.
        open(Schema().table("Clienti").title("Nome").row(moved ? 8 : 3, {"Rossi"}).row(5, {"Bianchi"}));
        const FieldValueList values{{SchemaNames::idColumn, newId},
                                    {ColumnName::field(FieldType::String, "Nome", true).toString(), "Rossi"}};
        QCOMPARE(RecordEditorModel(*database).idAfterUpdate("Clienti", 3, values), result);
    }

private:
    // The file is written first and then opened with a new DbAccess. This replaces any handle from
    // an earlier call, and the old one is destroyed.
    void open(const QStringList &statements)
    {
        QVERIFY(buildDatabase(path, statements));
        database = std::make_unique<DbAccess>();
        QVERIFY(database->open(path));
    }

    // Owns the temporary folder that holds the database file. It is cleared in cleanup() only
    // after the database is released.
    std::unique_ptr<TempWorkDir> work;
    QString path;
    std::unique_ptr<DbAccess> database;
};

BREVANT_STORE_TEST_MAIN(TestRecordEditorModel)
#include "tst_recordeditormodel.moc"
