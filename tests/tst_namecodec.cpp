/*
 * Checks the naming grammar that encodes tables and columns as text: NameCodec's conversions
 * between internal table names and display names, its splitting of column names into type and
 * visible name, and its row titles for configurations and filters, together with the value types
 * ColumnName and SubTableName, whose parse and toString must round-trip. Nearly every case is a
 * data row, so the expected strings show each rule together with its edge cases. The
 * QTest::toString specialisations print every parsed part when a comparison fails. A single
 * NameCodec member serves every slot and is never reset.
 */
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "support/storetestmain.h"

#include <QtTest>

// Lets FieldType, ColumnName and SubTableName be held in QVariant, which QTest data columns and
// QFETCH need.
Q_DECLARE_METATYPE(FieldType)
Q_DECLARE_METATYPE(ColumnName)
Q_DECLARE_METATYPE(SubTableName)

namespace QTest {

// QCOMPARE prints this text when two ColumnName values differ; it lists every parsed part, so a
// failure shows which one is off. QTest frees the returned buffer, as with any toString
// specialisation.
template <>
char *toString(const ColumnName &column)
{
    return QTest::toString(QStringLiteral("%1 [flag %2, type %3, visible %4, repeat %5, table %6, column %7]")
                               .arg(column.toString(), QString(column.flag))
                               .arg(int(column.type))
                               .arg(column.visibleName)
                               .arg(column.repeat)
                               .arg(column.relationTable, column.relationColumn));
}

// The same printing for SubTableName, showing the parent, the hidden flag, the field and the
// owner.
template <>
char *toString(const SubTableName &name)
{
    return QTest::toString(QStringLiteral("%1 [parent %2, hidden %3, field %4, owner %5]")
                               .arg(name.toString(), name.parent)
                               .arg(name.hidden)
                               .arg(name.field, name.owner));
}

} // namespace QTest

class TestNameCodec : public QObject
{
    Q_OBJECT

private slots:
    void displayName_data();
    void displayName();
    void internalName_data();
    void internalName();
    void roundTrip_data();
    void roundTrip();
    void columnParts_data();
    void columnParts();
    void typeOf_data();
    void typeOf();
    void stripFormat_data();
    void stripFormat();
    void isMetaTable_data();
    void isMetaTable();
    void smallHelpers();

    void fieldTypes();
    void columnNameParts_data();
    void columnNameParts();
    void columnNameRoundTrip_data();
    void columnNameRoundTrip();
    void columnNameReaders_data();
    void columnNameReaders();
    void documentsFolderColumn_data();
    void documentsFolderColumn();
    void subTableNameRoundTrip_data();
    void subTableNameRoundTrip();
    void subTableNameParts_data();
    void subTableNameParts();
    void subTableOfRecord_data();
    void subTableOfRecord();
    void textHelpers();
    void rowTitles_data();
    void rowTitles();
    void schemaNames();
    void totalTypeOf_data();
    void totalTypeOf();
    void joinedColumnNames_data();
    void joinedColumnNames();

private:
    // Every slot uses this one codec with no setup between slots.
    NameCodec codec;
};

// Every HIDDENTABLE_ becomes "#", wherever it stands, and the markers are matched
// case-sensitively. A sub-table name is shown as parent->owner->field, so the owner and the field
// swap places. The owner runs to the end of the name, so a second owner marker stays inside it,
// while a second SUBTABLEFORMAT_ cuts the field at that point. The end is "->" plus the field, or
// empty for any other name.
void TestNameCodec::displayName_data()
{
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("end"); // what names a sub-table itself

    QTest::newRow("ordinary") << "Clienti" << "Clienti" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("hidden") << "HIDDENTABLE_Archivio" << "#Archivio" << "";
    // Both markers inside the name are replaced, not only a leading one.
    QTest::newRow("hidden marker inside") << "AHIDDENTABLE_BHIDDENTABLE_" << "A#B#" << "";
    QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi"
                               << "#Ordini->Rossi->Righe" << "->Righe";
    // With only the parent marker, the text after it is not shown: field and owner both come out
    // empty, giving "A->->".
    QTest::newRow("parent marker only") << "A_XSBTX_B" << "A->->" << "->";
    QTest::newRow("second owner marker stays in the owner")
        << "P_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O_XSBTUSRX_Z" << "P->O_XSBTUSRX_Z->F" << "->F";
    QTest::newRow("second field marker cuts the field")
        << "P_XSBTX_SUBTABLEFORMAT_FSUBTABLEFORMAT_G_XSBTUSRX_O" << "P->O->F" << "->F";
    QTest::newRow("owner holding blanks and apostrophe")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_D'Amico S.p.A." << "#Ordini->D'Amico S.p.A.->Righe"
        << "->Righe";
    QTest::newRow("sub-table of a hidden table")
        << "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_A" << "##Archivio->A->Note" << "->Note";
    QTest::newRow("field holding the hidden marker")
        << "HIDDENTABLE_P_XSBTX_SUBTABLEFORMAT_FHIDDENTABLE_G_XSBTUSRX_O" << "#P->O->F#G" << "->F#G";
    QTest::newRow("case-sensitive markers") << "hiddentable_A_xsbtx_B" << "hiddentable_A_xsbtx_B" << "";
}

void TestNameCodec::displayName()
{
    QFETCH(QString, internal);
    QFETCH(QString, display);
    QFETCH(QString, end);
    QCOMPARE(codec.displayName(internal), display);
    QCOMPARE(codec.displayNameEnd(internal), end);
}

// The reverse conversion: each "#" becomes HIDDENTABLE_, and a name containing "->" becomes a
// sub-table name. Missing parts stay empty, a fourth part is dropped, and the parent's own leading
// "#" or HIDDENTABLE_ is dropped, so "##Archivio->A->Note" loses the marker of the hidden parent.
void TestNameCodec::internalName_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("internal");

    QTest::newRow("ordinary") << "Clienti" << "Clienti";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("hidden") << "#Archivio" << "HIDDENTABLE_Archivio";
    QTest::newRow("hash inside a name") << "A#B" << "AHIDDENTABLE_B";
    QTest::newRow("sub-table") << "#Ordini->Rossi->Righe"
                               << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
    // Two parts are read as parent and owner, so the field between the markers is empty.
    QTest::newRow("two parts") << "#Ordini->Rossi" << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT__XSBTUSRX_Rossi";
    QTest::newRow("one arrow only") << "A->" << "HIDDENTABLE_A_XSBTX_SUBTABLEFORMAT__XSBTUSRX_";
    QTest::newRow("fourth part dropped") << "#P->O->F->X" << "HIDDENTABLE_P_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O";
    QTest::newRow("hidden parent loses its marker") << "##Archivio->A->Note"
                                                    << "HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_A";
    QTest::newRow("typed marker removed") << "HIDDENTABLE_P->O->F" << "HIDDENTABLE_P_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O";
}

void TestNameCodec::internalName()
{
    QFETCH(QString, display);
    QFETCH(QString, internal);
    QCOMPARE(codec.internalName(display), internal);
}

// Internal to display and back gives the same text for these names; a sub-table of a hidden parent
// is left out, since internalName_data shows its "##" loses the parent's marker.
void TestNameCodec::roundTrip_data()
{
    QTest::addColumn<QString>("internal");

    QTest::newRow("ordinary") << "Clienti";
    QTest::newRow("with blanks and apostrophe") << "Dati_dell'anno 2024";
    QTest::newRow("hidden") << "HIDDENTABLE_Archivio";
    QTest::newRow("marker inside") << "AHIDDENTABLE_B";
    QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
    // An empty owner survives the round trip because the owner marker stays at the end of the
    // name.
    QTest::newRow("sub-table with empty owner") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_";
}

void TestNameCodec::roundTrip()
{
    QFETCH(QString, internal);
    QCOMPARE(codec.internalName(codec.displayName(internal)), internal);
}

// fieldNameOf takes the text between the first "FORMAT_" and the next one:
// "NSTRINGFORMAT_A_FORMAT_B" gives "A_". columnType drops the first character, cuts before the
// first "FORMAT_" and appends "FORMAT". So "Nome" gives "ome" + "FORMAT", an empty name gives just
// "FORMAT", and "NSTRINGFORMAT", which holds no "FORMAT_", gives "STRINGFORMAT" + "FORMAT".
void TestNameCodec::columnParts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("columnType");

    QTest::newRow("Id") << "RINTEGERFORMAT_Id" << "Id" << "INTEGERFORMAT";
    QTest::newRow("repeat suffix kept") << "NSTRINGFORMAT_Nome_XMLTYX_2" << "Nome_XMLTYX_2" << "STRINGFORMAT";
    // For a relation the first "FORMAT_" is the related column's, so the field name is the related
    // visible name, and the type is everything from the table name up to it.
    QTest::newRow("relation") << "XClienti_XDTX_RSTRINGFORMAT_Nome" << "Nome" << "Clienti_XDTX_RSTRINGFORMAT";
    QTest::newRow("second FORMAT_ cuts") << "NSTRINGFORMAT_A_FORMAT_B" << "A_" << "STRINGFORMAT";
    QTest::newRow("document column") << "NLONGSTRINGFORMAT_UserPath" << "UserPath" << "LONGSTRINGFORMAT";
    QTest::newRow("no marker") << "Nome" << "" << "omeFORMAT";
    QTest::newRow("empty") << "" << "" << "FORMAT";
    QTest::newRow("FORMAT without underscore") << "NSTRINGFORMAT" << "" << "STRINGFORMATFORMAT";
    QTest::newRow("empty visible name") << "NDATEFORMAT_" << "" << "DATEFORMAT";
}

void TestNameCodec::columnParts()
{
    QFETCH(QString, column);
    QFETCH(QString, fieldName);
    QFETCH(QString, columnType);
    QCOMPARE(codec.fieldNameOf(column), fieldName);
    QCOMPARE(codec.columnType(column), columnType);
}

// typeOf keeps the text before the first "FORMAT", or the whole text when there is none; matching
// is case-sensitive.
void TestNameCodec::typeOf_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("shortType");

    QTest::newRow("image") << "IMAGEFORMAT" << "IMAGE";
    QTest::newRow("long string") << "LONGSTRINGFORMAT" << "LONGSTRING";
    QTest::newRow("no FORMAT") << "STRING" << "STRING";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("first FORMAT wins") << "AFORMATBFORMAT" << "A";
    QTest::newRow("case-sensitive") << "IMAGEformat" << "IMAGEformat";
}

void TestNameCodec::typeOf()
{
    QFETCH(QString, typeName);
    QFETCH(QString, shortType);
    QCOMPARE(codec.typeOf(typeName), shortType);
}

// stripFormat removes every "FORMAT", anywhere in the text: "FORMATAFORMATFORMAT" leaves "A".
void TestNameCodec::stripFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("type name") << "LINKFORMAT" << "LINK";
    QTest::newRow("column name") << "NSTRINGFORMAT_Nome" << "NSTRING_Nome";
    QTest::newRow("every occurrence") << "FORMATAFORMATFORMAT" << "A";
    QTest::newRow("none") << "Nome" << "Nome";
    QTest::newRow("empty") << "" << "";
}

void TestNameCodec::stripFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(codec.stripFormat(text), stripped);
}

// isMetaTable is an exact, case-sensitive match against the three names, unlike SQLite, which
// answers to them in any ASCII letter case.
void TestNameCodec::isMetaTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("meta");

    QTest::newRow("settings") << "settings" << true;
    QTest::newRow("filters") << "filters" << true;
    QTest::newRow("subtablesconfigs") << "subtablesconfigs" << true;
    QTest::newRow("other case") << "Settings" << false;
    QTest::newRow("leading blank") << " settings" << false;
    QTest::newRow("longer") << "filters2" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNameCodec::isMetaTable()
{
    QFETCH(QString, table);
    QFETCH(bool, meta);
    QCOMPARE(codec.isMetaTable(table), meta);
}

// sqlTypeOf returns "text" even for an integer type or an empty one, and joinUnderscore always
// puts one underscore between its parts, even when both are empty.
void TestNameCodec::smallHelpers()
{
    QCOMPARE(codec.sqlTypeOf("INTEGERFORMAT"), QString("text"));
    QCOMPARE(codec.sqlTypeOf(""), QString("text"));
    QCOMPARE(codec.joinUnderscore("Ordini", "Righe"), QString("Ordini_Righe"));
    QCOMPARE(codec.joinUnderscore("", ""), QString("_"));
}

// The offered types must come in exactly this order. LONGSTRING converts both ways but is not
// offered. Relation has the short form "_XDTX_" and no type name, and the name lookups need the
// exact capitals and the FORMAT ending.
void TestNameCodec::fieldTypes()
{
    const QStringList offered = {"STRING", "DATE",  "INTEGER", "REAL", "MONEY", "IMAGE",
                                 "PDF",    "BOOL",  "MAIL",    "LINK", "URL",   "SUBTABLE"};
    QStringList shortTypes;
    for (FieldType type : offeredFieldTypes())
        shortTypes << shortTypeOf(type);
    QCOMPARE(shortTypes, offered);

    for (const QString &shortType : offered + QStringList{"LONGSTRING"}) {
        const FieldType type = fieldTypeOfShort(shortType);
        QVERIFY2(type != FieldType::Unknown, qPrintable(shortType));
        QCOMPARE(typeNameOf(type), shortType + "FORMAT");
        QCOMPARE(fieldTypeOfName(shortType + "FORMAT"), type);
        QCOMPARE(codec.typeOf(typeNameOf(type)), shortType);
    }
    QCOMPARE(shortTypeOf(FieldType::Relation), QString("_XDTX_"));
    QCOMPARE(fieldTypeOfShort("_XDTX_"), FieldType::Relation);
    QCOMPARE(typeNameOf(FieldType::Relation), QString());
    QCOMPARE(fieldTypeOfName("_XDTX_FORMAT"), FieldType::Unknown);
    QCOMPARE(fieldTypeOfShort("string"), FieldType::Unknown);
    QCOMPARE(fieldTypeOfName("STRING"), FieldType::Unknown);
}

// The flag is the first character, the type is read up to "FORMAT_" and the visible name after it.
// A _XMLTYX_ suffix becomes repeat only when a number without a leading zero follows, so "02"
// stays in the name. A relation is X, the table, _XDTX_ and the related column, and anything after
// a second _XDTX_ is dropped. Without the type marker the type is Unknown and the visible name
// empty.
void TestNameCodec::columnNameParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("visibleName");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("relationTable");
    QTest::addColumn<QString>("relationColumn");

    QTest::newRow("Id") << "RINTEGERFORMAT_Id" << "R" << FieldType::Integer << "Id" << 0 << "" << "";
    QTest::newRow("field") << "NDATEFORMAT_Data_di_nascita" << "N" << FieldType::Date << "Data_di_nascita" << 0 << ""
                           << "";
    QTest::newRow("repeated field") << "NSTRINGFORMAT_Nome_XMLTYX_2" << "N" << FieldType::String << "Nome" << 2 << ""
                                    << "";
    QTest::newRow("document column") << "NLONGSTRINGFORMAT_UserPath" << "N" << FieldType::LongString << "UserPath"
                                     << 0 << "" << "";
    QTest::newRow("link") << "NLINKFORMAT_Ordini" << "N" << FieldType::Link << "Ordini" << 0 << "" << "";
    QTest::newRow("sub-table field") << "NSUBTABLEFORMAT_Righe" << "N" << FieldType::SubTable << "Righe" << 0 << ""
                                     << "";
    QTest::newRow("relation") << "XClienti_XDTX_RSTRINGFORMAT_Nome" << "X" << FieldType::Relation << "Nome" << 0
                              << "Clienti" << "RSTRINGFORMAT_Nome";
    QTest::newRow("repeated relation") << "XClienti_XDTX_RSTRINGFORMAT_Nome_XMLTYX_3" << "X" << FieldType::Relation
                                       << "Nome" << 3 << "Clienti" << "RSTRINGFORMAT_Nome";
    QTest::newRow("relation to a hidden table") << "XHIDDENTABLE_Archivio_XDTX_RSTRINGFORMAT_Nome" << "X"
                                                << FieldType::Relation << "Nome" << 0 << "HIDDENTABLE_Archivio"
                                                << "RSTRINGFORMAT_Nome";
    QTest::newRow("relation marker twice") << "XA_XDTX_RSTRINGFORMAT_B_XDTX_C" << "X" << FieldType::Relation << "B"
                                           << 0 << "A" << "RSTRINGFORMAT_B";
    QTest::newRow("relation without marker") << "XClienti" << "X" << FieldType::Relation << "" << 0 << "Clienti"
                                             << "";
    QTest::newRow("suffix that is no number stays in the name")
        << "NSTRINGFORMAT_Nome_XMLTYX_02" << "N" << FieldType::String << "Nome_XMLTYX_02" << 0 << "" << "";
    QTest::newRow("second FORMAT_ cuts") << "NSTRINGFORMAT_A_FORMAT_B" << "N" << FieldType::String << "A_" << 0 << ""
                                         << "";
    // An unknown type still yields the flag and the visible name.
    QTest::newRow("unknown type") << "NNUMBERFORMAT_N" << "N" << FieldType::Unknown << "N" << 0 << "" << "";
    QTest::newRow("no marker") << "Nome" << "N" << FieldType::Unknown << "" << 0 << "" << "";
    QTest::newRow("empty") << "" << "" << FieldType::Unknown << "" << 0 << "" << "";
}

void TestNameCodec::columnNameParts()
{
    QFETCH(QString, name);
    QFETCH(QString, flag);
    QFETCH(FieldType, type);
    QFETCH(QString, visibleName);
    QFETCH(int, repeat);
    QFETCH(QString, relationTable);
    QFETCH(QString, relationColumn);

    const ColumnName column = ColumnName::parse(name);
    // A null flag, from the empty name, is mapped to an empty string before comparing; a QString
    // made from a null QChar would hold one character.
    QCOMPARE(column.flag.isNull() ? QString() : QString(column.flag), flag);
    QCOMPARE(column.type, type);
    QCOMPARE(column.visibleName, visibleName);
    QCOMPARE(column.repeat, repeat);
    QCOMPARE(column.relationTable, relationTable);
    QCOMPARE(column.relationColumn, relationColumn);
    // isRequired and isRelation follow the flag alone.
    QCOMPARE(column.isRequired(), flag == "R");
    QCOMPARE(column.isRelation(), flag == "X");
}

// A built value prints as the expected text and parses back to an equal value, and parsing and
// reprinting the text gives it unchanged, an unknown type included.
void TestNameCodec::columnNameRoundTrip_data()
{
    QTest::addColumn<ColumnName>("column");
    QTest::addColumn<QString>("text");

    QTest::newRow("required text") << ColumnName::field(FieldType::String, "Nome", true) << "RSTRINGFORMAT_Nome";
    QTest::newRow("optional date") << ColumnName::field(FieldType::Date, "Data_di_nascita")
                                   << "NDATEFORMAT_Data_di_nascita";
    QTest::newRow("Id") << ColumnName::field(FieldType::Integer, "Id", true) << QString(SchemaNames::idColumn);
    QTest::newRow("document column") << ColumnName::field(FieldType::LongString, "UserPath")
                                     << QString(SchemaNames::userPathColumn);
    QTest::newRow("link") << ColumnName::field(FieldType::Link, "Ordini") << "NLINKFORMAT_Ordini";
    QTest::newRow("sub-table field") << ColumnName::field(FieldType::SubTable, "Nuovo_Nome")
                                     << "NSUBTABLEFORMAT_Nuovo_Nome";
    QTest::newRow("relation") << ColumnName::relation("Clienti", "RSTRINGFORMAT_Nome")
                              << "XClienti_XDTX_RSTRINGFORMAT_Nome";
    QTest::newRow("relation to a hidden table") << ColumnName::relation("HIDDENTABLE_Archivio", "RSTRINGFORMAT_Nome")
                                                << "XHIDDENTABLE_Archivio_XDTX_RSTRINGFORMAT_Nome";
    ColumnName repeated = ColumnName::field(FieldType::String, "Nome");
    // Setting repeat on a built value appends _XMLTYX_ and the number when printed.
    repeated.repeat = 2;
    QTest::newRow("repeat suffix") << repeated << "NSTRINGFORMAT_Nome_XMLTYX_2";
    ColumnName repeatedRelation = ColumnName::relation("Clienti", "RSTRINGFORMAT_Nome");
    repeatedRelation.repeat = 2;
    QTest::newRow("repeated relation") << repeatedRelation << "XClienti_XDTX_RSTRINGFORMAT_Nome_XMLTYX_2";
    QTest::newRow("accents and apostrophe") << ColumnName::field(FieldType::Money, "Quantità_dell'anno", true)
                                            << "RMONEYFORMAT_Quantità_dell'anno";
    QTest::newRow("empty visible name") << ColumnName::field(FieldType::Bool, "") << "NBOOLFORMAT_";
    QTest::newRow("unknown type kept") << ColumnName::parse("NNUMBERFORMAT_N") << "NNUMBERFORMAT_N";
}

void TestNameCodec::columnNameRoundTrip()
{
    QFETCH(ColumnName, column);
    QFETCH(QString, text);
    QCOMPARE(column.toString(), text);
    QCOMPARE(ColumnName::parse(column.toString()), column);
    QCOMPARE(ColumnName::parse(text).toString(), text);
}

// storedVisibleName keeps the repeat suffix as it is stored. label turns underscores into blanks
// and the suffix into the bare number ("Nome_XMLTYX_2" gives "Nome2", "_XMLTYX_02" gives
// "Nome02"). sqlType is "text" for ordinary fields, empty for UserPath and "Integer" for
// relations. A relation shows the related column's type. isSystem holds for the visible names Id
// and UserPath without a repeat, whatever the type.
void TestNameCodec::columnNameReaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("sqlType");
    QTest::addColumn<FieldType>("shownType");
    QTest::addColumn<bool>("system");

    QTest::newRow("Id") << "RINTEGERFORMAT_Id" << "Id" << "Id" << "text" << FieldType::Integer << true;
    QTest::newRow("document column") << "NLONGSTRINGFORMAT_UserPath" << "UserPath" << "UserPath" << ""
                                     << FieldType::LongString << true;
    QTest::newRow("a text field named Id") << "NSTRINGFORMAT_Id" << "Id" << "Id" << "text" << FieldType::String << true;
    QTest::newRow("second Id is no system column") << "NSTRINGFORMAT_Id_XMLTYX_2" << "Id_XMLTYX_2" << "Id2" << "text"
                                                   << FieldType::String << false;
    QTest::newRow("blanks") << "NDATEFORMAT_Data_di_nascita" << "Data_di_nascita" << "Data di nascita" << "text"
                            << FieldType::Date << false;
    QTest::newRow("repeated") << "NSTRINGFORMAT_Nome_XMLTYX_2" << "Nome_XMLTYX_2" << "Nome2" << "text"
                              << FieldType::String << false;
    QTest::newRow("relation shows the related column")
        << "XClienti_XDTX_RDATEFORMAT_Nato_il" << "Nato_il" << "Nato il" << "Integer" << FieldType::Date << false;
    QTest::newRow("repeated relation") << "XClienti_XDTX_RSTRINGFORMAT_Nome_XMLTYX_2" << "Nome_XMLTYX_2" << "Nome2"
                                       << "Integer" << FieldType::String << false;
    QTest::newRow("odd suffix read as before") << "NSTRINGFORMAT_Nome_XMLTYX_02" << "Nome_XMLTYX_02" << "Nome02"
                                               << "text" << FieldType::String << false;
}

void TestNameCodec::columnNameReaders()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, label);
    QFETCH(QString, sqlType);
    QFETCH(FieldType, shownType);
    QFETCH(bool, system);

    const ColumnName column = ColumnName::parse(name);
    QCOMPARE(column.storedVisibleName(), stored);
    QCOMPARE(column.label(), label);
    QCOMPARE(column.sqlType(), sqlType);
    QCOMPARE(column.shownColumn().type, shownType);
    QCOMPARE(column.isSystem(), system);
    // The agreement with fieldNameOf is checked only for columns that are not relations.
    if (!column.isRelation())
        QCOMPARE(column.storedVisibleName(), codec.fieldNameOf(name));
}

// Only the exact visible name "UserPath", of any type and without a repeat, marks the documents
// folder column; letter case counts.
void TestNameCodec::documentsFolderColumn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("documents");

    QTest::newRow("document column") << "NLONGSTRINGFORMAT_UserPath" << true;
    QTest::newRow("any type named UserPath") << "NSTRINGFORMAT_UserPath" << true;
    QTest::newRow("Id") << "RINTEGERFORMAT_Id" << false;
    QTest::newRow("second UserPath") << "NSTRINGFORMAT_UserPath_XMLTYX_2" << false;
    QTest::newRow("case counts") << "NLONGSTRINGFORMAT_userpath" << false;
}

void TestNameCodec::documentsFolderColumn()
{
    QFETCH(QString, name);
    QFETCH(bool, documents);
    QCOMPARE(ColumnName::parse(name).isDocumentsFolder(), documents);
}

// Each name must print as text, parse back equal, count as a sub-table and as hidden, and show the
// given display. A hidden parent adds a second HIDDENTABLE_ and so a "##" in the display. The
// owner is the whole tail after the first owner marker, so any markers inside a title stay in the
// owner.
void TestNameCodec::subTableNameRoundTrip_data()
{
    QTest::addColumn<SubTableName>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");

    QTest::newRow("ordinary parent") << SubTableName::of("Ordini", "Righe", "Rossi")
                                     << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi"
                                     << "#Ordini->Rossi->Righe";
    QTest::newRow("hidden parent") << SubTableName::of("HIDDENTABLE_Archivio", "Note", "A")
                                   << "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_A"
                                   << "##Archivio->A->Note";
    QTest::newRow("owner with blanks and apostrophe")
        << SubTableName::of("Ordini", "Righe", "D'Amico S.p.A.")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_D'Amico S.p.A." << "#Ordini->D'Amico S.p.A.->Righe";
    QTest::newRow("empty owner") << SubTableName::of("Ordini", "Righe", "")
                                 << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_" << "#Ordini->->Righe";
    QTest::newRow("field with underscores") << SubTableName::of("Ordini", "Note__varie", "12")
                                            << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Note__varie_XSBTUSRX_12"
                                            << "#Ordini->12->Note__varie";
    // A title may hold the grammar's markers: the owner is the name's whole tail.
    QTest::newRow("owner holding the owner marker")
        << SubTableName::of("Ordini", "Righe", "a_XSBTUSRX_b")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_a_XSBTUSRX_b" << "#Ordini->a_XSBTUSRX_b->Righe";
    QTest::newRow("owner holding the parent marker")
        << SubTableName::of("Ordini", "Righe", "a_XSBTX_b")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_a_XSBTX_b" << "#Ordini->a_XSBTX_b->Righe";
    QTest::newRow("owner holding the sub-table type")
        << SubTableName::of("Ordini", "Righe", "aSUBTABLEFORMAT_b")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_aSUBTABLEFORMAT_b"
        << "#Ordini->aSUBTABLEFORMAT_b->Righe";
}

void TestNameCodec::subTableNameRoundTrip()
{
    QFETCH(SubTableName, name);
    QFETCH(QString, text);
    QFETCH(QString, display);
    QCOMPARE(name.toString(), text);
    QCOMPARE(SubTableName::parse(name.toString()), name);
    QVERIFY(SubTableName::isSubTable(text));
    QCOMPARE(codec.displayName(text), display);
    QVERIFY(codec.isHiddenTable(text));
    // The display-to-internal check is skipped where hidden is set, since internalName_data shows
    // that a "##" display loses the parent's marker.
    if (!name.hidden)
        QCOMPARE(codec.internalName(display), text);
}

// parse finds the owner marker only after the field, so an owner marker inside the parent stays in
// the parent, and a second one after the owner stays in the owner. configName is the parent table,
// an underscore and the field, and it keeps a hidden parent's marker.
void TestNameCodec::subTableNameParts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("parentTable");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("configName");

    QTest::newRow("ordinary") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi" << "Ordini" << "Righe"
                              << "Rossi" << "Ordini_Righe";
    QTest::newRow("hidden parent keeps its marker")
        << "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi" << "HIDDENTABLE_Archivio"
        << "Righe" << "Rossi" << "HIDDENTABLE_Archivio_Righe";
    QTest::newRow("second owner marker stays in the owner")
        << "HIDDENTABLE_P_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O_XSBTUSRX_Z" << "P" << "F" << "O_XSBTUSRX_Z" << "P_F";
    QTest::newRow("owner marker in the parent")
        << "HIDDENTABLE_A_XSBTUSRX_B_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O" << "A_XSBTUSRX_B" << "F" << "O" << "A_XSBTUSRX_B_F";
}

void TestNameCodec::subTableNameParts()
{
    QFETCH(QString, table);
    QFETCH(QString, parentTable);
    QFETCH(QString, field);
    QFETCH(QString, owner);
    QFETCH(QString, configName);

    const SubTableName name = SubTableName::parse(table);
    QCOMPARE(name.parentTable(), parentTable);
    QCOMPARE(name.field, field);
    QCOMPARE(name.owner, owner);
    QCOMPARE(name.configName(), configName);
    // ofColumn, given the sub-table column name, builds the same name as of given the bare field.
    QCOMPARE(SubTableName::ofColumn(parentTable, "NSUBTABLEFORMAT_" + field, owner).toString(),
             SubTableName::of(parentTable, field, owner).toString());
}

// The name a record's row opens, from the field's label and the stored title: the same
// title always leads to the same table, however its blanks stand.
void TestNameCodec::subTableOfRecord_data()
{
    // The title is trimmed and its inner runs of blanks collapsed before each blank becomes an
    // underscore ("  Rossi   Mario " gives "Rossi_Mario"). Every blank of the label and of the
    // parent becomes an underscore without collapsing ("Note  varie" gives "Note__varie"). A
    // hidden parent keeps its marker, so the name begins with HIDDENTABLE_ twice.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "Ordini" << "Righe" << "Rossi"
                           << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
    QTest::newRow("blanks in the title") << "Ordini" << "Righe" << "  Rossi   Mario "
                                         << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi_Mario";
    QTest::newRow("label of several words") << "Ordini" << "Note  varie" << "12"
                                            << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Note__varie_XSBTUSRX_12";
    QTest::newRow("repeated field's label") << "Ordini" << "Righe2" << "A"
                                            << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe2_XSBTUSRX_A";
    QTest::newRow("hidden parent") << "HIDDENTABLE_Archivio" << "Note" << "A"
                                   << "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_A";
    QTest::newRow("blank in the parent") << "Le Ordini" << "Righe" << "A"
                                         << "HIDDENTABLE_Le_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A";
}

void TestNameCodec::subTableOfRecord()
{
    QFETCH(QString, table);
    QFETCH(QString, label);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(SubTableName::ofRecord(table, label, title), name);
}

// repeatedColumnName leaves the name alone for 0 and otherwise appends number + 1 (2 gives
// _XMLTYX_3). A link column is never suffixed, which is why a second link to the same table
// collides in SQLite. withoutSubTableMarkers changes only sub-table names. documentsFolderName
// joins with an underscore and turns each blank into one, so a null title leaves a trailing
// underscore.
void TestNameCodec::textHelpers()
{
    QCOMPARE(codec.hiddenTableName("Archivio"), QString("HIDDENTABLE_Archivio"));
    QVERIFY(codec.isHiddenTable("AHIDDENTABLE_B"));
    QVERIFY(!codec.isHiddenTable("hiddentable_A"));

    QCOMPARE(codec.withoutRepeatSuffix("NSTRINGFORMAT_Nome_XMLTYX_2"), QString("NSTRINGFORMAT_Nome"));
    QCOMPARE(codec.withoutRepeatSuffix("NSTRINGFORMAT_Nome"), QString("NSTRINGFORMAT_Nome"));
    QCOMPARE(codec.repeatedColumnName("NSTRINGFORMAT_Nome", 0), QString("NSTRINGFORMAT_Nome"));
    QCOMPARE(codec.repeatedColumnName("NSTRINGFORMAT_Nome", 2), QString("NSTRINGFORMAT_Nome_XMLTYX_3"));
    QCOMPARE(codec.repeatedColumnName("NLINKFORMAT_Ordini", 1), QString("NLINKFORMAT_Ordini"));

    QCOMPARE(codec.withoutSubTableMarkers("HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi_Vite_1"),
             QString("Ordini_Righe_Rossi_Vite_1"));
    QCOMPARE(codec.withoutSubTableMarkers("HIDDENTABLE_Note_A"), QString("HIDDENTABLE_Note_A"));

    QCOMPARE(codec.documentsFolderName("Clienti", "Mario  Rossi"), QString("Clienti_Mario__Rossi"));
    QCOMPARE(codec.documentsFolderName("Le Ordini", QString()), QString("Le_Ordini_"));
}

// A title belongs to a configuration when it equals the name, or is the name, _XSBCONFX_ and only
// digits; a marker with no number or with a tail after the digits does not count.
void TestNameCodec::rowTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ofOrdiniRighe");

    QTest::newRow("head row") << "Ordini_Righe" << true;
    QTest::newRow("numbered row") << "Ordini_Righe_XSBCONFX_12" << true;
    QTest::newRow("longer configuration") << "Ordini_Righe2" << false;
    QTest::newRow("longer configuration, numbered") << "Ordini_Righe2_XSBCONFX_1" << false;
    QTest::newRow("marker without number") << "Ordini_Righe_XSBCONFX_" << false;
    QTest::newRow("number with a tail") << "Ordini_Righe_XSBCONFX_1a" << false;
    QTest::newRow("other parent") << "XOrdini_Righe" << false;
}

void TestNameCodec::rowTitles()
{
    QFETCH(QString, title);
    QFETCH(bool, ofOrdiniRighe);
    QCOMPARE(codec.belongsToConfig(title, "Ordini_Righe"), ofOrdiniRighe);

    // configRowTitle writes whatever number it is given, 0 included.
    QCOMPARE(codec.configRowTitle("Ordini_Righe", 0), QString("Ordini_Righe_XSBCONFX_0"));
    QCOMPARE(codec.configRowTitle("Ordini_Righe", 2), QString("Ordini_Righe_XSBCONFX_2"));
    QCOMPARE(codec.filterRowTitle("Cheap", 2), QString("Cheap_XFLTRX_2"));
    // A filter title without _XFLTRX_ is a head row, and filterOfRowTitle returns the text before
    // the marker, or the whole title when there is none.
    QVERIFY(codec.isFilterHeadRow("Cheap"));
    QVERIFY(!codec.isFilterHeadRow("Cheap_XFLTRX_2"));
    QCOMPARE(codec.filterOfRowTitle("Cheap_XFLTRX_2"), QString("Cheap"));
    QCOMPARE(codec.filterOfRowTitle("Cheap"), QString("Cheap"));
    QVERIFY(codec.holdsFilterRowMarker("Cheap_XFLTRX_2"));
    // holdsFilterRowMarker finds the marker in any letter case, but only when it is complete.
    QVERIFY(codec.holdsFilterRowMarker("a_xfltrx_b")); // any letter case
    QVERIFY(!codec.holdsFilterRowMarker("Cheap_XFLTR_2"));
}

void TestNameCodec::schemaNames()
{
    // The fixed names follow the column grammar, so that advanced mode shows them as fields.
    for (QLatin1String column : {SchemaNames::idColumn, SchemaNames::settingsTableNameColumn,
                                 SchemaNames::filterFieldConditionAndOrColumn, SchemaNames::configFieldTypeColumn}) {
        // Each fixed column name parses to a known type and reprints unchanged.
        QVERIFY2(ColumnName::parse(column).type != FieldType::Unknown, column.data());
        QCOMPARE(ColumnName::parse(column).toString(), QString(column));
    }
    for (QLatin1String table : {SchemaNames::settingsTable, SchemaNames::filtersTable, SchemaNames::configsTable})
        QVERIFY(codec.isMetaTable(table));
}

// Only integer, real and money columns count, and the type name may sit anywhere in the text, a
// relation's related column included. An integer column with "Id" in its name is left out, while a
// real one is not. Matching is case-sensitive.
void TestNameCodec::totalTypeOf_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<FieldType>("type");

    QTest::newRow("whole number") << "NINTEGERFORMAT_Pezzi" << FieldType::Integer;
    QTest::newRow("real number") << "NREALFORMAT_Peso" << FieldType::Real;
    QTest::newRow("money") << "RMONEYFORMAT_Prezzo" << FieldType::Money;
    QTest::newRow("Id column") << "RINTEGERFORMAT_Id" << FieldType::Unknown;
    QTest::newRow("whole number named with Id anywhere") << "NINTEGERFORMAT_Idoneita" << FieldType::Unknown;
    QTest::newRow("Id does not keep a real column out") << "NREALFORMAT_Idoneita" << FieldType::Real;
    QTest::newRow("relation to a money column") << "XListino_XDTX_NMONEYFORMAT_Costo" << FieldType::Money;
    QTest::newRow("relation to a text column") << "XClienti_XDTX_RSTRINGFORMAT_Nome" << FieldType::Unknown;
    QTest::newRow("type name anywhere") << "NSTRINGFORMAT_Nota_REALFORMAT" << FieldType::Real;
    QTest::newRow("case-sensitive") << "Nmoneyformat_Prezzo" << FieldType::Unknown;
    QTest::newRow("other type") << "NDATEFORMAT_Data" << FieldType::Unknown;
    QTest::newRow("document column") << "NLONGSTRINGFORMAT_UserPath" << FieldType::Unknown;
}

void TestNameCodec::totalTypeOf()
{
    QFETCH(QString, column);
    QFETCH(FieldType, type);
    QCOMPARE(codec.totalTypeOf(column), type);
}

// The values are built while the data rows are added, so the body only compares them.
// fieldColumnName keeps the visible text as given, blanks and FORMAT_ included, and
// relationColumnName wraps a relation column inside another without changing it.
void TestNameCodec::joinedColumnNames_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("name");
    QTest::newRow("required date") << codec.fieldColumnName(FieldType::Date, "Data_di_nascita", true)
                                   << "RDATEFORMAT_Data_di_nascita";
    QTest::newRow("link keeps the blanks of a display name")
        << codec.fieldColumnName(FieldType::Link, "Ordini Esteri", false) << "NLINKFORMAT_Ordini Esteri";
    QTest::newRow("a typed marker stays whole") << codec.fieldColumnName(FieldType::String, "A_FORMAT_B", false)
                                                << "NSTRINGFORMAT_A_FORMAT_B";
    QTest::newRow("relation") << codec.relationColumnName("Clienti", "RSTRINGFORMAT_Nome")
                              << "XClienti_XDTX_RSTRINGFORMAT_Nome";
    QTest::newRow("relation to a relation column")
        << codec.relationColumnName("Ordini", "XClienti_XDTX_RSTRINGFORMAT_Nome")
        << "XOrdini_XDTX_XClienti_XDTX_RSTRINGFORMAT_Nome";
}

void TestNameCodec::joinedColumnNames()
{
    QFETCH(QString, built);
    QFETCH(QString, name);
    QCOMPARE(built, name);
}

BREVANT_STORE_TEST_MAIN(TestNameCodec)
#include "tst_namecodec.moc"
