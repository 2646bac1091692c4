/*
 * Checks what TableDesign makes of the table-definition page's rows: the column list of a new
 * table, the internal name of a typed table name, blank-name detection, the sub-table fields, and
 * which tables a link field may point at. The helpers in the anonymous namespace build
 * FieldDefinition values the way a page row gives them and hand them to a TableDesign through
 * addField in page order, so each test only states its rows and the expected result. Only
 * linkTargets needs a store, built by storeOn from the shop() schema; every other test works on
 * TableDesign objects alone.
 */
#include "mainwindow/tabledesign.h"

#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

// These declarations let QTest data columns hold the two structs, as the _data functions below do.
Q_DECLARE_METATYPE(ColumnDefinition)
Q_DECLARE_METATYPE(FieldDefinition)

namespace {

using Fields = QList<FieldDefinition>;

// The column the design adds for a table's documents; the expected lists below give it an empty
// type, unlike the "text" of every named field.
const QString userPath = QStringLiteral("NLONGSTRINGFORMAT_UserPath");

// A field as a row of the page gives it: the full column name and its SQL type; an unnamed
// row gives neither.
FieldDefinition field(const QString &column, const ColumnDefinitionList &subColumns = {})
{
    return {{column, column.isEmpty() ? QString() : QStringLiteral("text")}, subColumns};
}

// Same rule as field(), for one column of a sub-table: an empty name also gets an empty type.
ColumnDefinition subColumn(const QString &column)
{
    return {column, column.isEmpty() ? QString() : QStringLiteral("text")};
}

// Every design is for a table "T", not hidden, with the fields added in list order; the expected
// column orders below depend on that order.
TableDesign designOf(const Fields &fields)
{
    TableDesign design("T", false);
    for (const FieldDefinition &field : fields)
        design.addField(field.column, field.subColumns);
    return design;
}

// Field names in list order, used both for the expected lists and to find a given field again by
// its name.
QStringList namesOf(const Fields &fields)
{
    QStringList names;
    for (const FieldDefinition &field : fields)
        names << field.column.fieldName;
    return names;
}

// Clienti, and three tables with a relation: two to Clienti (one of them hidden), one to Ordini.
Schema shop()
{
    return Schema()
        .table("Clienti")
        .title("Nome")
        .table("Ordini")
        .title("Codice")
        .relation("Clienti", "Nome")
        .table("HIDDENTABLE_Archivio")
        .title("Titolo")
        .relation("Clienti", "Nome")
        .table("Spedizioni")
        .title("Codice")
        .relation("Ordini", "Codice");
}

} // namespace

// What the table-definition page makes of its rows before anything is written (see
// tst_tabledefinition for the page itself).
class TestTableDesign : public StoreTestCase
{
    Q_OBJECT

private slots:
    // The path column goes just before the first image or PDF field, or last when there is none,
    // and unnamed rows are dropped. For example {name, photo, scan}: photo is the first file
    // field, at index 1, so the result is {name, path, photo, scan}.
    void whereTheDocumentsColumnStands_data()
    {
        QTest::addColumn<ColumnDefinitionList>("fields");
        QTest::addColumn<ColumnDefinitionList>("columns");
        const ColumnDefinition name{"NSTRINGFORMAT_Nome", "text"};
        const ColumnDefinition city{"NSTRINGFORMAT_Citta", "text"};
        const ColumnDefinition photo{"NIMAGEFORMAT_Foto", "text"};
        const ColumnDefinition scan{"NPDFFORMAT_Scansione", "text"};
        const ColumnDefinition path{userPath, ""};
        // A default-constructed ColumnDefinition has no name and no type, like a page row left
        // empty.
        const ColumnDefinition none;
        QTest::newRow("no file field: last") << ColumnDefinitionList{name, city} << ColumnDefinitionList{name, city, path};
        QTest::newRow("first field a PDF: column 1")
            << ColumnDefinitionList{scan, name} << ColumnDefinitionList{path, scan, name};
        QTest::newRow("before the first file field only")
            << ColumnDefinitionList{name, photo, scan} << ColumnDefinitionList{name, path, photo, scan};
        QTest::newRow("no named field: alone") << ColumnDefinitionList{none, none} << ColumnDefinitionList{path};
        QTest::newRow("unnamed rows take no place") << ColumnDefinitionList{none, city, none}
                                                    << ColumnDefinitionList{city, path};
        // This relation column's name ends in an image field's name, yet the expected list still
        // puts the path last, so a relation never counts as a file field.
        const ColumnDefinition relation{"XFoto_XDTX_NIMAGEFORMAT_Foto", "Integer"};
        QTest::newRow("a relation to an image title is no file field")
            << ColumnDefinitionList{relation} << ColumnDefinitionList{relation, path};
    }

    // Each field goes in with no sub-columns; name and type are compared at every index, so a
    // change of order or of the path column's empty type fails.
    void whereTheDocumentsColumnStands()
    {
        QFETCH(ColumnDefinitionList, fields);
        QFETCH(ColumnDefinitionList, columns);
        TableDesign design("T", false);
        for (const ColumnDefinition &field : fields)
            design.addField(field, {});
        const ColumnDefinitionList made = design.newTableColumns();
        QCOMPARE(made.size(), columns.size());
        for (int i = 0; i < made.size(); ++i) {
            QCOMPARE(made.at(i).fieldName, columns.at(i).fieldName);
            QCOMPARE(made.at(i).fieldType, columns.at(i).fieldType);
        }
    }

    // A leading '#' or the checked hidden box gives the HIDDENTABLE_ prefix, blanks become
    // underscores, and a name with nothing left once '#' and blanks are taken away gives an empty
    // internal name.
    void internalNameOfTheTypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks become underscores") << "Clienti Esteri" << false << "Clienti_Esteri";
        QTest::newRow("hidden box") << "Archivio" << true << "HIDDENTABLE_Archivio";
        QTest::newRow("typed #") << "#Archivio" << false << "HIDDENTABLE_Archivio";
        QTest::newRow("nothing typed, box checked") << "" << true << "";
        QTest::newRow("only blanks") << "   " << false << "";
        QTest::newRow("only blanks, box checked") << " " << true << "";
        QTest::newRow("# alone") << "#" << false << "";
        QTest::newRow("# and blanks") << "# \t" << false << "";
        // A display name with "->" between its parts names a sub-table instance; the expected
        // internal name puts the middle part last, after the sub-table's own name.
        QTest::newRow("a sub-table's display name")
            << "#Ordini->Rossi->Righe" << false << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
        // Non-ASCII letters and apostrophes are kept as typed; only blanks change.
        QTest::newRow("other characters as typed") << "Città d'Italia" << false << "Città_d'Italia";
    }

    void internalNameOfTheTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, hidden);
        QFETCH(QString, name);
        // The name is worked out from the constructor's arguments alone; no field is added.
        QCOMPARE(TableDesign(typed, hidden).name(), name);
    }

    // A field whose name shows nothing cannot be told apart from another; a row left
    // without any name is no field and passes.
    void blankFieldNames_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("blank");
        const FieldDefinition name = field("NSTRINGFORMAT_Nome");
        QTest::newRow("named fields") << Fields{name, field("RINTEGERFORMAT_Anno")} << false;
        QTest::newRow("no field at all") << Fields{} << false;
        QTest::newRow("an unnamed row") << Fields{name, field("")} << false;
        // Blanks become underscores, so a name made only of underscores after its format prefix
        // shows nothing and counts as blank, whatever the format.
        QTest::newRow("a blank typed as an underscore") << Fields{name, field("NSTRINGFORMAT__")} << true;
        QTest::newRow("underscores only, required") << Fields{field("RSTRINGFORMAT___"), name} << true;
        QTest::newRow("a blank name of another type") << Fields{field("NPDFFORMAT__")} << true;
        QTest::newRow("a named sub-table with named columns")
            << Fields{field("NSUBTABLEFORMAT_Righe", {subColumn("NSTRINGFORMAT_Descrizione"), subColumn(userPath)})}
            << false;
        QTest::newRow("a blank sub-table column")
            << Fields{field("NSUBTABLEFORMAT_Righe", {subColumn("NSTRINGFORMAT__"), subColumn(userPath)})} << true;
        // An unnamed sub-table column is skipped like an unnamed row, while a blank one, as in the
        // case above, makes the whole design blank.
        QTest::newRow("an unnamed sub-table column")
            << Fields{field("NSUBTABLEFORMAT_Righe", {subColumn(""), subColumn(userPath)})} << false;
        QTest::newRow("a blank sub-table field") << Fields{field("NSUBTABLEFORMAT__", {subColumn("NSTRINGFORMAT_A")})}
                                                 << true;
        // A relation column counts by the title it names, which here is not blank.
        QTest::newRow("a relation to a named column")
            << Fields{field("XClienti_XDTX_RSTRINGFORMAT_Nome")} << false;
    }

    void blankFieldNames()
    {
        QFETCH(Fields, fields);
        QFETCH(bool, blank);
        // designOf passes each field's sub-columns too, so blank sub-table columns are reached
        // through the same call.
        QCOMPARE(designOf(fields).hasBlankFieldName(), blank);
    }

    // Expected: the names of the sub-table fields in page order; other fields, unnamed rows and
    // relation columns give none.
    void subTableFields_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("subTables");
        const FieldDefinition lines =
            field("NSUBTABLEFORMAT_Righe", {subColumn("NSTRINGFORMAT_Descrizione"), subColumn(userPath)});
        const FieldDefinition notes = field(
            "RSUBTABLEFORMAT_Note", {subColumn("NSTRINGFORMAT_Testo"), subColumn(userPath), subColumn("NDATEFORMAT_Data")});
        QTest::newRow("none") << Fields{field("NSTRINGFORMAT_Nome"), field("")} << QStringList();
        QTest::newRow("in page order, among other fields")
            << Fields{field("NSTRINGFORMAT_Nome"), notes, field("NIMAGEFORMAT_Foto"), lines}
            << QStringList({"RSUBTABLEFORMAT_Note", "NSUBTABLEFORMAT_Righe"});
        // The relation's name ends in a sub-table field's name, yet it is no sub-table field.
        QTest::newRow("a relation to a sub-table column is none")
            << Fields{field("XOrdini_XDTX_NSUBTABLEFORMAT_Righe")} << QStringList();
    }

    void subTableFields()
    {
        QFETCH(Fields, fields);
        QFETCH(QStringList, subTables);
        const TableDesign design = designOf(fields);
        const Fields stored = design.subTableFields();
        QCOMPARE(namesOf(stored), subTables);
        // Each keeps its columns as the page gave them.
        for (const FieldDefinition &made : stored) {
            // Finds the page's field of the same name; the names in each data row are distinct, so
            // indexOf picks the right one.
            const FieldDefinition &given = fields.at(namesOf(fields).indexOf(made.column.fieldName));
            QCOMPARE(made.subColumns.size(), given.subColumns.size());
            for (int i = 0; i < made.subColumns.size(); ++i)
                QCOMPARE(made.subColumns.at(i).fieldName, given.subColumns.at(i).fieldName);
        }
        // Sub-table fields are columns of the new table too, in their place.
        QStringList columns;
        for (const ColumnDefinition &column : design.newTableColumns())
            columns << column.fieldName;
        for (const QString &name : subTables)
            QVERIFY(columns.contains(name));
        // subTableFields() only selects: fields() still holds every row, the unnamed ones
        // included, so its size equals the input's.
        QCOMPARE(design.fields().size(), fields.size());
    }

    // The tables a link field of the current table can list: those with a column that names it.
    void linkTargets_data()
    {
        // Targets are the tables of the given list with a relation to the current table, in list
        // order, a hidden one under its display name with '#'.
        QTest::addColumn<QStringList>("tableNames");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("targets");
        // The list holds the three meta tables as well; none of them ever comes back as a target.
        const QStringList all = {"Clienti",  "Ordini",  "HIDDENTABLE_Archivio", "Spedizioni",
                                 "settings", "filters", "subtablesconfigs"};
        QTest::newRow("tables related to it, a hidden one by its shown name")
            << all << "Clienti" << QStringList({"Ordini", "#Archivio"});
        QTest::newRow("in the order of the list")
            << QStringList({"HIDDENTABLE_Archivio", "Clienti", "Ordini"}) << "Clienti"
            << QStringList({"#Archivio", "Ordini"});
        QTest::newRow("only the tables of the list") << QStringList({"Clienti", "Spedizioni"}) << "Clienti"
                                                     << QStringList();
        QTest::newRow("one relation") << all << "Ordini" << QStringList({"Spedizioni"});
        QTest::newRow("nothing related to it") << all << "Spedizioni" << QStringList();
        // The current table's name must match exactly: "clienti" finds none of the relations to
        // "Clienti".
        QTest::newRow("letter case counts") << all << "clienti" << QStringList();
        // The icon table's column "RSTRINGFORMAT_iconPath" holds the name.
        QTest::newRow("never a meta table") << all << "icon" << QStringList();
        QTest::newRow("no table") << QStringList() << "Clienti" << QStringList();
    }

    void linkTargets()
    {
        QFETCH(QStringList, tableNames);
        QFETCH(QString, current);
        QFETCH(QStringList, targets);
        // Each data row gets a fresh store built from shop().
        storeOn(shop());
        // Makes sure the icon table really has the column whose name holds "icon", so the
        // meta-table case would fail if meta tables were searched.
        QVERIFY(columnsOf(dbPath, SchemaNames::settingsTable).contains(SchemaNames::settingsIconPathColumn));
        // linkTargets is static and reads the relations through the database it is given;
        // tableNames limits where it looks.
        QCOMPARE(TableDesign::linkTargets(*database, tableNames, current), targets);
    }
};

BREVANT_STORE_TEST_MAIN(TestTableDesign)
#include "tst_tabledesign.moc"
