/*
 * Tests the filter page of the main window by driving it the way a user would. Each test builds a
 * window over the small `shop()` schema or its own schema, with the list in table order.
 * `FilterDriver` opens the page, fills its rows, sets comparisons and And/Or joins, and presses
 * Ok, Cancel, Reset or Save. `WindowDriver` then reads the list, steps through records, follows
 * links to another table and returns. The checks cover the listed titles, the record counter, the
 * current record, the stored page state and the filter lamp, which is lit while an applied filter
 * is active and dark otherwise.
 */
#include "datastore/schemanames.h"
#include "records/inputdataform.h"

#include "support/filterdriver.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QListWidget>
#include <QRegularExpression>

namespace {

// Clienti first, so that it is current at start; Verdi has no orders. Order 3 has no title, order 4 points at a
// client that is gone, order 2 also at the one client of "ClientiVIP", whose name merely
// contains "Clienti". Consegne takes its titles from Clienti.
Schema shop()
{
    // Each `table()` starts a table, and the calls after it add columns and rows to that table.
    // Row values follow the column order, with the title first and the relation cells last. A
    // relation cell holds an Id in the target table, and `QVariant()` leaves it empty: in Ordini,
    // order 2 points at Clienti 2 and at ClientiVIP 1.
    return Schema()
        .table("Clienti").title("Nome").field(FieldType::Link, "Ordini").userPath()
            .row({"Rossi", "", ""})
            .row({"Bianchi", "", ""})
            .row({"", "", ""})
            .row({"Verdi", "", ""})
        .table("ClientiVIP").title("Sigla")
            .row({"Rossi"})
        .table("Ordini").title("Codice").field(FieldType::Integer, "Pezzi").field(FieldType::Real, "Peso")
            .field(FieldType::Bool, "Pagato").field(FieldType::Date, "Data").relation("Clienti", "Nome")
            .relation("ClientiVIP", "Sigla").userPath().field(FieldType::Image, "Foto")
            .row({"A-1", "3", "1.500000", "TRUE", "10/05/2020", 1, QVariant(), "", ""})
            .row({"A-2", "0", "2.500000", "FALSE", "", 2, 1, "", ""})
            .row({"", "7", "0.500000", "TRUE", "11/05/2020", 1, QVariant(), "", ""})
            .row({"A-4", "5", "9.000000", "FALSE", "01/01/2021", 9, QVariant(), "", ""})
            .row({"B-5", "3", "4.000000", "", "", 2, QVariant(), "", ""})
        .table("Consegne").relation("Clienti", "Nome").field(FieldType::Integer, "Colli")
            .row({1, "1"})
            .row({9, "2"})
            .row({2, "3"})
            .row({1, "4"});
}

// The titles of the fixture's records, by table and Id: what the list shows.
const QMap<QString, QMap<int, QString>> titles = {
    {"Ordini", {{1, "A-1"}, {2, "A-2"}, {3, ""}, {4, "A-4"}, {5, "B-5"}}},
    {"Consegne", {{1, "Rossi"}, {2, ""}, {3, "Bianchi"}, {4, "Rossi"}}},
};

} // namespace

// Every test builds its own window, so no page state carries from one test to the next.
class TestFilterPage : public WindowTestCase
{
    Q_OBJECT

private:
    // With an empty `table`, the current table stays Clienti, which the fixture makes current at
    // start.
    std::unique_ptr<Brevant> window(const QString &table = QString())
    {
        auto w = windowOn(shop());
        w->ui->pbSort->setChecked(false); // table order
        if (!table.isEmpty())
            WindowDriver(w.get()).makeCurrent(table);
        return w;
    }

private slots:
    // The plain page hides the Id and UserPath rows, while advanced mode shows them. Neither mode
    // shows the image column Foto.
    void rowsFollowTheColumns_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("labels");

        QTest::newRow("Id and documents folder left out")
            << false << QStringList({"Codice", "Pezzi", "Peso", "Pagato", "Data", "Nome", "Sigla"});
        QTest::newRow("advanced mode")
            << true << QStringList({"Id", "Codice", "Pezzi", "Peso", "Pagato", "Data", "Nome", "Sigla", "UserPath"});
    }

    // Opening the page builds one row per column of the current table. Every row starts switched
    // off, with no condition and an And join, so the lamp stays dark.
    void rowsFollowTheColumns()
    {
        QFETCH(bool, advanced);
        QFETCH(QStringList, labels);

        auto w = windowOn(shop());
        w->advancedMode = advanced;
        WindowDriver(w.get()).makeCurrent("Ordini");
        FilterDriver filter(w.get());
        filter.open();
        QVERIFY(filter.isOpen());
        QCOMPARE(filter.pageLabels(), labels);
        // The Ordini columns are Id, Codice, Pezzi, Peso, Pagato, Data, Nome, Sigla, UserPath and
        // Foto, which makes 10.
        QCOMPARE(w->filterRows.size(), 10); // the image row too, off the page
        QCOMPARE(w->fieldCount, 10);
        // A relation row offers "---" first, then "Id title" for each client in table order, so
        // the untitled client 3 shows as "3 ".
        QCOMPARE(filter.row("Nome")->choices(), QStringList({"---", "1 Rossi", "2 Bianchi", "3 ", "4 Verdi"}));
        for (const inputDataForm *row : qAsConst(w->filterRows)) {
            QVERIFY(!row->isActive());
            QCOMPARE(row->condition(), QString("NoCondition"));
            QCOMPARE(row->andOr(), QString("And"));
        }
        QVERIFY(filter.isDark());
    }

    // Ok on an untouched page lists all five orders. The untitled order 3 shows as "----".
    void okWithoutActiveRowListsEverything()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        filter.ok();
        QVERIFY(filter.isDark());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(drive.rows(), QStringList({"A-1", "A-2", "----", "A-4", "B-5"}));
    }

    // Setting a number switches its row on with the Equal condition. Pezzi = 3 is met by A-1 and
    // B-5 only, so the counter reads 2 and the first of them, Id 1, becomes current.
    void okListsThePassingRecords()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        filter.setNumber("Pezzi", 3);
        filter.ok();
        QVERIFY(filter.isLit());
        QCOMPARE(drive.rows(), QStringList({"A-1", "B-5"}));
        QCOMPARE(w->ui->lbToolbar->text(), QString("2 Records"));
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(drive.shownText("Codice"), QString("A-1"));
        QCOMPARE(drive.currentRow(), 0);

        // Next and previous stay on the filtered list.
        drive.next();
        QCOMPARE(w->currentRecordId, 5);
        // B-5 is the last filtered record, so a further step stays on Id 5 and does not move on
        // into unfiltered records.
        drive.next();
        QCOMPARE(w->currentRecordId, 5);
    }

    // When no code equals "Z-9", the record view is cleared along with the list.
    void nothingPassingEmptiesTheListAndTheView()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        QVERIFY(!w->recordViewRows.isEmpty());
        filter.open();
        filter.type("Codice", "Z-9");
        filter.ok();
        QVERIFY(filter.isLit());
        QVERIFY(drive.rows().isEmpty());
        QVERIFY(w->recordViewRows.isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("0 Records"));
    }

    // Pagato ticked is met by orders 1 and 3, which list as "A-1" and "----".
    void resetKeepsTheFilteredListUntilARefill()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        filter.check("Pagato", true);
        filter.ok();
        QCOMPARE(drive.rows(), QStringList({"A-1", "----"}));

        filter.open();
        filter.reset();
        QVERIFY(filter.isDark());
        QVERIFY(!w->filtersActive());
        QVERIFY(!filter.row("Pagato")->isChecked());
        // Reset clears the page and turns the lamp off, but it does not refill the list, so the
        // two filtered rows remain.
        QCOMPARE(drive.rows(), QStringList({"A-1", "----"}));
        drive.sortByTitle(true); // any refill lists every record again
        QCOMPARE(drive.rows().size(), 5);
    }

    // The applied filter is Pezzi = 7 Or Peso > 2. Data has a date but its comparison is cleared,
    // so it stays off. A-2 (2.5), order 3 (7 pieces), A-4 (9.0) and B-5 (4.0) pass, while A-1 (3
    // pieces, 1.5) fails.
    void cancelBringsBackTheLastApplication()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        filter.setNumber("Pezzi", 7);
        filter.type("Peso", "2");
        filter.compare("Peso", ">");
        filter.join("Peso", "Or");
        filter.setDate("Data", QDate(2020, 5, 10));
        filter.compare("Data", "");
        filter.ok();
        QCOMPARE(drive.rows(), QStringList({"A-2", "----", "A-4", "B-5"}));

        filter.open();
        filter.type("Peso", "100");
        filter.compare("Peso", "");
        filter.join("Peso", "And");
        filter.setNumber("Pezzi", 1);
        filter.setDate("Data", QDate(2021, 1, 1));
        filter.compare("Data", "<");
        filter.check("Pagato", true);
        // Cancel discards every change made since Ok, including the newly ticked Pagato row.
        filter.cancel();

        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        // The stored value text is restored in the editor's own form, so the typed "2" comes back
        // as "2.000000".
        QCOMPARE(filter.row("Peso")->valueText(), QString("2.000000"));
        QCOMPARE(filter.row("Peso")->condition(), QString("Major"));
        QVERIFY(filter.row("Peso")->isActive());
        QCOMPARE(filter.row("Peso")->andOr(), QString("Or"));
        QCOMPARE(filter.row("Pezzi")->valueText(), QString("7"));
        QCOMPARE(filter.row("Pezzi")->condition(), QString("Equal"));
        QCOMPARE(filter.row("Data")->valueText(), QString("10/05/2020"));
        QVERIFY(!filter.row("Data")->isActive());
        QCOMPARE(filter.row("Data")->condition(), QString("NoCondition"));
        QVERIFY(!filter.row("Pagato")->isActive());
        QCOMPARE(filter.row("Pagato")->valueText(), QString("FALSE"));
        QCOMPARE(drive.rows(), QStringList({"A-2", "----", "A-4", "B-5"}));
        QVERIFY(filter.isLit()); // Cancel leaves the lamp alone
    }

    // Each gesture is a list of steps separated by ';'. A step reads "label, comparison, value",
    // optionally followed by "|And" or "|Or". The value is a choice text, "ticked", a dd/MM/yyyy
    // date, an integer or free text, depending on which input the row shows.
    void onePassFillListsWhatTheRecordTestPasses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("gesture");

        QTest::newRow("relation = Rossi") << "Ordini" << "Nome=1 Rossi";
        QTest::newRow("relation != Rossi: the missing client passes") << "Ordini" << "Nome!=1 Rossi";
        // Codice > B is met by B-5, and Pezzi = 5 Or-ed in adds A-4.
        QTest::newRow("a text Or a number") << "Ordini" << "Codice>B;Pezzi=5|Or";
        QTest::newRow("a date, And yes/no") << "Ordini" << "Data>01/01/2020;Pagato=ticked";
        QTest::newRow("relation title column = Rossi") << "Consegne" << "Nome=1 Rossi";
        QTest::newRow("relation title column != Rossi") << "Consegne" << "Nome!=1 Rossi";
        // Consegne rows are titled through their relation to Clienti. Delivery 2 points at the
        // missing client 9, so it has an empty title.
        QTest::newRow("relation title column, a number") << "Consegne" << "Colli<3";
    }

    // The list that one pass over the table fills, against recordMatchesFilters per record.
    void onePassFillListsWhatTheRecordTestPasses()
    {
        QFETCH(QString, table);
        QFETCH(QString, gesture);

        auto w = window(table);
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        for (const QString &step : gesture.split(';')) {
            const QStringList parts = step.split('|');
            // The `!=` alternative comes before `=` so that "Nome!=1 Rossi" does not match as
            // label "Nome!" with `=`.
            const QRegularExpression form("^(\\w+)(!=|=|<|>)(.*)$");
            const QRegularExpressionMatch match = form.match(parts.first());
            QVERIFY(match.hasMatch());
            const QString label = match.captured(1);
            const QString value = match.captured(3);
            const inputDataForm *row = filter.row(label);
            // The input kind is read from the page row itself, so the same gesture works for
            // relation, yes/no, date, number and text columns.
            if (row->isChoiceVisible())
                filter.choose(label, value);
            else if (row->isCheckInputVisible())
                filter.check(label, value == "ticked");
            else if (row->isDateInputVisible())
                filter.setDate(label, QDate::fromString(value, "dd/MM/yyyy"));
            else if (row->isNumberInputVisible())
                filter.setNumber(label, value.toInt());
            else
                filter.type(label, value);
            // The comparison is set after the value, because entering a value can itself set the
            // condition, as Pezzi = 7 shows in the cancel test.
            filter.compare(label, match.captured(2));
            if (parts.size() > 1)
                filter.join(label, parts.at(1));
        }
        filter.ok();

        // The expected list comes from asking `recordMatchesFilters` about every Id in table
        // order. The test therefore checks that the one-pass fill and the per-record test agree,
        // not any fixed list.
        QStringList expectedRows;
        QMap<QString, int> expectedMap;
        const bool relationTitles = table == "Consegne";
        for (const QVariant &id : readColumn(dbPath, table, SchemaNames::idColumn)) {
            if (!w->recordMatchesFilters(table, id.toInt()))
                continue;
            const QString title = titles.value(table).value(id.toInt());
            expectedRows << (title.isEmpty() ? QString("----") : title);
            // Ordini leaves untitled records out of the title map, while Consegne keeps them under
            // an empty title. The map keeps one Id per title, the last inserted: for Consegne Nome
            // = 1 Rossi, deliveries 1 and 4 pass, the list shows "Rossi" twice, and the map holds
            // {"Rossi": 4}.
            if (relationTitles || !title.isEmpty())
                expectedMap.insert(title, id.toInt());
        }
        // This check makes sure the filter excluded at least one record, so that an unfiltered
        // list could not pass by accident.
        QVERIFY(expectedRows.size() < titles.value(table).size()); // the filter left some out
        QCOMPARE(drive.rows(), expectedRows);
        QCOMPARE(w->recordIdByTitle, expectedMap);
        QCOMPARE(w->ui->lbToolbar->text(), QString("%1 Records").arg(expectedRows.size()));
    }

    // Pezzi > 3 is met by order 3 (7) and order 4 (5). With order 3 selected, the page is changed
    // to > 6 but not applied.
    void nextStepsPastARecordThePageNoLongerPasses()
    {
        auto w = window("Ordini");
        FilterDriver filter(w.get());
        WindowDriver drive(w.get());
        filter.open();
        filter.setNumber("Pezzi", 3);
        filter.compare("Pezzi", ">");
        filter.ok();
        QCOMPARE(drive.rows(), QStringList({"----", "A-4"}));
        drive.selectRow(0);
        filter.open();
        filter.setNumber("Pezzi", 6); // not applied: the list stays, the test reads the page
        filter.compare("Pezzi", ">");
        // The step checks the next record against the page as it stands now, not against the
        // applied filter. A-4 has 5 pieces and fails > 6, so the current Id stays 3.
        drive.next(); // A-4 has 5 pieces: the step goes back to the record it left
        QCOMPARE(w->currentRecordId, 3);
    }

    // Fifty measures alternate between 0 (odd i) and 1 (even i). The weight "abc" is not a number,
    // so it is read as 0, and Peso = 0 lists the 25 odd ones.
    void invalidNumberWarnsOncePerApplication()
    {
        Schema measures = shop();
        measures.table("Misure").title("Nome").field(FieldType::Real, "Peso");
        for (int i = 1; i <= 50; ++i)
            measures.row({QString("M%1").arg(i), i % 2 ? "0.000000" : "1.000000"});
        auto w = windowOn(measures);
        WindowDriver drive(w.get());
        drive.makeCurrent("Misure");
        FilterDriver filter(w.get());
        filter.open();
        filter.type("Peso", "abc");

        // The modal driver answers and records each message box, so the warning count can be
        // checked across several actions.
        ModalDriver boxes;
        boxes.press(QMessageBox::Ok);
        filter.ok();
        QCOMPARE(boxes.texts(), QStringList({"ERRORE: Valore numerico non valido"}));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        QCOMPARE(drive.rows().size(), 25); // read as 0
        // Stepping after Ok re-tests records against the page, and that raises no second warning,
        // as the count of 1 below confirms.
        drive.next();
        drive.previous();

        filter.open();
        filter.cancel(); // restores the row from the snapshot, silently
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(filter.row("Peso")->valueText(), QString("0.000000"));

        filter.open();
        filter.type("Peso", "abc");
        boxes.press(QMessageBox::Ok);
        filter.saveAs("Pesi");
        // The second box comes from the warning for "abc" during Save. The test expects exactly
        // one such warning.
        QCOMPARE(boxes.boxes().size(), 2); // "Salva Filtro" warns; the save itself does not
        QCOMPARE(PrivateConnection(dbPath).count("filters"), 3);
    }

    // The stored amounts as an import keeps them: each is compared as the editor reads it
    // typed in, and a text that is no number by that reading is 0.
    void storedNumbersAreReadAsTheEditorReadsThem_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QStringList>("listed");

        // Prices pass when above 4: Pane 40, Latte 7.90, Vino 12.50 and Olio 4.50. Uova 3.99
        // fails, and so does Sale, whose word "venti" reads as 0.
        QTest::newRow("money > 4") << "Prezzo" << "4" << ">" << QStringList({"Pane", "Latte", "Vino", "Olio"});
        QTest::newRow("money = an amount with a decimal comma") << "Prezzo" << "7,90" << "=" << QStringList({"Latte"});
        // Below 4: Sale reads as 0 and Uova is 3.99.
        QTest::newRow("money < 4: the word reads 0") << "Prezzo" << "4" << "<" << QStringList({"Sale", "Uova"});
        // The stored "1 234,5" reads as 1234.5 and is the only weight above 1000. The blank
        // weights of the other rows do not pass.
        QTest::newRow("real > 1000: blanks between the digits") << "Peso" << "1000" << ">" << QStringList({"Latte"});
    }

    void storedNumbersAreReadAsTheEditorReadsThem()
    {
        QFETCH(QString, label);
        QFETCH(QString, typed);
        QFETCH(QString, comparison);
        QFETCH(QStringList, listed);

        auto w = windowOn(Schema()
            .table("Spese").title("Voce").field(FieldType::Money, "Prezzo").field(FieldType::Real, "Peso")
                .row({"Pane", "40.000000", "1.000000"})
                .row({"Latte", "7,90", "1 234,5"})
                .row({"Vino", "12,50", "0,75"})
                .row({"Olio", "4,50", ""})
                .row({"Sale", "venti", ""})
                .row({"Uova", "3,99", ""})
            .table("Altro"));
        w->ui->pbSort->setChecked(false); // table order
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The window is shown at the size it opens with, so the layout the page gets here is the
        // default one.
        QCOMPARE(w->size(), QSize(907, 668));
        FilterDriver filter(w.get());
        filter.open();
        filter.type(label, typed);
        filter.compare(label, comparison);
        filter.ok();
        QCOMPARE(WindowDriver(w.get()).rows(), listed);
    }

    // From Bianchi, Id 2, following the link to Ordini filters on Nome = 2, which lists A-2 and
    // B-5. A-2, the first listed record, becomes current.
    void trovaListsTheOrdersOfOneClient()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        QCOMPARE(drive.rows(), QStringList({"Rossi", "Bianchi", "----", "Verdi"}));
        drive.selectRow(1);
        drive.findLinked("Ordini");

        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(drive.rows(), QStringList({"A-2", "B-5"}));
        QVERIFY(filter.isLit());
        QCOMPARE(filter.row("Nome")->condition(), QString("Equal"));
        QCOMPARE(filter.row("Nome")->andOr(), QString("Or"));
        QVERIFY(filter.row("Nome")->isActive());
        // Named after the calling table too, but without that choice: set, not switched on.
        QCOMPARE(filter.row("Sigla")->condition(), QString("Equal"));
        QVERIFY(!filter.row("Sigla")->isActive());
        QCOMPARE(filter.row("Pezzi")->condition(), QString("NoCondition"));
        QCOMPARE(w->currentRecordId, 2);

        // Going back returns to Clienti with Bianchi current again, hides the return button and
        // turns the lamp off.
        drive.goBack();
        QCOMPARE(w->currentTable, QString("Clienti"));
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.currentRowText(), QString("Bianchi"));
        QVERIFY(w->ui->pbReturn->isHidden());
        QVERIFY(filter.isDark());
    }

    // Rossi, Id 1, is current at start. Nome = 1 Or Sigla = 1 lists A-1 and order 3 through Nome,
    // and A-2 through Sigla.
    void trovaAlsoSetsRelationsNamedAfterTheCallingTable()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.findLinked("Ordini"); // from Rossi, who is also client 1 of ClientiVIP
        QVERIFY(filter.row("Sigla")->isActive());
        QCOMPARE(drive.rows(), QStringList({"A-1", "A-2", "----"}));
    }

    // Verdi, Id 4, has no orders, so the filter Nome = 4 lists nothing but is still switched on.
    void trovaWithNothingPointingBack()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.selectRow(3);
        QCOMPARE(w->currentRecordId, 4);
        drive.findLinked("Ordini");
        QCOMPARE(w->currentTable, QString("Ordini"));
        QVERIFY(drive.rows().isEmpty());
        QVERIFY(w->recordViewRows.isEmpty());
        QVERIFY(filter.row("Nome")->isActive());
        QVERIFY(filter.isLit());
        // As after making Ordini current: its first listed record is the current one.
        QCOMPARE(w->currentRecordId, 1);
        // `currentRow` 0 is the row index, even though the list is empty.
        QCOMPARE(w->currentRow, 0);
        drive.goBack();
        // Going back restores the calling record, Verdi, even though no record was listed in
        // Ordini.
        QCOMPARE(w->currentRecordId, 4);
        QCOMPARE(drive.currentRowText(), QString("Verdi"));
    }

    // Row 2 holds the untitled client, Id 3. Following its link applies no filter, so all five
    // orders show and the lamp stays dark.
    void trovaFromAnUntitledRecordListsEverything()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.selectRow(2);
        QCOMPARE(w->currentRecordId, 3); // the untitled client's row stands for it
        drive.findLinked("Ordini");
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(drive.rows().size(), 5);
        QVERIFY(!w->filtersActive());
        QVERIFY(filter.isDark());
    }

    // The long names test whether the labels wrap between words or must fit a single unbroken
    // word.
    void everyControlOfARowShowsAtTheDefaultSize_data()
    {
        QTest::addColumn<QString>("longName");
        QTest::addColumn<bool>("advanced");

        QTest::newRow("a long name of many words")
            << "Indirizzo_di_consegna_della_merce_al_cliente_principale" << false;
        QTest::newRow("a long name of one word") << "Codicefiscaledelclienteperlafatturazioneelettronica" << false;
        QTest::newRow("advanced mode: the Id and UserPath rows too") << "Indirizzo_di_consegna" << true;
    }

    // A row of every kind the page shows, one of them with a long name, in a window of the
    // size it opens with.
    void everyControlOfARowShowsAtTheDefaultSize()
    {
        QFETCH(QString, longName);
        QFETCH(bool, advanced);

        // Ordini here has one column of each kind: text, date, integer, real, money, yes/no, mail,
        // URL and relation, plus UserPath. The long supplier title tests whether the relation
        // choices fit.
        auto w = windowOn(Schema()
            .table("Fornitori").title("Ragione_sociale")
                .row({"Societa cooperativa agricola di produzione e trasformazione del latte"})
            .table("Ordini").title("Codice").text(longName).field(FieldType::Date, "Data")
                .field(FieldType::Integer, "Pezzi").field(FieldType::Real, "Peso").field(FieldType::Money, "Importo")
                .field(FieldType::Bool, "Pagato").field(FieldType::Mail, "Posta").field(FieldType::Url, "Sito")
                .relation("Fornitori", "Ragione_sociale").userPath()
                .row({"A-1", "", "10/05/2020", "3", "1.500000", "2.000000", "TRUE", "", "", 1, ""}));
        w->advancedMode = advanced;
        WindowDriver(w.get()).makeCurrent("Ordini");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(907, 668));

        FilterDriver filter(w.get());
        filter.open();
        // The plain page shows the title, the long-named text column, the seven typed columns and
        // the relation, which makes 10. Advanced mode adds Id and UserPath, which makes 12.
        QCOMPARE(filter.pageLabels().size(), advanced ? 12 : 10);
        // Every control of every row must lie inside the visible page at this window size, so the
        // expected list of hidden controls is empty.
        QCOMPARE(filter.controlsOutOfView(), QStringList());
    }
};

BREVANT_TEST_MAIN(TestFilterPage)
#include "tst_filterpage.moc"
