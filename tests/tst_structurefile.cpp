/*
 * Tests the structure file reader against the sample files in data/structure. Each sample row
 * loads a file and checks the column count, Id included, that is known right after load. It then
 * reads the file with a progress callback and compares the icon path, the field names, the field
 * types and the shape of the progress reports. Other rows check that load fails for a missing file
 * or a folder, and that structureBaseName keeps only the last path part, cut at its first ".tsc".
 */
#include "exchange/structurefile.h"

#include "support/foreignlocalecodec.h"
#include "support/storetestmain.h"
#include "support/tempworkdir.h"

#include <QDir>

namespace {

// Resolves a name under data/structure with QFINDTESTDATA, so each row names only the file and the
// test runs from either the source or the build tree.
QString sample(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("data/structure/") + name);
}

// Builds count copies of text: repeated(3, "a") gives a, a, a. The two widest rows use it, where
// 1999 or 2000 names can't be written out.
QStringList repeated(int count, const QString &text)
{
    return QVector<QString>(count, text).toList();
}

} // namespace

// The structure reader over the sample files (see tst_structurefiles for the import that
// builds a table from what it reads).
class TestStructureFile : public QObject
{
    Q_OBJECT

private:
    const ForeignLocaleCodec codec;

private slots:
    void sampleFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("iconPath");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("types");
        // For clienti.tsc this is 3: the Id plus its two column lines.
        QTest::addColumn<int>("columnCount"); // the Id included

        QTest::newRow("icon and two columns")
            << "clienti.tsc" << "DB_DATA/clienti.png"
            << QStringList({"RSTRINGFORMAT_Nome", "NLONGSTRINGFORMAT_UserPath"}) << QStringList({"text", "text"}) << 3;
        QTest::newRow("Windows-1252 with CRLF")
            << "fornitori.tsc" << "DB_DATA/fornitori.png"
            << QStringList({"RSTRINGFORMAT_Ragione_sociale", QString::fromUtf8("NSTRINGFORMAT_Città")})
            << QStringList({"text", "text"}) << 3;
        QTest::newRow("types: Integer, none, none, other words as text")
            << "types.tsc" << ""
            << QStringList({"NSTRINGFORMAT_A", "NSTRINGFORMAT_B", "NSTRINGFORMAT_C", "NSTRINGFORMAT_D"})
            << QStringList({"Integer", "", "", "text"}) << 5;
        QTest::newRow("an empty file: the Id alone") << "empty.tsc" << "" << QStringList() << QStringList() << 1;
        QTest::newRow("names as written, even twice")
            << "duplicate-columns.tsc" << "" << QStringList({"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_nome"})
            << QStringList({"text", "text"}) << 3;
        // The column line is empty, so it is read as one column whose name and type are both
        // empty, and the count is 2.
        QTest::newRow("an empty column line") << "unnamed-column.tsc" << QString(QChar(0x0e)) << QStringList({""})
                                              << QStringList({""}) << 2;
        // 1999 column lines plus the Id make 2000. The next row has one more line and expects
        // 2001, so the reader itself does not refuse a wide file; the refusal comes at import.
        QTest::newRow("the most columns SQLite takes")
            << "most-columns.tsc" << "" << repeated(1999, "a") << repeated(1999, "") << 2000;
        QTest::newRow("one column more") << "too-many-columns.tsc" << "" << repeated(2000, "a") << repeated(2000, "")
                                         << 2001;
    }

    void sampleFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, iconPath);
        QFETCH(QStringList, names);
        QFETCH(QStringList, types);
        QFETCH(int, columnCount);
        StructureFileReader reader;
        // Load must succeed even for the too-wide sample, because columnCount is read from the
        // loaded reader before any line is read.
        QVERIFY(reader.load(sample(file)));
        // Known before the lines are read, so that a file too wide is refused at once.
        QCOMPARE(reader.columnCount(), columnCount);

        // Each call of the callback appends its (done, total) pair, so the order and number of
        // reports can be checked afterwards.
        QList<QPair<int, int>> reports;
        const TableStructure structure = reader.read([&](int done, int total) { reports << qMakePair(done, total); });
        QCOMPARE(structure.iconPath, iconPath);
        QStringList readNames;
        QStringList readTypes;
        for (const ColumnDefinition &column : structure.columns) {
            readNames << column.fieldName;
            readTypes << column.fieldType;
        }
        QCOMPARE(readNames, names);
        QCOMPARE(readTypes, types);

        // Lines read of lines in all, before each column line; thinned to about one report
        // per percent shown, the first and the last line always reported.
        if (names.isEmpty()) {
            QVERIFY(reports.isEmpty());
            return;
        }
        // For clienti.tsc the reports start at 1 and end at 2, while the total is 3 because it
        // counts the Id.
        QCOMPARE(reports.first().first, 1);
        QCOMPARE(reports.last().first, names.size());
        // For 1999 column lines this allows about one report per percent, plus the first and the
        // last line.
        QVERIFY(reports.size() <= 102);
        for (int i = 0; i < reports.size(); ++i) {
            // Every report carries the same total, the count that includes the Id.
            QCOMPARE(reports.at(i).second, columnCount);
            // The done values must rise strictly, so no line is reported twice.
            if (i > 0)
                QVERIFY(reports.at(i).first > reports.at(i - 1).first);
        }
    }

    void filesThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a missing file") << "mancante.tsc";
        QTest::newRow("a folder") << "cartella.tsc";
    }

    void filesThatCannotBeRead()
    {
        QFETCH(QString, name);
        // Both rows make the folder cartella.tsc. The missing-file row then names a file that does
        // not exist beside a folder that does.
        const TempWorkDir work;
        QVERIFY(QDir(work.path()).mkdir("cartella.tsc"));
        StructureFileReader reader;
        QVERIFY(!reader.load(work.filePath(name)));
    }

    void baseName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("a file in a folder") << "/home/anna/FernwickFiles/Clienti.tsc" << "Clienti";
        QTest::newRow("no folder") << "Clienti.tsc" << "Clienti";
        QTest::newRow("no extension") << "/a/Clienti" << "Clienti";
        // The cut is made at the first ".tsc": "Clienti.tsc.tsc" and "Clienti.tsc.bak" both give
        // "Clienti".
        QTest::newRow("up to the first .tsc") << "/a/Clienti.tsc.tsc" << "Clienti";
        QTest::newRow("a .tsc inside the name") << "/a/Clienti.tsc.bak" << "Clienti";
        // Only the last path part is looked at, so the ".tsc" in the folder name is kept out of
        // the result.
        QTest::newRow("a folder named .tsc does not count") << "/a.tsc/Clienti" << "Clienti";
        // The match is case-sensitive: ".TSC" is not cut.
        QTest::newRow("other extensions stay") << "/a/Clienti.TSC" << "Clienti.TSC";
        QTest::newRow("blanks stay") << "/a/Nuovi clienti.tsc" << "Nuovi clienti";
        // A name that is only the extension gives an empty result, as does a path ending in a
        // slash.
        QTest::newRow("the extension alone") << "/a/.tsc" << "";
        QTest::newRow("a path ending in /") << "/a/" << "";
    }

    void baseName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(structureBaseName(path), name);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
BREVANT_STORE_TEST_MAIN(TestStructureFile)
#include "tst_structurefile.moc"
