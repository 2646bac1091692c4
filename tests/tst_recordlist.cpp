#include "datastore/dbaccess.h"
#include "support/modaldriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QListWidget>

namespace {

const QString clients = QStringLiteral(
    "CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NSTRINGFORMAT_Citta\" text)");

QStringList clientRows(const QStringList &names)
{
    QStringList statements = {clients};
    for (int i = 0; i < names.size(); ++i)
        statements << QStringLiteral("INSERT INTO \"Clienti\" VALUES (%1, '%2', 'Roma')").arg(i + 1).arg(names.at(i));
    return statements;
}

} // namespace

class TestRecordList : public WindowTestCase
{
    Q_OBJECT

private:
    // A window on Clienti (plus an empty second table, so the list is filled at start).
    std::unique_ptr<Brevant> windowWith(const QStringList &names, bool sorted = true)
    {
        QStringList statements = clientRows(names);
        statements << "CREATE TABLE \"Vuota\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_T\" text)";
        buildDatabase(dbPath, statements);
        auto window = startWindow(dbPath);
        if (!sorted)
            window->ui->pbSort->setChecked(false);
        return window;
    }

    static QListWidget *list(Brevant *window) { return window->ui->userListWidget; }

private slots:
    void rowsMapAndCount()
    {
        auto w = windowWith({"Rossi", "", "Bianchi", "Rossi", "verdi"}, false);
        QCOMPARE(rowTexts(list(w.get())), QStringList({"Rossi", "----", "Bianchi", "Rossi", "verdi"}));
        QCOMPARE(w->ui->pbSort->text(), QString("1-N"));
        QCOMPARE(w->ui->lbToolbar->text(), QString("5 Records"));
        QMap<QString, int> expected{{"Bianchi", 3}, {"Rossi", 4}, {"verdi", 5}};
        QCOMPARE(w->recordIdByTitle, expected);

        w->ui->pbSort->setChecked(true);
        QCOMPARE(w->ui->pbSort->text(), QString("A-Z"));
        QCOMPARE(rowTexts(list(w.get())), QStringList({"----", "Bianchi", "Rossi", "Rossi", "verdi"}));
    }

    void sortedOrderIsTheListWidgetsOwn()
    {
        const QStringList names = {"zeta", "Zeta", "école", "Ecole", "10", "9", "a b", "a-b", "ab", "_x", "Ørsted", "ñandu"};
        auto w = windowWith(names);
        QListWidget reference;
        for (const QString &name : names)
            reference.addItem(name);
        reference.sortItems();
        QCOMPARE(rowTexts(list(w.get())), rowTexts(&reference));
    }

    void emptyTable()
    {
        auto w = windowWith({});
        QCOMPARE(list(w.get())->count(), 0);
        QCOMPARE(w->ui->lbToolbar->text(), QString("0 Records"));
        QCOMPARE(w->ui->lbViewInfo->text(), QString("----"));
    }

    void emptyTitleRowStandsForIdZero()
    {
        auto w = windowWith({"Rossi", ""}, false);
        list(w.get())->setCurrentRow(1);
        QCOMPARE(w->currentRecordId, 0);
        QCOMPARE(w->recordIdByTitle.value("----", -1), 0);
        QCOMPARE(w->titleOfId(0), QString("----"));
    }

    void relationTitlesFollowTheRelatedRecord()
    {
        buildDatabase(dbPath, clientRows({"Rossi", "Bianchi"}) + QStringList{
            "CREATE TABLE \"Ordini\" (\"RINTEGERFORMAT_Id\" integer primary key, "
            "\"XClienti_XDTX_RSTRINGFORMAT_Nome_XMLTYX_2\" Integer)",
            "INSERT INTO \"Ordini\" VALUES (1, 2)", "INSERT INTO \"Ordini\" VALUES (2, 9)",
            "INSERT INTO \"Ordini\" VALUES (3, 1)"});
        auto w = startWindow(dbPath);
        w->ui->pbSort->setChecked(false);
        w->fillRecordList("Ordini");
        QCOMPARE(rowTexts(list(w.get())), QStringList({"Bianchi", "----", "Rossi"}));
        QMap<QString, int> expected{{"", 2}, {"Bianchi", 1}, {"Rossi", 3}};
        QCOMPARE(w->recordIdByTitle, expected);
    }

    void searchSelectsHitsWithoutWrapping()
    {
        auto w = windowWith({"Rossi", "Bianchi", "ROSSINI", "Grossi", "Verdi"}, false);
        callSlot(w.get(), "userSearch", QString("ro"));
        QCOMPARE(list(w.get())->currentRow(), 0);
        list(w.get())->setCurrentRow(4);
        callSlot(w.get(), "userSearch", QString("ro"));
        QCOMPARE(list(w.get())->currentRow(), 4);

        callSlot(w.get(), "userSearch", QString("ros"));
        QCOMPARE(list(w.get())->currentRow(), 0);
        QCOMPARE(w->searchHits.size(), 3);
        QCOMPARE(w->currentRecordId, 1);
        callSlot(w.get(), "userSearchPrev");
        QCOMPARE(list(w.get())->currentRow(), 0);
        callSlot(w.get(), "userSearchNext");
        callSlot(w.get(), "userSearchNext");
        QCOMPARE(list(w.get())->currentRow(), 3);
        QCOMPARE(w->currentRecordId, 4);
        callSlot(w.get(), "userSearchNext");
        QCOMPARE(list(w.get())->currentRow(), 3);

        // No hit: the earlier hits are dropped and the selection stays.
        callSlot(w.get(), "userSearch", QString("xyz"));
        QVERIFY(w->searchHits.isEmpty());
        QCOMPARE(list(w.get())->currentRow(), 3);

        // A refill drops the hits too.
        callSlot(w.get(), "userSearch", QString("ros"));
        w->fillRecordList("Clienti");
        QVERIFY(w->searchHits.isEmpty());
        callSlot(w.get(), "userSearchNext");
    }

    void nextAndPreviousStopAtTheEnds()
    {
        auto w = windowWith({"Anna", "Bruno", "Carla"}, false);
        QCOMPARE(w->currentRecordId, 1);
        callSlot(w.get(), "prevRecord");
        QCOMPARE(w->currentRecordId, 1);
        callSlot(w.get(), "nextRecord");
        callSlot(w.get(), "nextRecord");
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(w->currentRow, 2);
        QCOMPARE(list(w.get())->currentRow(), 2);
        callSlot(w.get(), "nextRecord");
        QCOMPARE(w->currentRecordId, 3);
        callSlot(w.get(), "prevRecord");
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Bruno"));
    }

    void sameTitleTwiceShowsTheLaterRecord()
    {
        auto w = windowWith({"Anna", "Anna", "Carla"}, false);
        QCOMPARE(w->currentRecordId, 2);
        callSlot(w.get(), "nextRecord"); // row 1 carries the same text: back to row 0
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(list(w.get())->currentRow(), 0);
    }

    void recordWithoutRowSelectsRowZero()
    {
        auto w = windowWith({"Anna", "Bruno"}, false);
        list(w.get())->setCurrentRow(1);
        callSlot(w.get(), "vwRecord", 77);
        QCOMPARE(list(w.get())->currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
    }

    void sortKeepsThePositionNotTheRecord()
    {
        auto w = windowWith({"Carla", "Anna", "Bruno"}, false);
        callSlot(w.get(), "nextRecord");
        QCOMPARE(w->currentRow, 1);
        w->ui->pbSort->setChecked(true);
        QCOMPARE(list(w.get())->currentRow(), 1);
        QCOMPARE(list(w.get())->currentItem()->text(), QString("Bruno"));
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
        QCOMPARE(list(w.get())->count(), 1);
    }
};

BREVANT_TEST_MAIN(TestRecordList)
#include "tst_recordlist.moc"
