#include "datastore/dbaccess.h"
#include "support/modaldriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QListWidget>

namespace {

const QStringList shop = {
    "CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"XOrdini_XDTX_RSTRINGFORMAT_Codice\" Integer, \"NLONGSTRINGFORMAT_UserPath\")",
    "CREATE TABLE \"Ordini\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Codice\" text, "
    "\"XProdotti_XDTX_RSTRINGFORMAT_Nome\" Integer, \"NSUBTABLEFORMAT_Righe\" text, \"NLONGSTRINGFORMAT_UserPath\")",
    "CREATE TABLE \"Prodotti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NREALFORMAT_Prezzo\" text, \"NLONGSTRINGFORMAT_UserPath\")",
    "CREATE TABLE \"Vuoti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_Nota\" text)",
    "INSERT INTO \"Clienti\" VALUES (1, 'Rossi', 2, '')",
    "INSERT INTO \"Clienti\" VALUES (2, 'Bianchi', 1, '')",
    "INSERT INTO \"Ordini\" VALUES (1, 'A-1', 1, '', '')",
    "INSERT INTO \"Ordini\" VALUES (2, 'A-2', 2, '', '')",
    "INSERT INTO \"Prodotti\" VALUES (1, 'Vite', '0.100000', '')",
    "INSERT INTO \"Prodotti\" VALUES (2, 'Dado', '0.200000', '')",
    "INSERT INTO \"Vuoti\" VALUES (1, '')",
    "INSERT INTO \"Vuoti\" VALUES (2, '')",
};

} // namespace

class TestNavigation : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> window()
    {
        buildDatabase(dbPath, shop);
        auto w = startWindow(dbPath);
        w->ui->pbSort->setChecked(false);
        return w;
    }

private slots:
    void changeTableShowsTheFirstRecord()
    {
        auto w = window();
        callSlot(w.get(), "changeTable", QString("Prodotti"));
        QCOMPARE(w->currentTable, QString("Prodotti"));
        QCOMPARE(w->ui->lbListName->text(), QString("Prodotti"));
        QVERIFY(!w->ui->lbListIcon->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(w->ui->userListWidget->currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->currentRow, 0);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Vite"));
    }

    void threeMovesAndOneReturn()
    {
        auto w = window();
        QVERIFY(w->ui->pbReturn->isHidden());
        callSlot(w.get(), "goToRequest", QString("Ordini"), 2);
        QVERIFY(!w->ui->pbReturn->isHidden());
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(w->ui->userListWidget->currentItem()->text(), QString("A-2"));
        QCOMPARE(w->previousTable, QString("Clienti"));

        callSlot(w.get(), "goToRequest", QString("Prodotti"), 2);
        QCOMPARE(w->currentTable, QString("Prodotti"));
        QCOMPARE(w->currentRecordId, 2);

        callSlot(w.get(), "goBack");
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(w->ui->userListWidget->currentItem()->text(), QString("A-2"));
        QVERIFY(w->ui->pbReturn->isHidden());
        QCOMPARE(w->previousTable, QString("Ordini")); // one step only: Clienti is out of reach
    }

    void missingRelatedRecordLeavesRowZero()
    {
        auto w = window();
        callSlot(w.get(), "goToRequest", QString("Prodotti"), 99);
        QCOMPARE(w->ui->userListWidget->currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
    }

    void firstOpeningCreatesTheSubTable()
    {
        auto w = window();
        const QString subTable = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        callSlot(w.get(), "changeTable", QString("Ordini"));
        callSlot(w.get(), "goToSubTableRequest", subTable);
        QVERIFY(tablesOf(dbPath).contains(subTable));
        QCOMPARE(w->currentTable, subTable);
        QCOMPARE(w->ui->lbListName->text(), QString("#Ordini->A-1->Righe"));
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QVERIFY(!w->ui->pbReturn->isHidden());
        QVERIFY(!w->tableNames.contains(subTable));

        buildDatabase(dbPath, {QString("INSERT INTO \"%1\" VALUES (4)").arg(subTable),
                               QString("INSERT INTO \"%1\" VALUES (7)").arg(subTable)});
        callSlot(w.get(), "goBack");
        ModalDriver driver; // opening it again creates nothing and says nothing
        callSlot(w.get(), "goToSubTableRequest", subTable);
        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("2 Records"));
    }

    void subTableOpensInReadOnlyMode()
    {
        auto w = window();
        w->setReadOnly(true);
        callSlot(w.get(), "goToSubTableRequest", QString("HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-2"));
        QVERIFY(tablesOf(dbPath).contains("HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-2"));
    }

    void subTableOfAHiddenTableOpens()
    {
        buildDatabase(dbPath, {"CREATE TABLE \"HIDDENTABLE_Archivio\" (\"RINTEGERFORMAT_Id\" integer primary key, "
                               "\"RSTRINGFORMAT_Nome\" text, \"NSUBTABLEFORMAT_Righe\" text)"});
        auto w = window();
        const QString subTable = "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Uno";
        ModalDriver driver;
        callSlot(w.get(), "goToSubTableRequest", subTable);
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(tablesOf(dbPath).contains(subTable));
    }

    void tableWithOnlyEmptyTitlesIsShownEmpty()
    {
        auto w = window();
        callSlot(w.get(), "changeTable", QString("Vuoti"));
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QVERIFY(w->recordViewRows.isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("2 Records"));
    }
};

BREVANT_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
