#include "mainwindow/progressbarform.h"
#include "support/editordriver.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Clienti with one record per name, in this order, all in Roma.
Schema clientRows(const QStringList &names)
{
    Schema schema;
    schema.table("Clienti").title("Nome").text("Citta");
    for (const QString &name : names)
        schema.row({name, "Roma"});
    return schema;
}

} // namespace

class TestRecordList : public WindowTestCase
{
    Q_OBJECT

private:
    // A window on Clienti (plus an empty second table, so the list is filled at start).
    std::unique_ptr<Brevant> windowWith(const QStringList &names, bool sorted = true)
    {
        buildDatabase(dbPath, clientRows(names).table("Vuota").title("T"));
        auto window = startWindow(dbPath);
        if (!sorted)
            WindowDriver(window.get()).sortByTitle(false);
        return window;
    }

private slots:
    void rowsMapAndCount()
    {
        auto w = windowWith({"Rossi", "", "Bianchi", "Rossi", "verdi"}, false);
        WindowDriver drive(w.get());
        QCOMPARE(drive.rows(), QStringList({"Rossi", "----", "Bianchi", "Rossi", "verdi"}));
        QCOMPARE(w->ui->pbSort->text(), QString("1-N"));
        QCOMPARE(w->ui->lbToolbar->text(), QString("5 Records"));
        QMap<QString, int> expected{{"Bianchi", 3}, {"Rossi", 4}, {"verdi", 5}};
        QCOMPARE(w->recordIdByTitle, expected);

        drive.sortByTitle(true);
        QCOMPARE(w->ui->pbSort->text(), QString("A-Z"));
        QCOMPARE(drive.rows(), QStringList({"----", "Bianchi", "Rossi", "Rossi", "verdi"}));
    }

    // The rows go into the list in one go; the view shows each of them where the user
    // looks for it, and a click on one shows its record.
    void viewShowsTheRowsItWasGiven()
    {
        auto w = windowWith({"Rossi", "Bianchi", "Verdi"}, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QListWidget *list = w->ui->userListWidget;
        QCOMPARE(list->model()->rowCount(), 3);
        for (int row = 0; row < list->count(); ++row) {
            const QRect place = list->visualItemRect(list->item(row));
            QVERIFY(place.isValid());
            QCOMPARE(list->itemAt(place.center()), list->item(row));
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Verdi"));

        WindowDriver(w.get()).makeCurrent("Vuota");
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(!list->currentItem());
    }

    // Each step of the bar repaints it: a short list moves it only where the fill starts,
    // a long one every few thousand rows read.
    void progressStepsFollowTheRowsRead_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("shown");

        QTest::newRow("a few rows") << 50 << QList<int>{0};
        QTest::newRow("one step's rows") << 8192 << QList<int>{0};
        QTest::newRow("one more") << 8193 << QList<int>{0, 99};
        QTest::newRow("three steps") << 25000 << QList<int>{0, 32, 65, 98};
    }

    void progressStepsFollowTheRowsRead()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, shown);
        const QString insert = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO \"Clienti\" SELECT i, 'Cliente ' || i, 'Roma' FROM n").arg(rows);
        buildDatabase(dbPath, QStringList(clientRows({}).table("Vuota").title("T")) << insert);
        auto w = startWindow(dbPath);
        QCOMPARE(w->ui->userListWidget->count(), rows);

        w->progressDialog->setValue(40);
        QSignalSpy values(w->progressDialog->findChild<QProgressBar *>("progressBar"), &QProgressBar::valueChanged);
        w->fillRecordList("Clienti");
        QList<int> seen;
        for (const QList<QVariant> &value : qAsConst(values))
            seen << value.first().toInt();
        QCOMPARE(seen, shown);
        QVERIFY(w->progressDialog->isHidden());
    }

    void sortedOrderIsTheListWidgetsOwn()
    {
        const QStringList names = {"zeta", "Zeta", "école", "Ecole", "10", "9", "a b", "a-b", "ab", "_x", "Ørsted", "ñandu"};
        auto w = windowWith(names);
        QListWidget reference;
        for (const QString &name : names)
            reference.addItem(name);
        reference.sortItems();
        QCOMPARE(WindowDriver(w.get()).rows(), rowTexts(&reference));
    }

    void emptyTable()
    {
        auto w = windowWith({});
        QVERIFY(WindowDriver(w.get()).rows().isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("0 Records"));
        QCOMPARE(w->ui->lbViewInfo->text(), QString("----"));
    }

    // A "----" row stands for its own record like any other row; the title map, which has
    // no entry for it, is left as the fill made it.
    void emptyTitleRowStandsForItsRecord()
    {
        auto w = windowWith({"Rossi", ""}, false);
        WindowDriver drive(w.get());
        drive.selectRow(1);
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(w->viewedRecordId, std::optional<int>(2));
        QCOMPARE(drive.shownText("Citta"), QString("Roma"));
        QCOMPARE(w->ui->lbViewInfo->text(), QString("----"));
        QCOMPARE(w->recordIdByTitle, (QMap<QString, int>{{"Rossi", 1}}));
    }

    // A record saved with an empty optional title is listed as "----", and can be shown,
    // edited and deleted once the list has been filled again: after its table is made
    // current anew, and after the database is opened again, alone in its table or not.
    // A second empty title is refused as any title already present is.
    void emptyTitleRecordIsListedShownEditedAndDeleted_data()
    {
        QTest::addColumn<QStringList>("others"); // titled records of the table
        QTest::addColumn<bool>("reopen");        // else the table is made current again

        QTest::newRow("the only record, after a table switch") << QStringList() << false;
        QTest::newRow("the only record, after reopening the database") << QStringList() << true;
        QTest::newRow("beside titled records, after a table switch") << QStringList({"Bianchi", "Rossi"}) << false;
        QTest::newRow("beside titled records, after reopening the database")
            << QStringList({"Bianchi", "Rossi"}) << true;
    }

    void emptyTitleRecordIsListedShownEditedAndDeleted()
    {
        QFETCH(QStringList, others);
        QFETCH(bool, reopen);
        Schema schema;
        schema.table("Note").text("Titolo").text("Testo").userPath();
        for (const QString &title : qAsConst(others))
            schema.row({title, "altro", ""});
        buildDatabase(dbPath, schema.table("Altra").title("Nome"));
        const QString text = ColumnName::field(FieldType::String, "Testo").toString();
        const int id = others.size() + 1;
        const auto start = [this] {
            auto window = startWindow(dbPath);
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                QTest::qFail("the window is not shown", __FILE__, __LINE__);
            return window;
        };

        auto w = start();
        QCOMPARE(w->size(), QSize(907, 668));
        QCOMPARE(w->currentTable, QString("Note"));
        {
            EditorDriver editor(w.get());
            editor.add();
            editor.type("Testo", "prima");
            editor.save();
            QVERIFY(!editor.isOpen());
        }
        if (reopen) {
            w.reset();
            w = start();
        } else {
            WindowDriver(w.get()).makeCurrent("Altra");
            WindowDriver(w.get()).makeCurrent("Note");
        }
        WindowDriver drive(w.get());
        EditorDriver editor(w.get());

        // Listed and shown.
        const QStringList rows = drive.rows();
        QCOMPARE(rows.size(), others.size() + 1);
        QCOMPARE(rows.count("----"), 1);
        QCOMPARE(w->ui->lbToolbar->text(), QString("%1 Records").arg(rows.size()));
        drive.selectRow(int(rows.indexOf("----")));
        QCOMPARE(w->currentRecordId, id);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("----"));
        QCOMPARE(drive.shownLabels(), QStringList({"Testo"}));
        QCOMPARE(drive.shownText("Testo"), QString("prima"));

        // Edited.
        editor.edit();
        QVERIFY(editor.isOpen());
        QCOMPARE(editor.heading(), QString("Modifica"));
        QCOMPARE(editor.row("Testo")->valueText(), QString("prima"));
        editor.type("Testo", "seconda");
        editor.save();
        QVERIFY(!editor.isOpen());
        QCOMPARE(readColumn(dbPath, "Note", text).last(), QVariant("seconda"));
        QCOMPARE(w->currentRecordId, id);
        QCOMPARE(drive.currentRowText(), QString("----"));
        QCOMPARE(drive.shownText("Testo"), QString("seconda"));

        // A second empty title is refused, with the first one in view.
        ModalDriver boxes;
        boxes.press(QMessageBox::Ok);
        editor.add();
        editor.type("Testo", "terza");
        editor.save();
        QCOMPARE(boxes.texts(), QStringList({"ERRORE: L'identificativo '' esiste già nella tabella Note.\n"}));
        editor.cancel();
        QCOMPARE(drive.rows(), rows);
        QCOMPARE(readColumn(dbPath, "Note", text).size(), rows.size());

        // Deleted.
        drive.selectRow(int(rows.indexOf("----"))); // the refill selected nothing
        QCOMPARE(w->currentRecordId, id);
        boxes.press(QMessageBox::Yes);
        editor.remove();
        QCOMPARE(boxes.texts().last(), QString("Eliminare questo elemento?"));
        QCOMPARE(drive.rows(), others);
        QCOMPARE(readColumn(dbPath, "Note", SchemaNames::idColumn).size(), others.size());
        QCOMPARE(w->ui->lbToolbar->text(), QString("%1 Records").arg(others.size()));
        QCOMPARE(w->recordViewRows.isEmpty(), others.isEmpty());
    }

    void relationTitlesFollowTheRelatedRecord()
    {
        buildDatabase(dbPath, clientRows({"Rossi", "Bianchi"})
                                  .table("Ordini").relation("Clienti", "Nome").repeated(2)
                                  .row({2}).row({9}).row({1}));
        auto w = startWindow(dbPath);
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        w->fillRecordList("Ordini");
        QCOMPARE(drive.rows(), QStringList({"Bianchi", "----", "Rossi"}));
        QMap<QString, int> expected{{"", 2}, {"Bianchi", 1}, {"Rossi", 3}};
        QCOMPARE(w->recordIdByTitle, expected);
    }

    // A fill lets pending events run; a fill that one of them asks for waits for the
    // running one and runs once after it, never inside it (6 rows for 3).
    void fillAskedForDuringAFillRunsOnceAfterIt_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the same table again") << "fill" << "Clienti" << QStringList({"Bianchi", "Rossi", "Verdi"});
        QTest::newRow("another table made current") << "changeTable" << "Ordini" << QStringList({"A-1"});
        QTest::newRow("the order switched") << "sort" << "Clienti" << QStringList({"Rossi", "Bianchi", "Verdi"});
    }

    void fillAskedForDuringAFillRunsOnceAfterIt()
    {
        QFETCH(QString, asked);
        QFETCH(QString, table);
        QFETCH(QStringList, rows);
        buildDatabase(dbPath, clientRows({"Rossi", "Bianchi", "Verdi"}).table("Ordini").title("Codice").row({"A-1"}));
        auto w = startWindow(dbPath);
        int asks = 0;
        // Due at the first events the fill lets run.
        QTimer::singleShot(0, w.get(), [&] {
            ++asks;
            if (asked == "fill")
                w->fillRecordList("Clienti");
            else if (asked == "changeTable")
                callSlot(w.get(), "changeTable", QString("Ordini"));
            else
                w->ui->pbSort->click();
        });
        w->fillRecordList("Clienti");
        QCOMPARE(asks, 1);
        QCOMPARE(w->currentTable, table);
        QCOMPARE(WindowDriver(w.get()).rows(), rows);
        QCOMPARE(w->ui->lbToolbar->text(), QString("%1 Records").arg(rows.size()));
        QCOMPARE(w->recordIdByTitle.size(), rows.size());
    }

    // The window knows records by int Ids: a row whose Id an int cannot hold (from a
    // database made elsewhere) is not listed, so nothing can act on it and miss.
    void rowsPastTheIntIdsAreNotOffered()
    {
        buildDatabase(dbPath, Schema().table("Clienti").title("Nome")
                                  .row(1, {"Rossi"})
                                  .row(-1294967296, {"Negativo"})
                                  .table("Ordini").title("Codice"));
        buildDatabase(dbPath, {"INSERT INTO Clienti VALUES (2147483647, 'Massimo')",
                               "INSERT INTO Clienti VALUES (3000000000, 'Oltre')"});
        auto w = startWindow(dbPath);
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        QCOMPARE(drive.rows(), QStringList({"Negativo", "Rossi", "Massimo"}));
        QCOMPARE(w->ui->lbToolbar->text(), QString("3 Records"));
        QMap<QString, int> expected{{"Negativo", -1294967296}, {"Rossi", 1}, {"Massimo", 2147483647}};
        QCOMPARE(w->recordIdByTitle, expected);
        drive.selectRow(2);
        QCOMPARE(w->currentRecordId, 2147483647);
        QCOMPARE(drive.shownText("Nome"), QString("Massimo"));
        drive.selectRow(0);
        QCOMPARE(drive.shownText("Nome"), QString("Negativo"));

        // No Id is left for a new record: the editor does not open, and nothing is added.
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        w->ui->pbNewUser->click();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n"
                                              "L'Id più alto della tabella è 3000000000: il massimo consentito è "
                                              "2147483647."}));
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id").size(), 4);
    }

    // Each row stands for its own record, whatever the titles: selecting a row shows that
    // record, every record has its row, and showing a record selects that row. The search
    // finds the rows that contain a text. Repeated and empty titles are where a look-up by
    // text would lose records.
    void eachRowStandsForItsOwnRecord_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("firstId");
        QTest::addColumn<bool>("sorted");
        const QStringList repeated{"Rossi", "", "Bianchi", "Rossi", "----", "rossi", "", "Bianchi", "Verdi"};
        QTest::newRow("repeated and empty titles, table order") << repeated << 1 << false;
        QTest::newRow("repeated and empty titles, sorted") << repeated << 1 << true;
        QTest::newRow("a title that sorts first, sorted") << QStringList({"b", "A", "a", "B", "a"}) << 1 << true;
        QTest::newRow("only empty titles") << QStringList({"", ""}) << 1 << false;
        QTest::newRow("a record with Id 0") << QStringList({"Zeta", ""}) << 0 << false;
        QTest::newRow("Ids far apart") << QStringList({"", "Rossi", ""}) << 1000000000 << true;
    }

    void eachRowStandsForItsOwnRecord()
    {
        QFETCH(QStringList, names);
        QFETCH(int, firstId);
        QFETCH(bool, sorted);
        Schema schema;
        schema.table("Clienti").title("Nome");
        QList<int> ids;
        for (int i = 0; i < names.size(); ++i) {
            // Far apart: each Id a hundred million after the one before.
            const int id = firstId >= 1000000000 ? firstId - i * 100000000 : firstId + i;
            schema.row(id, {names.at(i)});
            ids << id;
        }
        buildDatabase(dbPath, schema.table("Vuota").title("T"));
        auto w = startWindow(dbPath);
        WindowDriver(w.get()).sortByTitle(sorted);
        WindowDriver drive(w.get());
        const QStringList rows = drive.rows();
        QCOMPARE(rows.size(), names.size());

        QMap<int, int> rowOfId;
        for (int row = rows.size() - 1; row >= 0; --row) {
            drive.selectRow(row);
            const int id = w->currentRecordId;
            QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));
            const QString title = names.at(ids.indexOf(id));
            QCOMPARE(rows.at(row), title.isEmpty() ? QString("----") : title);
            QCOMPARE(w->viewedRecordId, std::optional<int>(id));
            QVERIFY2(!rowOfId.contains(id), "two rows show the same record");
            rowOfId.insert(id, row);
        }
        QCOMPARE(rowOfId.size(), ids.size());

        for (const int id : qAsConst(ids)) {
            const int row = rowOfId.value(id);
            drive.selectRow(row == 0 ? 1 : 0); // so that the view must move
            callSlot(w.get(), "vwRecord", id);
            QCOMPARE(drive.currentRow(), row);
            QCOMPARE(w->currentRecordId, id);
        }
        for (const QString &needle : {QString("ros"), QString("ROS"), QString("---"), QString("anc")}) {
            drive.search(needle);
            QList<int> expected;
            for (int row = 0; row < rows.size(); ++row) {
                if (rows.at(row).contains(needle, Qt::CaseInsensitive))
                    expected << row;
            }
            QList<int> found;
            for (QListWidgetItem *hit : qAsConst(w->searchHits))
                found << w->ui->userListWidget->row(hit);
            QCOMPARE(found, expected);
        }
    }

    void searchSelectsHitsWithoutWrapping()
    {
        auto w = windowWith({"Rossi", "Bianchi", "ROSSINI", "Grossi", "Verdi"}, false);
        WindowDriver drive(w.get());
        drive.search("ro");
        QCOMPARE(drive.currentRow(), 0);
        drive.selectRow(4);
        drive.search("ro");
        QCOMPARE(drive.currentRow(), 4);

        drive.search("ros");
        QCOMPARE(drive.currentRow(), 0);
        QCOMPARE(w->searchHits.size(), 3);
        QCOMPARE(w->currentRecordId, 1);
        drive.searchPrevious();
        QCOMPARE(drive.currentRow(), 0);
        drive.searchNext();
        drive.searchNext();
        QCOMPARE(drive.currentRow(), 3);
        QCOMPARE(w->currentRecordId, 4);
        drive.searchNext();
        QCOMPARE(drive.currentRow(), 3);

        // No hit: the earlier hits are dropped and the selection stays.
        drive.search("xyz");
        QVERIFY(w->searchHits.isEmpty());
        QCOMPARE(drive.currentRow(), 3);

        // A refill drops the hits too.
        drive.search("ros");
        w->fillRecordList("Clienti");
        QVERIFY(w->searchHits.isEmpty());
        drive.searchNext();
    }

    void nextAndPreviousStopAtTheEnds()
    {
        auto w = windowWith({"Anna", "Bruno", "Carla"}, false);
        WindowDriver drive(w.get());
        QCOMPARE(w->currentRecordId, 1);
        drive.previous();
        QCOMPARE(w->currentRecordId, 1);
        drive.next();
        drive.next();
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(w->currentRow, 2);
        QCOMPARE(drive.currentRow(), 2);
        drive.next();
        QCOMPARE(w->currentRecordId, 3);
        drive.previous();
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Bruno"));
    }

    // Two rows with the same text each show their own record, and Next and Previous step
    // through both; the title map keeps the later one, as it always has.
    void sameTitleTwiceEachRowShowsItsOwnRecord()
    {
        auto w = windowWith({"Anna", "Anna", "Carla"}, false);
        WindowDriver drive(w.get());
        QCOMPARE(w->currentRecordId, 1);
        drive.next();
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.currentRow(), 1);
        drive.next();
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(drive.currentRow(), 2);
        drive.previous();
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.currentRow(), 1);
        drive.selectRow(0);
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->recordIdByTitle.value("Anna"), 2);
    }

    void recordWithoutRowSelectsRowZero()
    {
        auto w = windowWith({"Anna", "Bruno"}, false);
        WindowDriver drive(w.get());
        drive.selectRow(1);
        callSlot(w.get(), "vwRecord", 77);
        QCOMPARE(drive.currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
    }

    void sortKeepsThePositionNotTheRecord()
    {
        auto w = windowWith({"Carla", "Anna", "Bruno"}, false);
        WindowDriver drive(w.get());
        drive.next();
        QCOMPARE(w->currentRow, 1);
        drive.sortByTitle(true);
        QCOMPARE(drive.currentRow(), 1);
        QCOMPARE(drive.currentRowText(), QString("Bruno"));
        QCOMPARE(w->currentRecordId, 3);
    }

    void noCurrentTableIsReported()
    {
        auto w = windowWith({"Anna"});
        w->currentTable.clear();
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        w->fillRecordList(QString());
        QCOMPARE(driver.texts(), QStringList({"Nessuna Tabella Caricata!"}));
        QCOMPARE(WindowDriver(w.get()).rows().size(), 1);
    }
};

BREVANT_TEST_MAIN(TestRecordList)
#include "tst_recordlist.moc"
