/*
 * Tests reading and writing of line files, cutting of record and structure lines, naming of table
 * files and thinning of progress calls. For reading, the expected rules are these: one encoding is
 * chosen for the whole file (UTF-8 when every byte sequence is valid, else a single-byte reading),
 * every CR is dropped, a single leading byte-order mark is removed, and a final LF adds no line.
 * LineFileReader::open makes a first pass that counts lines and "###" separators chunk by chunk,
 * and that count must match RecordLineCut on each line. tableFilePath keeps names inside their
 * folder, and ThinProgress forwards only the steps that change what a bar would show.
 */
#include "exchange/linefile.h"
#include "exchange/linesplits.h"
#include "exchange/tablefilepath.h"
#include "exchange/thinprogress.h"
#include "support/endlessfiles.h"
#include "support/filebytes.h"
#include "support/hangguard.h"
#include "support/tempworkdir.h"
#include "support/storetestmain.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextCodec>

// Registers FieldValueList with the meta-type system so it can serve as a QTest data column in
// recordLinesAreCut_data.
Q_DECLARE_METATYPE(FieldValueList)

class TestLineFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test. Making the locale codec ISO-8859-1 means that any decoding
    // which fell back on the locale would turn the Windows-1252 rows into other characters and
    // fail them.
    void initTestCase()
    {
        // Whatever the locale says, the files are read and written by their own rules.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    }

    // Passing nullptr puts Qt's default locale codec back, so later code in the process is not
    // left with the test's choice.
    void cleanupTestCase() { QTextCodec::setCodecForLocale(nullptr); }

    void linesAreReadByTheFileRules_data()
    {
        // Each row pairs raw file bytes with the lines that linesOf must return for them.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("an empty file has no line") << QByteArray() << QStringList();
        QTest::newRow("a final LF adds no line") << QByteArray("a\nb\n") << QStringList({"a", "b"});
        QTest::newRow("a last line without LF") << QByteArray("a\nb") << QStringList({"a", "b"});
        QTest::newRow("empty lines are lines") << QByteArray("a\n\n\n") << QStringList({"a", "", ""});
        QTest::newRow("a lone LF is one empty line") << QByteArray("\n") << QStringList({""});
        QTest::newRow("CRLF ends a line") << QByteArray("a\r\nb\r\n") << QStringList({"a", "b"});
        // CRs are removed wherever they stand, not only before LF: "a\rb\r\rc\n" loses all three
        // and leaves the single line "abc".
        QTest::newRow("every CR is dropped") << QByteArray("a\rb\r\rc\n") << QStringList({"abc"});
        QTest::newRow("CRs alone make no line") << QByteArray("\r\r") << QStringList();
        // Once the CR is gone, "a\n\r" is "a\n", and by the final-LF rule that gives one line.
        QTest::newRow("CRs after the last LF add no line") << QByteArray("a\n\r") << QStringList({"a"});
        QTest::newRow("a leading byte-order mark is dropped") << QByteArray("\xEF\xBB\xBF" "a\n") << QStringList({"a"});
        QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList();
        // Only the first mark is dropped; the second is read as text and stays as U+FEFF at the
        // start of the line.
        QTest::newRow("a second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a")
                                               << QStringList({QString(QChar(0xFEFF)) + "a"});
        QTest::newRow("UTF-8") << QByteArray("Citt\xC3\xA0\n") << QStringList({QString::fromUtf8("Città")});
        QTest::newRow("Windows-1252") << QByteArray("Citt\xE0\n") << QStringList({QString::fromUtf8("Città")});
        QTest::newRow("Windows-1252 signs") << QByteArray("\x80 \x93x\x94\n")
                                            << QStringList({QString::fromUtf8("€ “x”")});
        // The encoding is chosen for the whole file, not per line: the valid first line is read
        // the single-byte way as well, because the second line's lone byte is not UTF-8.
        QTest::newRow("one bad byte late makes the whole file Windows-1252")
            << QByteArray("Citt\xC3\xA0\nCitt\xE0\n") << QStringList({QString::fromUtf8("CittÃ\u00A0"), QString::fromUtf8("Città")});
        // A multi-byte sequence cut short at end of file makes the file fail the UTF-8 check, so
        // every byte is read on its own.
        QTest::newRow("a sequence cut at the end") << QByteArray("a\xC3") << QStringList({QString::fromUtf8("aÃ")});
        // The UTF-8 check rejects overlong and surrogate forms, so these files also fall back to
        // reading one byte at a time.
        QTest::newRow("an overlong form is not UTF-8") << QByteArray("\xC0\xAF") << QStringList({QString::fromUtf8("À¯")});
        QTest::newRow("a surrogate is not UTF-8") << QByteArray("\xED\xA0\x80") << QStringList({QString::fromUtf8("í\u00A0€")});
        // Four-byte sequences are valid UTF-8 and become a surrogate pair in the QString.
        QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QStringList({QString::fromUtf8("😀")});
    }

    // linesOf reads the bytes as a whole file, so every rule in the rows above is checked through
    // one entry point.
    void linesAreReadByTheFileRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(linesOf(bytes), lines);
    }

    // Counts come from LineFileReader::open alone, before any line is cut.
    void firstPassCountsWhatTheLinesHold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("separators");
        QTest::newRow("record lines") << QByteArray("T\nA###1###B###2###\n") << 2 << 4;
        // A run of four hashes counts as a single separator; the spare "#" belongs to the text
        // beside it.
        QTest::newRow("four hashes hold one") << QByteArray("####\n") << 1 << 1;
        // Six hashes are two separators, three each, so a run is counted in whole groups of three.
        QTest::newRow("six hashes hold two") << QByteArray("######") << 1 << 2;
        // The CR is dropped before runs are counted, so "#\r##" counts as one full "###".
        QTest::newRow("a CR inside a run is not there") << QByteArray("#\r##\n") << 1 << 1;
        // A run cannot continue over a line end: "##" and "#" are each too short to count.
        QTest::newRow("LF ends a run") << QByteArray("##\n#\n") << 2 << 0;
    }

    void firstPassCountsWhatTheLinesHold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        QFETCH(int, separators);
        // The QBuffer reads the row's own bytes in place; open must succeed before any count is
        // valid.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LineFileReader reader;
        QVERIFY(reader.open(&buffer));
        QCOMPARE(reader.lineCount(), lines);
        QCOMPARE(reader.separatorCount(), separators);
        // Cross-check: the separators RecordLineCut finds, summed over every line, must equal the
        // reader's first-pass count, so the two counters cannot drift apart.
        int cut = 0;
        for (const QString &line : linesOf(bytes))
            cut += RecordLineCut(line).separators();
        QCOMPARE(cut, separators);
    }

    // The file is looked at a chunk (1 MiB) at a time: what stands across the end of a chunk
    // counts as it would inside one.
    void countsAcrossChunks_data()
    {
        // before is the number of filler bytes placed ahead of tail; it is chosen so that the
        // interesting bytes sit across the 1 MiB chunk boundary.
        QTest::addColumn<int>("before");
        QTest::addColumn<QByteArray>("tail");
        const int chunk = 1 << 20;
        // With chunk - 2 filler bytes, the first two "#" of "####" end the first chunk and the
        // other two begin the next, and the run must still count as one.
        QTest::newRow("a run cut by the chunk's end") << chunk - 2 << QByteArray("####x###\nA###1###");
        QTest::newRow("a run cut, CRs after") << chunk - 1 << QByteArray("#\r##\r\nA###1###\r\n");
        QTest::newRow("a CR inside a run cut by the end") << chunk - 1 << QByteArray("#\r##x\n");
        QTest::newRow("a line end at the chunk's end") << chunk - 1 << QByteArray("\n###\n");
        // The filler fills the chunk exactly, so the CRs open the second chunk and must add no
        // line.
        QTest::newRow("CRs alone after the chunk's end") << chunk << QByteArray("\r\r");
        // The two-byte letter is split between chunks and must still pass as UTF-8.
        QTest::newRow("a letter cut by the chunk's end") << chunk - 1 << QByteArray("\xC3\xA0###\n");
        // The bad byte lies only in the second chunk, yet the first chunk must be re-read the
        // single-byte way as well.
        QTest::newRow("a bad byte after the chunk's end") << chunk + 5 << QByteArray("\xE0###\n");
    }

    void countsAcrossChunks()
    {
        QFETCH(int, before);
        QFETCH(QByteArray, tail);
        QByteArray bytes(before, 'a');
        // Every 41st byte from offset 40 becomes "#" or, when i is a multiple of 3, LF. For
        // example, i = 40 gives "#" and i = 81 gives LF. A lone "#" is no separator, so the filler
        // adds lines but no separators.
        for (int i = 40; i < before; i += 41)
            bytes[i] = i % 3 ? '#' : '\n'; // runs of one "#" and lines before the interesting part
        bytes += tail;

        // The expected result is built without the reader: strip CRs, split at LF, then drop the
        // empty piece that a final LF (or an empty input) leaves behind.
        QByteArray withoutCr = bytes;
        withoutCr.replace('\r', QByteArray());
        QList<QByteArray> pieces = withoutCr.split('\n');
        if (withoutCr.endsWith('\n') || withoutCr.isEmpty())
            pieces.removeLast();
        // Only the row with the lone high byte fails UTF-8; the other rows are valid UTF-8
        // throughout, even where they split a letter.
        const bool utf8 = !bytes.contains('\xE0');
        QStringList expected;
        int separators = 0;
        for (const QByteArray &piece : qAsConst(pieces)) {
            expected << (utf8 ? QString::fromUtf8(piece) : QString::fromLatin1(piece));
            // Separators are counted on the decoded lines with RecordLineCut, the same cutter the
            // reader's count is compared with.
            separators += RecordLineCut(expected.last()).separators();
        }

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LineFileReader reader;
        QVERIFY(reader.open(&buffer));
        QCOMPARE(reader.lineCount(), expected.size());
        QCOMPARE(reader.separatorCount(), separators);
        QCOMPARE(linesOf(bytes), expected);
    }

    // 30000 lines of about 55 bytes make a file larger than one chunk. The lines mix LF and CRLF
    // endings and contain "###" and a non-ASCII letter, and they must come back exactly as
    // written.
    void longFilesReadAcrossChunks()
    {
        TempWorkDir work;
        QFile file(work.filePath("long.fwk"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QStringList written;
        for (int i = 0; i < 30000; ++i) {
            written << QString::fromUtf8("riga %1 con città e ### e altro testo per riempire").arg(i);
            file.write(written.last().toUtf8() + (i % 2 ? "\r\n" : "\n"));
        }
        file.close();
        QStringList read;
        QVERIFY(readLineFile(file.fileName(), &read));
        // Sizes are compared first so that a lost or extra line is reported before the full list
        // comparison.
        QCOMPARE(read.size(), written.size());
        QCOMPARE(read, written);
    }

    // A failed read must also clear the output list: the "old" entry may not survive a missing
    // file or an empty name.
    void missingFileCannotBeRead()
    {
        TempWorkDir work;
        QStringList lines{"old"};
        QVERIFY(!readLineFile(work.filePath("none.fwk"), &lines));
        QVERIFY(lines.isEmpty());
        QVERIFY(!readLineFile(QString(), &lines));
    }

    // Rows come from EndlessFiles, one for each kind of file that never ends, all made under the
    // same name.
    void endlessFilesCannotBeRead_data() { EndlessFiles::addRows("dati.fwk"); }

    void endlessFilesCannotBeRead()
    {
        QFETCH(QString, endless);
        TempWorkDir work;
        EndlessFiles::make(endless, work.filePath("dati.fwk"));
        QStringList lines{"old"};
        // The guard carries the row's description and is held for the duration of the read below.
        const HangGuard guard("reading " + endless.toStdString());
        // Reading such a file must return false and leave the list empty, as a missing file does.
        QVERIFY(!readLineFile(work.filePath("dati.fwk"), &lines));
        QVERIFY(lines.isEmpty());
    }

    // The writer's sequence is open, write, commit. The bytes on disk must be UTF-8 with no
    // byte-order mark, and the LFs must be written as given.
    void writtenBytesAreUtf8WithoutMark()
    {
        TempWorkDir work;
        LineFileWriter writer(work.filePath("out.txt"));
        QVERIFY(writer.open());
        writer.write(QString::fromUtf8("Città\n€\n"));
        QVERIFY(writer.commit());
        QCOMPARE(bytesOf(work.filePath("out.txt")), QByteArray("Citt\xC3\xA0\n\xE2\x82\xAC\n"));
    }

    // With no file name, open fails and a later commit fails as well.
    void writerWithoutNameFails()
    {
        LineFileWriter writer{QString()};
        QVERIFY(!writer.open());
        QVERIFY(!writer.commit());
    }

    void recordLinesAreCut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<FieldValueList>("pairs");
        QTest::addColumn<int>("separators");
        // unpairedTail is true when text remains after the last complete pair, such as a name that
        // has no separator and value after it.
        QTest::addColumn<bool>("unpairedTail");
        QTest::newRow("a record line") << "A###1###B###2###" << FieldValueList{{"A", "1"}, {"B", "2"}} << 4 << false;
        QTest::newRow("N###V gives the pair") << "N###V" << FieldValueList{{"N", "V"}} << 1 << false;
        // "######" is two separators with nothing between them, so each value is empty but the
        // pair is kept.
        QTest::newRow("empty values") << "A######B######" << FieldValueList{{"A", ""}, {"B", ""}} << 4 << false;
        // The one separator is followed by "#", which forms a value with an empty name; that pair
        // is dropped, like the nameless pair in the next row.
        QTest::newRow("#### is one cut") << "####" << FieldValueList{} << 1 << false;
        QTest::newRow("a pair without name is dropped") << "###x###" << FieldValueList{} << 2 << false;
        // In "C####" the separator follows C and the spare "#" is left over as a name with no
        // value: the pair A=C survives and unpairedTail is set.
        QTest::newRow("a last value ending in #") << "A###C####" << FieldValueList{{"A", "C"}} << 2 << true;
        QTest::newRow("a name alone") << "A###1###B" << FieldValueList{{"A", "1"}} << 2 << true;
        QTest::newRow("an empty line") << "" << FieldValueList{} << 0 << false;
        QTest::newRow("a line without separator") << "abc" << FieldValueList{} << 0 << true;
        QTest::newRow("a value with # inside") << "A###x#y###" << FieldValueList{{"A", "x#y"}} << 2 << false;
        // The spare fourth "#" goes to the start of the following piece, so the value reads "#x".
        QTest::newRow("a value beginning with #") << "A####x###" << FieldValueList{{"A", "#x"}} << 2 << false;
    }

    void recordLinesAreCut()
    {
        QFETCH(QString, line);
        QFETCH(FieldValueList, pairs);
        QFETCH(int, separators);
        QFETCH(bool, unpairedTail);
        const RecordLineCut cut = cutRecordLine(line);
        QCOMPARE(cut.pairs(), pairs);
        QCOMPARE(cut.separators(), separators);
        // The free function separatorCount must agree with the count taken while cutting.
        QCOMPARE(separatorCount(line), separators);
        QCOMPARE(cut.unpairedTail(), unpairedTail);
        QStringList names;
        QStringList values;
        for (const FieldValue &pair : pairs) {
            names << pair.first;
            values << pair.second;
        }
        // Names and values are taken in pair order from the expected pairs, so namesAre, values
        // and value(i) are all checked against the same order.
        QVERIFY(cut.namesAre(names));
        QCOMPARE(cut.values(), values);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(cut.value(i), values.at(i));
    }

    // namesAre is exact: case, order and number of pairs must all match {"A", "B"}.
    void namesMustMatchExactly_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same names") << "A###1###B###2###" << true;
        QTest::newRow("other case") << "a###1###B###2###" << false;
        QTest::newRow("other order") << "B###2###A###1###" << false;
        QTest::newRow("one pair short") << "A###1###" << false;
        QTest::newRow("one pair more") << "A###1###B###2###C###3###" << false;
    }

    void namesMustMatchExactly()
    {
        QFETCH(QString, line);
        QFETCH(bool, matches);
        QCOMPARE(RecordLineCut(line).namesAre({"A", "B"}), matches);
    }

    // A structure line is name###type. Only the first two parts are used, a missing type is empty,
    // and a type word the cutter does not accept is replaced by "text".
    void structureLinesAreCut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("name and type") << "A###text" << "A" << "text";
        QTest::newRow("a third part is left out") << "A###Integer###x" << "A" << "Integer";
        QTest::newRow("an empty type") << "A###" << "A" << "";
        QTest::newRow("no separator") << "A" << "A" << "";
        // The accepted type words are matched by case: "TEXT" is not "text" and so is replaced.
        QTest::newRow("another type becomes text") << "A###TEXT" << "A" << "text";
        // The whole remainder after the separator is judged as one type word, so text carrying SQL
        // is not passed on and becomes "text".
        QTest::newRow("a type word that is SQL becomes text") << "A###text); DROP TABLE x; --" << "A" << "text";
        QTest::newRow("an empty line") << "" << "" << "";
    }

    void structureLinesAreCut()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, type);
        const ColumnDefinition column = cutStructureLine(line);
        QCOMPARE(column.fieldName, name);
        QCOMPARE(column.fieldType, type);
    }

    // readsBackBetweenSeparators says whether a text placed between two separators is read back
    // unchanged.
    void textsThatReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readsBack");
        QTest::newRow("plain") << "Rossi" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("# inside") << "a#b##c" << true;
        // A leading "#" reads back because it becomes "####" after the separator, and the spare
        // hash starts the value, as in "A####x###".
        QTest::newRow("# in front") << "#a" << true;
        QTest::newRow("###") << "a###b" << false;
        QTest::newRow("LF") << "a\nb" << false;
        QTest::newRow("CR") << "a\rb" << false;
        // A trailing "#" joins the following "###" into a run of four, and the spare hash then
        // moves on to the next piece.
        QTest::newRow("ending in #") << "C#" << false;
        QTest::newRow("# alone") << "#" << false;
    }

    void textsThatReadBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, readsBack);
        QCOMPARE(readsBackBetweenSeparators(text), readsBack);
        // Texts holding CR or LF cannot stand inside one line, so only the predicate is checked
        // for them.
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            return;
        // What the function promises: between separators the text comes back as written.
        const RecordLineCut cut(QStringLiteral("A###") + text + QStringLiteral("###B###x###"));
        // For example, "C#" builds "A###C####B###x###", which cuts as A=C and "#B"=x, so it does
        // not come back and matches readsBack false.
        const bool cameBack = !cut.unpairedTail() && cut.pairs() == FieldValueList{{"A", text}, {"B", "x"}};
        QCOMPARE(cameBack, readsBack);
    }

    // Slashes and backslashes become "_" and the extension is appended, while dots are left alone.
    // A name starting with ":" (a Qt resource path) gets an empty result.
    void tableFilesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Clienti" << "Clienti.fwk";
        QTest::newRow("slash") << "a/b" << "a_b.fwk";
        QTest::newRow("backslash and dots") << "..\\x" << ".._x.fwk";
        QTest::newRow("climbing") << "../../../x" << ".._.._.._x.fwk";
        // ".." with ".fwk" gives the plain file name "...fwk" inside the folder, not its parent.
        QTest::newRow("dots alone") << ".." << "...fwk";
        QTest::newRow("empty") << "" << ".fwk";
        QTest::newRow("a resource path is refused") << ":x" << "";
    }

    void tableFilesStayInTheirFolder()
    {
        QFETCH(QString, table);
        QFETCH(QString, file);
        TempWorkDir work;
        const QString folder = work.filePath("FernwickFiles/");
        const QString path = tableFilePath(folder, table, QStringLiteral(".fwk"));
        // An empty expected file means the call must return an empty QString; otherwise the result
        // is the folder followed by the file name.
        QCOMPARE(path, file.isEmpty() ? QString() : folder + file);
    }

    // With a taken set, a name that is already used gets the first free suffix from _2, and names
    // are compared ignoring case. "a\\b" finds a_b and a_b_2 taken and gets _3, and "A_B" finds
    // a_b, a_b_2 and a_b_3 taken and gets _4.
    void namesOfOneRunNeverMeet()
    {
        QSet<QString> taken;
        const QString folder = QStringLiteral("F/");
        QCOMPARE(tableFilePath(folder, "a/b", ".fwk", &taken), QString("F/a_b.fwk"));
        QCOMPARE(tableFilePath(folder, "a_b", ".fwk", &taken), QString("F/a_b_2.fwk"));
        QCOMPARE(tableFilePath(folder, "a\\b", ".fwk", &taken), QString("F/a_b_3.fwk"));
        QCOMPARE(tableFilePath(folder, "a_b_2", ".fwk", &taken), QString("F/a_b_2_2.fwk"));
        QCOMPARE(tableFilePath(folder, "A_B", ".fwk", &taken), QString("F/A_B_4.fwk"));
        QCOMPARE(tableFilePath(folder, "c", ".fwk", &taken), QString("F/c.fwk"));
    }

    // A loop cheaper per step than a repaint of the bar: a step passes when the bar moves and
    // done has grown by the least step since the last one passed.
    void leastStepThinsFurther_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("leastStep");
        QTest::addColumn<int>("stride"); // every stride-th row is stepped, as a filter passes rows
        QTest::addColumn<QList<int>>("passed");
        // With 1000 rows and a least step of 100, the least step is the larger limit, so the
        // passed values are 0, 100, …, 900.
        QTest::newRow("the least step decides")
            << 1000 << 100 << 1 << QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
        QList<int> eachPercent; // the first done of each percent of 1024, exact in binary
        for (int percent = 0; percent < 100; ++percent)
            eachPercent << (percent * 1024 + 99) / 100;
        QTest::newRow("the bar decides") << 1024 << 5 << 1 << eachPercent;
        // Only multiples of 3 are stepped. The first value at least 100 past 0 is 102, and the
        // next at least 100 past 102 is 204.
        QTest::newRow("rows between steps") << 1000 << 100 << 3
                                            << QList<int>{0, 102, 204, 306, 408, 510, 612, 714, 816, 918};
        // With fewer rows than the least step, only the first step passes.
        QTest::newRow("fewer rows than the least step") << 50 << 100 << 1 << QList<int>{0};
        QTest::newRow("no total") << 0 << 100 << 1 << QList<int>{0};
    }

    void leastStepThinsFurther()
    {
        QFETCH(int, total);
        QFETCH(int, leastStep);
        QFETCH(int, stride);
        QFETCH(QList<int>, passed);
        QList<int> seen;
        // Collected into a set so that every passed call can be checked to carry the same total.
        QSet<int> totals;
        ThinProgress steps(
            [&seen, &totals](int done, int all) {
                seen << done;
                totals << all;
            },
            leastStep);
        // qMax(total, 1) makes the loop step done = 0 once even when total is 0.
        for (int done = 0; done < qMax(total, 1); done += stride)
            steps.step(done, total);
        QCOMPARE(seen, passed);
        QCOMPARE(totals, QSet<int>{total});
    }

    // With the default least step, the distinct percents shown by the passed calls must equal
    // those that every step would show. The test also expects the first and last steps to pass and
    // at most 102 calls in all.
    void thinnedProgressShowsWhatEveryStepWould()
    {
        QList<int> everyStep;
        QList<QPair<int, int>> passed;
        ThinProgress steps([&passed](int done, int total) { passed << qMakePair(done, total); });
        const int total = 2999;
        for (int done = 0; done < total; ++done) {
            steps.step(done, total);
            // The shown percent is computed the way a bar would truncate it, which is what the
            // passed calls are measured against.
            const int shown = int(double(done) / total * 100.0);
            if (everyStep.isEmpty() || everyStep.last() != shown)
                everyStep << shown;
        }
        // After finish the last passed call must be the final done, total - 1, even when that step
        // did not change the percent.
        steps.finish();
        QList<int> shownByPassed;
        for (const auto &step : passed) {
            const int shown = int(double(step.first) / step.second * 100.0);
            if (shownByPassed.isEmpty() || shownByPassed.last() != shown)
                shownByPassed << shown;
        }
        QCOMPARE(shownByPassed, everyStep);
        QCOMPARE(passed.first(), qMakePair(0, total));
        QCOMPARE(passed.last(), qMakePair(total - 1, total));
        QVERIFY(passed.size() <= 102);
    }

    // A record's pairs go to the bar in one call: it passes on exactly what one call per
    // pair would.
    void stepsOfARecordPassWhatEachStepWould_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("pairsPerLine");
        // The zero entries make steps receive a count of 0, which must pass nothing.
        QTest::newRow("many lines") << 20000 << QList<int>{11, 11, 0, 11, 3, 11};
        QTest::newRow("few lines, many pairs") << 130 << QList<int>{11, 40, 1, 0, 13};
        QTest::newRow("no total") << 0 << QList<int>{2, 2};
    }

    void stepsOfARecordPassWhatEachStepWould()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, pairsPerLine);
        QList<QPair<int, int>> one;
        QList<QPair<int, int>> many;
        ThinProgress byStep([&one](int done, int all) { one << qMakePair(done, all); });
        ThinProgress bySteps([&many](int done, int all) { many << qMakePair(done, all); });
        int done = 0;
        // The loop runs until done reaches total and every entry of pairsPerLine has been used at
        // least once, so with total 0 the list is still walked once.
        for (int line = 0; done < total || line < pairsPerLine.size(); ++line) {
            const int pairs = pairsPerLine.at(line % pairsPerLine.size());
            for (int p = 0; p < pairs; ++p)
                byStep.step(done + 2 * p, total);
            // steps(done, pairs, 2, total) stands for pairs calls of step at done, done + 2, and
            // so on, which is exactly what byStep makes one by one above.
            bySteps.steps(done, pairs, 2, total);
            done += 2 * pairs;
        }
        byStep.finish();
        bySteps.finish();
        QCOMPARE(many, one);
        // More than one call must pass, so that the list comparison is not trivially met.
        QVERIFY(one.size() > 1);
    }
};

BREVANT_STORE_TEST_MAIN(TestLineFiles)
#include "tst_linefiles.moc"
