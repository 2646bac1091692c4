/*
 * Checks that NameLabel keeps its full name as text() while showing a shortened form that fits its
 * width. Each data row sizes the label in widths of "x", shows it, and checks how the shown text
 * starts and ends, that it fits, and that the tooltip carries the full name only when something
 * was cut. A second test checks the size hints: the minimum asks for little room, the preferred
 * for the whole name.
 */
#include "records/namelabel.h"

#include "support/testmain.h"
#include "support/tooltipprobe.h"

#include <QTest>
#include <QToolTip>

namespace {

// The single ellipsis character the label puts where it cut text; the rows build their expected
// starts and ends from it.
const QChar ellipsis(0x2026);

} // namespace

class TestNameLabel : public QObject
{
    Q_OBJECT

private slots:
    void shortensToItsWidth_data();
    void shortensToItsWidth();
    void asksForLittle();
};

void TestNameLabel::shortensToItsWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keptEnd");
    QTest::addColumn<int>("room");     // the label's width, in widths of "x"
    QTest::addColumn<QString>("start"); // what the shown text starts with
    QTest::addColumn<QString>("end");   // and ends with

    // The path is 11 + 5 × 18 + 12 = 113 characters, so at 40 widths of "x" its middle must go
    // while "->Componenti" stays.
    const QString path = "#Prodotti->" + QString("Set_di_cacciaviti_").repeated(5) + "->Componenti";
    const QString longName = QString("Anagrafica_fornitori_").repeated(5);

    QTest::newRow("name that fits shows whole") << "Clienti" << "" << 40 << "Clienti" << "Clienti";
    QTest::newRow("long name keeps its start") << longName << "" << 40 << "Anagrafica" << QString(ellipsis);
    QTest::newRow("sub-table path keeps its own name")
        << path << "->Componenti" << 40 << "#Prodotti->Set" << QString(ellipsis) + "->Componenti";
    // At 8 widths of "x" not even "->Componenti" fits, so the shown text starts with the ellipsis
    // and keeps only a tail such as "nenti".
    QTest::newRow("own name wider than the label keeps what fits of the end")
        << path << "->Componenti" << 8 << QString(ellipsis) << "nenti";
    QTest::newRow("an end the name does not end with counts for nothing")
        << longName << "->Componenti" << 40 << "Anagrafica" << QString(ellipsis);
    QTest::newRow("path that fits shows whole") << "#Ordini->A-1->Righe" << "->Righe" << 40 << "#Ordini->A-1->Righe"
                                                << "#Ordini->A-1->Righe";
}

void TestNameLabel::shortensToItsWidth()
{
    QFETCH(QString, name);
    QFETCH(QString, keptEnd);
    QFETCH(int, room);
    QFETCH(QString, start);
    QFETCH(QString, end);

    NameLabel label;
    label.setText(name);
    label.setKeptEnd(keptEnd);
    // Height comes from the size hint, so only the width limits the text.
    label.resize(label.fontMetrics().horizontalAdvance(QString(room, QLatin1Char('x'))), label.sizeHint().height());
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // text() returns the full name whatever was cut; only shownText() is shortened.
    QCOMPARE(label.text(), name);
    const QString shown = label.shownText();
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
    QVERIFY2(shown.endsWith(end), qPrintable(shown));
    QVERIFY2(label.fontMetrics().horizontalAdvance(shown) <= label.width(), qPrintable(shown));
    // The tooltip is empty when the name is shown whole and is the full name when it was cut.
    QCOMPARE(ToolTipProbe::hover(&label), shown == name ? QString() : name);
    QVERIFY(ToolTipProbe::fitsTheScreen(&label));
    // Hiding the tooltip keeps it from carrying into the next data row.
    QToolTip::hideText();
}

void TestNameLabel::asksForLittle()
{
    NameLabel label;
    const QString name = QString("Quantita_magazzino_centrale_").repeated(4);
    label.setText(name);
    // The minimum width is below the first ten characters, so a layout may squeeze the label hard.
    QVERIFY(label.minimumSizeHint().width() < label.fontMetrics().horizontalAdvance(name.left(10)));
    QVERIFY(label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(name)); // whole when there is room
}

BREVANT_TEST_MAIN(TestNameLabel)
#include "tst_namelabel.moc"
