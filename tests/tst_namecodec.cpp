#include "datastore/namecodec.h"
#include "support/testmain.h"

#include <QtTest>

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

private:
    NameCodec codec;
};

void TestNameCodec::displayName_data()
{
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("display");

    QTest::newRow("ordinary") << "Clienti" << "Clienti";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("hidden") << "HIDDENTABLE_Archivio" << "#Archivio";
    QTest::newRow("hidden marker inside") << "AHIDDENTABLE_BHIDDENTABLE_" << "A#B#";
    QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi"
                               << "#Ordini->Rossi->Righe";
    QTest::newRow("parent marker only") << "A_XSBTX_B" << "A->->";
    QTest::newRow("second owner marker cuts the owner")
        << "P_XSBTX_SUBTABLEFORMAT_F_XSBTUSRX_O_XSBTUSRX_Z" << "P->O->F";
    QTest::newRow("second field marker cuts the field")
        << "P_XSBTX_SUBTABLEFORMAT_FSUBTABLEFORMAT_G_XSBTUSRX_O" << "P->O->F";
    QTest::newRow("owner holding blanks and apostrophe")
        << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_D'Amico S.p.A." << "#Ordini->D'Amico S.p.A.->Righe";
    QTest::newRow("sub-table of a hidden table")
        << "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_A" << "##Archivio->A->Note";
    QTest::newRow("case-sensitive markers") << "hiddentable_A_xsbtx_B" << "hiddentable_A_xsbtx_B";
}

void TestNameCodec::displayName()
{
    QFETCH(QString, internal);
    QFETCH(QString, display);
    QCOMPARE(codec.displayName(internal), display);
}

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

void TestNameCodec::roundTrip_data()
{
    QTest::addColumn<QString>("internal");

    QTest::newRow("ordinary") << "Clienti";
    QTest::newRow("with blanks and apostrophe") << "Dati_dell'anno 2024";
    QTest::newRow("hidden") << "HIDDENTABLE_Archivio";
    QTest::newRow("marker inside") << "AHIDDENTABLE_B";
    QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
    QTest::newRow("sub-table with empty owner") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_";
}

void TestNameCodec::roundTrip()
{
    QFETCH(QString, internal);
    QCOMPARE(codec.internalName(codec.displayName(internal)), internal);
}

void TestNameCodec::columnParts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("columnType");

    QTest::newRow("Id") << "RINTEGERFORMAT_Id" << "Id" << "INTEGERFORMAT";
    QTest::newRow("repeat suffix kept") << "NSTRINGFORMAT_Nome_XMLTYX_2" << "Nome_XMLTYX_2" << "STRINGFORMAT";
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

void TestNameCodec::smallHelpers()
{
    QCOMPARE(codec.sqlTypeOf("INTEGERFORMAT"), QString("text"));
    QCOMPARE(codec.sqlTypeOf(""), QString("text"));
    QCOMPARE(codec.joinUnderscore("Ordini", "Righe"), QString("Ordini_Righe"));
    QCOMPARE(codec.joinUnderscore("", ""), QString("_"));
}

BREVANT_TEST_MAIN(TestNameCodec)
#include "tst_namecodec.moc"
