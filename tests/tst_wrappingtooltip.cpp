/*
 * These tests check that WrappingToolTip::of turns a text into rich text that shows the whole
 * input unchanged. Once every U+200B is taken out, the plain text must equal the input. Each
 * U+200B must sit where it splits neither a surrogate pair nor a letter from its mark. At the
 * width of forty 'M's in the tip font, no laid-out line may run past the width.
 */
#include "records/wrappingtooltip.h"

#include "support/testmain.h"

#include <QFontMetrics>
#include <QTest>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

namespace {

// This is the only character the comparison strips, so any other character added to the tip would
// make the comparison fail.
const QChar breakHere(0x200B);

} // namespace

class TestWrappingToolTip : public QObject
{
    Q_OBJECT

private slots:
    void showsTheWholeTextWithinAWidth_data();
    void showsTheWholeTextWithinAWidth();
};

void TestWrappingToolTip::showsTheWholeTextWithinAWidth_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("short name") << "Clienti";
    QTest::newRow("title of words") << QString("Relazione annuale sulla gestione ").repeated(6).trimmed();
    // The word has no natural break, so it fits the width only through inserted breaks.
    QTest::newRow("one word of 200 letters") << QString(200, QLatin1Char('m'));
    QTest::newRow("name joined by underscores") << QString("Set_di_cacciaviti_di_precisione_").repeated(6);
    QTest::newRow("sub-table path") << "#Prodotti->" + QString("Cassetta_attrezzi_").repeated(10) + "->Componenti";
    // Tags and entities must come out as literal text rather than be read as markup.
    QTest::newRow("markup shown as written") << QString("<b>Rossi & Figli</b>&amp;").repeated(8);
    // HTML would collapse these blanks, so the tip has to keep them.
    QTest::newRow("repeated blanks kept") << "Nota  con   spazi";
    // U+1D400 takes two UTF-16 units, so a break between them would split a character.
    QTest::newRow("letters beyond the basic plane kept whole") << "x" + QString::fromUtf8("\U0001D400").repeated(60);
    QTest::newRow("accents written as marks kept on their letters") << "x" + QString::fromUtf8("e\u0301").repeated(60);
}

void TestWrappingToolTip::showsTheWholeTextWithinAWidth()
{
    QFETCH(QString, text);

    const QString tip = WrappingToolTip::of(text);
    // The tip must be detected as rich text so that it is laid out as HTML.
    QVERIFY(Qt::mightBeRichText(tip));

    QTextDocument document;
    document.setDefaultFont(QToolTip::font());
    document.setHtml(tip);
    const QString plain = document.toPlainText();
    QString drawn;
    for (int i = 0; i < plain.size(); ++i) {
        if (plain.at(i) != breakHere) {
            drawn += plain.at(i);
            continue;
        }
        // A break at the very start also fails.
        QVERIFY2(i > 0 && !plain.at(i - 1).isHighSurrogate(), "a break inside a character");
        // A break at the very end, or just before a combining mark, fails.
        QVERIFY2(i + 1 < plain.size() && !plain.at(i + 1).isMark(), "a break before a mark");
    }
    QCOMPARE(drawn, text);

    // Laid out as narrow as forty letters, breaking only where a line may break (as a tip's
    // label does: a document alone would break inside any word), no line runs over.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    const QFontMetrics metrics(QToolTip::font());
    document.setTextWidth(metrics.horizontalAdvance(QString(40, QLatin1Char('M'))));
    // idealWidth beyond textWidth would mean some line could not break within the width.
    QVERIFY2(document.idealWidth() <= document.textWidth(),
             qPrintable(QString("%1 > %2").arg(document.idealWidth()).arg(document.textWidth())));
}

BREVANT_TEST_MAIN(TestWrappingToolTip)
#include "tst_wrappingtooltip.moc"
