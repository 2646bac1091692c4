/*
 * Checks that long titles, long table paths, many calculator rows and a tall editor never change
 * the main window's size or push its controls out of reach. Each test builds a database from a
 * Schema, shows a window on it with shownWindowOn, lets layouts settle, then drives it through the
 * driver helpers. Shape records the sizes that must not move. outOfReach lists buttons lying
 * outside the window and page scroll areas that scroll sideways. textRoom measures how much text a
 * line edit can show, and ToolTipProbe checks that any cut text offers the whole of it as a tool
 * tip.
 */
#include "records/calcform.h"
#include "records/namelabel.h"
#include "records/titlelabel.h"
#include "support/calculatordriver.h"
#include "support/editordriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/tooltipprobe.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolTip>

namespace {

// Spaces let this title wrap into lines, unlike longWord; the tests expect it to be cut all the
// same.
const QString longTitle = QStringLiteral("Relazione annuale sulla gestione ").repeated(6).left(200);
// One unbroken word, so wrapping at blanks cannot help and the text has to be cut within the word.
const QString longWord = QString(200, QLatin1Char('m'));

// A table whose records are listed "Breve" first, then the title under test.
Schema titled(const QString &title)
{
    // Each row gives, in order, a value for the title, one for Testo and an empty last one,
    // matching the three columns declared.
    return Schema().table("Appunti").title("Titolo").text("Testo").userPath()
        .row({"Breve", "corto", ""})
        .row({title, "lungo", ""});
}

Schema numbers(int count)
{
    // Field types cycle by index. With count 12, fields 1, 4, 7 and 10 are Integer, fields 2, 5, 8
    // and 11 are Real, and fields 3, 6, 9 and 12 are Money.
    static const FieldType kinds[] = {FieldType::Integer, FieldType::Real, FieldType::Money};
    Schema schema;
    schema.table("Conti").title("Nome");
    for (int i = 0; i < count; ++i)
        schema.field(kinds[i % 3], QStringLiteral("Valore_%1").arg(i + 1));
    schema.userPath();
    // Values follow the column order: the title, then 1 to count, then an empty value for the
    // column userPath() adds last.
    QVariantList values{"Conto"};
    for (int i = 0; i < count; ++i)
        values << i + 1;
    return schema.row(values + QVariantList{""});
}

// Records whose sub-table "Componenti", of one text column, is opened with "Apri".
QStringList withParts(const QString &title)
{
    // The configs row declares the sub-table Prodotti_Componenti with a single text column, stored
    // under a name that carries the NSTRINGFORMAT_ type word.
    return Schema().table("Prodotti").title("Nome").field(FieldType::SubTable, "Componenti").userPath()
        .row({"Breve", "", ""})
        .row({title, "", ""})
        .table(SchemaNames::configsTable).title("subConfigName").text("subConfigFieldName").text("subConfigFieldType")
        .row({"Prodotti_Componenti", "NSTRINGFORMAT_Descrizione", "text"});
}

Schema longNamedNumbers(int count)
{
    static const FieldType kinds[] = {FieldType::Integer, FieldType::Real, FieldType::Money};
    Schema schema;
    schema.table("Magazzino").title("Articolo");
    QVariantList values{"Viti"};
    for (int i = 0; i < count; ++i) {
        schema.field(kinds[i % 3], QStringLiteral("Quantita_magazzino_centrale_%1").arg(i + 1));
        // Every field holds 123463 whatever its kind, so each calculator total can be expected to
        // start with 123463. The long field names test how name labels are cut.
        values << 123463;
    }
    return schema.userPath().row(values + QVariantList{""});
}

Schema manyFields(int count)
{
    Schema schema;
    schema.table("Schede").title("Nome");
    for (int i = 0; i < count; ++i)
        schema.text(QStringLiteral("Campo_%1").arg(i + 1));
    // With enough fields the editor needs scrolling; editorOpensAtItsTop checks this before
    // relying on it. The single row gives a record for Modifica to open.
    return schema.userPath().row({"Prima"});
}

// Layouts settle through posted events, each level's posting the next one's: a window
// grows only after some rounds.
void settle()
{
    // Twenty rounds is a fixed budget, not a wait on a condition. A layout that needs more rounds
    // than that would be measured before it had finished.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// What of the window must not move whatever a page holds.
struct Shape
{
    // The window size and the widths of the list panel, search box and calculator button; a Shape
    // taken before a page opens is compared with one taken after.
    QSize window;
    int listPanel;
    int search;
    int calculatorButton;

    static Shape of(const Brevant *w)
    {
        return {w->size(), w->ui->listFrame->width(), w->ui->userSearchEdit->width(), w->ui->pbCalc->width()};
    }
};

// What the user could not reach at once: the buttons of the list panel and of the page
// shown that do not lie wholly inside the window (a button in a scroll area is scrolled
// into view first, as a user would), and the page's scroll areas that scroll sideways.
QStringList outOfReach(Brevant *w)
{
    QStringList outside;
    // Positions are compared in the window's own coordinates, hence the mapTo below.
    const QRect window = w->rect();
    QWidget *page = w->ui->stPages->currentWidget();
    for (QWidget *holder : {static_cast<QWidget *>(w->ui->listFrame), page}) {
        // findChildren searches all descendants, so buttons nested in frames and scroll areas are
        // included.
        for (QAbstractButton *button : holder->findChildren<QAbstractButton *>()) {
            // isVisibleTo(w) judges visibility against the window, not the screen; hidden buttons
            // are skipped.
            if (!button->isVisibleTo(w))
                continue;
            // Walks up from the button to the nearest scroll area below holder and scrolls it so
            // the button shows. The break stops at that innermost area, so outer areas are not
            // moved.
            for (QWidget *up = button->parentWidget(); up && up != holder; up = up->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(up)) {
                    area->ensureWidgetVisible(button, 0, 0);
                    break;
                }
            }
            // A button is listed, by object name and text, when any part of it lies outside the
            // window. For example, a button 80 wide at x=850 in a window 907 wide ends at 930, so
            // it is listed.
            if (!window.contains(QRect(button->mapTo(w, QPoint()), button->size())))
                outside << button->objectName() + QLatin1Char(' ') + button->text();
        }
    }
    for (const QScrollArea *area : page->findChildren<QScrollArea *>()) {
        // A maximum above zero means the content is wider than the viewport.
        if (area->horizontalScrollBar()->maximum() > 0)
            outside << area->objectName() + QStringLiteral(" scrolls sideways");
    }
    return outside;
}

enum class Page { Calculator, Record };

bool inside(const QWidget *window, const QWidget *part)
{
    // True only when the part's whole rectangle, mapped into the window's coordinates, lies within
    // the window.
    return window->rect().contains(QRect(part->mapTo(window, QPoint()), part->size()));
}

// The room a line edit gives its text: inside its frame and the margins it keeps around
// the text (two pixels a side), and the cursor after the text.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom fills only the base option fields, so lineWidth is set here to let the style deduct
    // the frame from the contents rectangle.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // Example: contents 120 wide, no text margins and a cursor 1 pixel wide give 120 - 0 - 0 - 4 -
    // 1 = 115 pixels for the text.
    return contents.width() - margins.left() - margins.right() - 2 * 2
        - box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
}

// U+2026, the horizontal ellipsis that the labels show where text was cut.
const QChar ellipsis(0x2026);

} // namespace

class TestPageShape : public WindowTestCase
{
    Q_OBJECT

private:
    // Shows the window built on statements, waits until it is exposed and lets layouts settle, so
    // measurements taken right after see the settled geometry.
    std::unique_ptr<Brevant> shownWindowOn(const QStringList &statements)
    {
        auto w = windowOn(statements);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            QTest::qFail("the window was not shown", __FILE__, __LINE__);
        settle();
        return w;
    }

private slots:
    void windowKeepsItsShape_data();
    void windowKeepsItsShape();
    void headerShowsTheTitlesStart_data();
    void headerShowsTheTitlesStart();
    void tableHeaderKeepsTheWindow_data();
    void tableHeaderKeepsTheWindow();
    void calculatorShowsTotalsWhole_data();
    void calculatorShowsTotalsWhole();
    void editorOpensAtItsTop_data();
    void editorOpensAtItsTop();
};

void TestPageShape::windowKeepsItsShape_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title"); // the record shown on the record page

    // Only this row opens the calculator, whose row count the test checks against 12; title stays
    // empty because no record is selected.
    QTest::newRow("calculator with 12 numeric fields") << QStringList(numbers(12)) << int(Page::Calculator) << "";
    QTest::newRow("title of 200 characters") << QStringList(titled(longTitle)) << int(Page::Record) << longTitle;
    QTest::newRow("title of one word of 200 letters") << QStringList(titled(longWord)) << int(Page::Record)
                                                      << longWord;
}

void TestPageShape::windowKeepsItsShape()
{
    QFETCH(QStringList, statements);
    QFETCH(int, page);
    QFETCH(QString, title);

    auto w = shownWindowOn(statements);
    WindowDriver drive(w.get());
    // before is taken only once the window is shown and settled, and nothing may be out of reach
    // even before the page changes.
    const Shape before = Shape::of(w.get());
    QCOMPARE(outOfReach(w.get()).join("; "), QString());

    CalculatorDriver calculator(w.get());
    if (page == int(Page::Calculator)) {
        calculator.open();
        QCOMPARE(calculator.rows().size(), 12);
    } else {
        // Selects the listed row whose text is the title. The header must then hold the full
        // title, however much of it is painted.
        drive.selectRow(drive.rows().indexOf(title));
        QCOMPARE(w->ui->lbViewInfo->text(), title);
    }
    settle();

    const Shape after = Shape::of(w.get());
    // All four measures must match exactly: neither a long title nor many calculator rows may
    // widen the window or squeeze the list panel, search box or calculator button.
    QCOMPARE(after.window, before.window);
    QCOMPARE(after.listPanel, before.listPanel);
    QCOMPARE(after.search, before.search);
    QCOMPARE(after.calculatorButton, before.calculatorButton);
    QCOMPARE(outOfReach(w.get()).join("; "), QString());

    if (page == int(Page::Calculator)) {
        // Leaving the calculator must give back the window size and list panel width it had before
        // opening.
        calculator.leave();
        settle();
        QCOMPARE(w->size(), before.window);
        QCOMPARE(w->ui->listFrame->width(), before.listPanel);
    }
}

void TestPageShape::headerShowsTheTitlesStart_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("whole"); // shown whole, else cut short with the whole as tool tip

    QTest::newRow("short title") << "Gita al lago" << true;
    QTest::newRow("title of 200 characters") << longTitle << false;
    QTest::newRow("title of one word of 200 letters") << longWord << false;
}

void TestPageShape::headerShowsTheTitlesStart()
{
    QFETCH(QString, title);
    QFETCH(bool, whole);

    auto w = shownWindowOn(titled(title));
    WindowDriver drive(w.get());
    drive.selectRow(drive.rows().indexOf(title));
    settle();

    const TitleLabel *header = w->ui->lbViewInfo;
    QCOMPARE(header->text(), title);
    // shownLines gives what the header paints, line by line. Joined with blanks, it equals the
    // title only when nothing was cut.
    const QStringList lines = header->shownLines();
    QVERIFY(!lines.isEmpty());
    const QString shown = lines.join(QLatin1Char(' '));
    if (whole) {
        QCOMPARE(shown, title);
    } else {
        // A cut header ends with the ellipsis, and its first line must be a shorter start of the
        // title, so the title's beginning stays readable.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown)); // the ellipsis
        QVERIFY2(title.startsWith(lines.first()), qPrintable(lines.first()));
        QVERIFY(lines.first().size() < title.size());
    }
    // The header must lie wholly within the window.
    QVERIFY(QRect(QPoint(), w->size()).contains(QRect(header->mapTo(w.get(), QPoint()), header->size())));

    // Hovering must show no tool tip for a whole title and the full title for a cut one; hideText
    // clears the tip before the next row.
    QCOMPARE(ToolTipProbe::hover(w->ui->lbViewInfo), whole ? QString() : title);
    QVERIFY(ToolTipProbe::fitsTheScreen(w.get()));
    QToolTip::hideText();
}

void TestPageShape::tableHeaderKeepsTheWindow_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("table"); // made current by its button
    QTest::addColumn<QString>("title"); // else the record whose sub-table "Apri" opens
    QTest::addColumn<QString>("header");

    // By count, title60 has 60 characters; repeating and cutting with left() gives title299 299
    // and name100 100.
    const QString title60 = QStringLiteral("Set_di_cacciaviti_di_precisione_per_elettronica_e_orologeria");
    const QString title299 = QStringLiteral("Cassetta_attrezzi_completa_").repeated(12).left(299);
    const QString name100 = QStringLiteral("Anagrafica_fornitori_e_clienti_").repeated(4).left(100);

    // Both sub-table rows expect the header path #Prodotti->title->Componenti; the last row makes
    // a 100-character table current and expects just its name.
    QTest::newRow("Apri on the sub-table of a 60-character title")
        << withParts(title60) << "" << title60 << "#Prodotti->" + title60 + "->Componenti";
    QTest::newRow("Apri on the sub-table of a 299-character title")
        << withParts(title299) << "" << title299 << "#Prodotti->" + title299 + "->Componenti";
    QTest::newRow("table name of 100 characters made current")
        << QStringList(Schema().table("Breve").title("Nome").table(name100).title("Nome").row({"Uno"})) << name100
        << "" << name100;
}

void TestPageShape::tableHeaderKeepsTheWindow()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, table);
    QFETCH(QString, title);
    QFETCH(QString, header);

    auto w = shownWindowOn(statements);
    // A fixed 907 by 668 window makes every long header meet the same width; the check below
    // confirms the resize took effect.
    w->resize(907, 668);
    settle();
    WindowDriver drive(w.get());
    const QSize before = w->size();
    QCOMPARE(before, QSize(907, 668));

    // An empty title takes the table-button path; otherwise the record is selected in Prodotti and
    // its sub-table opened.
    if (title.isEmpty()) {
        drive.makeCurrent(table);
    } else {
        drive.makeCurrent("Prodotti");
        drive.selectRow(drive.rows().indexOf(title));
        drive.openSubTable("Componenti");
    }
    settle();

    NameLabel *label = w->ui->lbListName;
    QCOMPARE(label->text(), header);
    QCOMPARE(w->size(), before);
    // Return, edit and next must stay visible and inside the window; Return is skipped when a
    // table was only made current.
    for (const QWidget *button : {w->ui->pbReturn, w->ui->pbEditUser, w->ui->pbNext}) {
        if (button == w->ui->pbReturn && title.isEmpty())
            continue; // shown only after a move
        QVERIFY2(button->isVisibleTo(w.get()), qPrintable(button->objectName()));
        QVERIFY2(inside(w.get(), button), qPrintable(button->objectName()));
    }
    QCOMPARE(outOfReach(w.get()).join("; "), QString());
    QVERIFY(inside(w.get(), label));

    const QString shown = label->shownText();
    // Each row's header is too long for the window, so its shown text must be cut with an
    // ellipsis.
    QVERIFY2(shown.contains(ellipsis), qPrintable(shown));
    if (!title.isEmpty()) // the sub-table's own name stays in view, after its parent's
        QVERIFY2(shown.startsWith("#Prodotti->") && shown.endsWith(QString(ellipsis) + "->Componenti"),
                 qPrintable(shown));
    QCOMPARE(ToolTipProbe::hover(label), header);
    QVERIFY(ToolTipProbe::fitsTheScreen(w.get()));
    QToolTip::hideText();

    // Going back to Prodotti must restore a short header, shown whole, with no tool tip left from
    // the long path and the window size unchanged.
    if (!title.isEmpty()) {
        drive.goBack();
        settle();
        QCOMPARE(label->text(), QString("Prodotti"));
        QCOMPARE(label->shownText(), QString("Prodotti"));
        QCOMPARE(ToolTipProbe::hover(label), QString());
        QCOMPARE(w->size(), before);
    }
}

void TestPageShape::calculatorShowsTotalsWhole_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("rows");

    // Many rows and few rows both check that totals fit, whatever room the calculator gives each
    // row.
    QTest::newRow("12 numeric fields with long names") << QStringList(longNamedNumbers(12)) << 12;
    QTest::newRow("3 numeric fields with long names") << QStringList(longNamedNumbers(3)) << 3;
}

void TestPageShape::calculatorShowsTotalsWhole()
{
    QFETCH(QStringList, statements);
    QFETCH(int, rows);

    auto w = shownWindowOn(statements);
    // The same fixed size as in tableHeaderKeepsTheWindow, so the rows share a known width.
    w->resize(907, 668);
    settle();
    const QSize before = w->size();
    CalculatorDriver calculator(w.get());
    calculator.open();
    QCOMPARE(calculator.rows().size(), rows);
    settle();
    QCOMPARE(w->size(), before);
    QCOMPARE(outOfReach(w.get()).join("; "), QString());

    for (calcForm *row : calculator.rows()) {
        const auto *box = row->findChild<QLineEdit *>("leResult");
        const QString total = box->text();
        // Each value is 123463, so each total starts with 123463. and continues with decimals in
        // whatever format the calculator uses.
        QVERIFY2(total.startsWith("123463."), qPrintable(total));
        // The total's width in the box's own font must fit textRoom, so the whole number shows
        // without scrolling the edit. On failure the message gives the total and the box width.
        QVERIFY2(box->fontMetrics().horizontalAdvance(total) <= textRoom(box),
                 qPrintable(QString("%1 in %2 pixels").arg(total).arg(box->width())));

        auto *name = row->findChild<NameLabel *>("lbName");
        QVERIFY(name->text().startsWith("Quantita_magazzino_centrale_"));
        // A name shown whole must have no tool tip. A cut name must end with the ellipsis, and its
        // tool tip must give the full name and fit the screen.
        if (name->shownText() == name->text()) {
            QCOMPARE(ToolTipProbe::hover(name), QString());
        } else {
            QVERIFY2(name->shownText().endsWith(ellipsis), qPrintable(name->shownText()));
            QCOMPARE(ToolTipProbe::hover(name), name->text());
            QVERIFY(ToolTipProbe::fitsTheScreen(w.get()));
        }
        QToolTip::hideText();
    }
}

void TestPageShape::editorOpensAtItsTop_data()
{
    QTest::addColumn<bool>("editFirst"); // "Modifica" scrolled down first, else "Aggiungi"
    QTest::addColumn<bool>("save");      // left by "Salva", else by "Annulla"
    QTest::addColumn<bool>("editNext");  // "Modifica" opened next, else "Aggiungi"

    QTest::newRow("Aggiungi after a save") << false << true << false;
    QTest::newRow("Aggiungi after Annulla") << false << false << false;
    QTest::newRow("Modifica after Annulla") << true << false << true;
    QTest::newRow("Modifica after a save of Aggiungi") << false << true << true;
    QTest::newRow("Aggiungi after a save of Modifica") << true << true << false;
}

void TestPageShape::editorOpensAtItsTop()
{
    QFETCH(bool, editFirst);
    QFETCH(bool, save);
    QFETCH(bool, editNext);

    auto w = shownWindowOn(manyFields(30));
    EditorDriver editor(w.get());
    QScrollBar *scroll = w->ui->inputScrollArea->verticalScrollBar();

    if (editFirst)
        editor.edit();
    else
        editor.add();
    QVERIFY(editor.isOpen());
    settle();
    // Without a scroll range, a reset to the top could not be told apart from never having
    // scrolled, so the test stops here.
    QVERIFY2(scroll->maximum() > 0, "the editor fits without scrolling: nothing to test");
    // Scrolls to the bottom, so the next opening has a scrolled position to reset.
    scroll->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(scroll->value(), scroll->maximum());
    if (save) {
        // A new record is given a title before saving; an edited one already has Prima.
        if (!editFirst)
            editor.type("Nome", "Seconda");
        editor.save();
    } else {
        editor.cancel();
    }
    QVERIFY(!editor.isOpen());

    if (editNext)
        editor.edit();
    else
        editor.add();
    QVERIFY(editor.isOpen());
    settle();
    // The editor opened next must start at the top, with its first row, Nome, wholly inside the
    // viewport.
    QCOMPARE(scroll->value(), scroll->minimum());
    const QWidget *first = editor.row("Nome");
    // The row's rectangle in viewport coordinates, tested against the viewport's own rect.
    const QRect shown(first->mapTo(w->ui->inputScrollArea->viewport(), QPoint()), first->size());
    QVERIFY(w->ui->inputScrollArea->viewport()->rect().contains(shown));
}

BREVANT_TEST_MAIN(TestPageShape)
#include "tst_pageshape.moc"
