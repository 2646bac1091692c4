#include "datastore/dbaccess.h"
#include "records/outputdataform.h"
#include "support/testmain.h"
#include "support/urlrecorder.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

const QStringList people = {
    "CREATE TABLE \"Citta\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NSTRINGFORMAT_Prov\" text, \"NLONGSTRINGFORMAT_UserPath\")",
    "CREATE TABLE \"Paesi\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NLONGSTRINGFORMAT_UserPath\")",
    "CREATE TABLE \"Persone\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NDATEFORMAT_Data_di_nascita\" text, \"NMONEYFORMAT_Saldo\" text, \"NBOOLFORMAT_Attivo\" text, "
    "\"NMAILFORMAT_Posta\" text, \"NURLFORMAT_Sito\" text, \"XCitta_XDTX_RSTRINGFORMAT_Nome\" Integer, "
    "\"XPaesi_XDTX_RSTRINGFORMAT_Nome\" Integer, \"NLINKFORMAT_Ordini\" text, \"NSUBTABLEFORMAT_Note\" text, "
    "\"NSTRINGFORMAT_Id\" text, \"NSTRINGFORMAT_Vuoto\" text, \"NLONGSTRINGFORMAT_UserPath\")",
    "INSERT INTO \"Citta\" VALUES (1, 'Roma', 'RM', '')",
    "INSERT INTO \"Paesi\" VALUES (1, 'Italia', '')",
    "INSERT INTO \"Persone\" VALUES (1, 'Rossi', '01/02/1990', '3.500000', 'TRUE', 'rossi@example.it', "
    "'www.example.it', 1, 1, '', '', 'interno', '', 'TABLES_DOC/Persone_Rossi')",
    "INSERT INTO \"Persone\" VALUES (2, 'Bianchi', '', '', '', '', '', 7, 0, 'Fatture', 0, '', '', '')",
};

QStringList shownLabels(Brevant *window)
{
    QStringList labels;
    for (int i = 0; i < window->ui->datiLayout->count(); ++i)
        if (QWidget *row = window->ui->datiLayout->itemAt(i)->widget())
            labels << row->findChild<QLabel *>("lbTitle")->text();
    return labels;
}

outputDataForm *shownRow(Brevant *window, const QString &label)
{
    for (int i = 0; i < window->ui->datiLayout->count(); ++i)
        if (auto *row = qobject_cast<outputDataForm *>(window->ui->datiLayout->itemAt(i)->widget()))
            if (row->findChild<QLabel *>("lbTitle")->text() == label)
                return row;
    return nullptr;
}

} // namespace

class TestRecordView : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> windowOnPeople()
    {
        buildDatabase(dbPath, people);
        auto w = startWindow(dbPath);
        w->ui->pbSort->setChecked(false);
        callSlot(w.get(), "changeTable", QString("Persone"));
        return w;
    }

private slots:
    void shownRowsFollowValuesAndMode()
    {
        auto w = windowOnPeople();
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->fieldCount, 14);
        QCOMPARE(w->recordViewRows.size(), 14);
        QCOMPARE(shownLabels(w.get()), QStringList({"Nome", "Data di nascita", "Saldo", "Attivo", "Posta", "Sito",
                                                    "Nome", "Nome", "Ordini", "Note"}));
        w->advancedMode = true;
        callSlot(w.get(), "vwRecord", 1);
        QCOMPARE(shownLabels(w.get()), QStringList({"Id", "Nome", "Data di nascita", "Saldo", "Attivo", "Posta",
                                                    "Sito", "Nome", "Nome", "Ordini", "Note", "Id", "UserPath"}));
    }

    void relationRowShowsTheRelatedValue()
    {
        auto w = windowOnPeople();
        const QList<QWidget *> rows = {w->ui->datiLayout->itemAt(6)->widget(), w->ui->datiLayout->itemAt(7)->widget()};
        QCOMPARE(rows.at(0)->findChild<QLineEdit *>("leData")->text(), QString("Roma"));
        QVERIFY(!rows.at(0)->findChild<QPushButton *>("pbXView")->isHidden()); // Citta has four columns
        QCOMPARE(rows.at(1)->findChild<QLineEdit *>("leData")->text(), QString("Italia"));
        QVERIFY(rows.at(1)->findChild<QPushButton *>("pbXView")->isHidden()); // Paesi has three

        QSignalSpy spy(qobject_cast<outputDataForm *>(rows.at(0)), &outputDataForm::goToList);
        rows.at(0)->findChild<QPushButton *>("pbXView")->click();
        QCOMPARE(w->currentTable, QString("Citta"));
        QCOMPARE(spy.first(), QVariantList({"Citta", 1}));
    }

    void emptyLinkIsFilledTheFirstTime()
    {
        auto w = windowOnPeople();
        QCOMPARE(readColumn(dbPath, "Persone", "NLINKFORMAT_Ordini").first().toString(), QString("Ordini"));
        // A stored link value is shown as it stands.
        QCOMPARE(readColumn(dbPath, "Persone", "NLINKFORMAT_Ordini").last().toString(), QString("Fatture"));
    }

    void missingRelatedRecordHidesItsRow()
    {
        auto w = windowOnPeople();
        w->ui->userListWidget->setCurrentRow(1);
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(shownLabels(w.get()), QStringList({"Nome", "Ordini", "Note"}));
        QVERIFY(shownRow(w.get(), "Ordini"));
    }

    void recordThatDoesNotExistShowsOnlyLinksAndSubTables()
    {
        auto w = windowOnPeople();
        w->buildRecordView(42, "Persone");
        QCOMPARE(shownLabels(w.get()), QStringList({"Ordini", "Note"}));
        QCOMPARE(readColumn(dbPath, "Persone", "RINTEGERFORMAT_Id").size(), 2);
    }

    void typedValuesAndButtons()
    {
        auto w = windowOnPeople();
        UrlRecorder urls;
        QCOMPARE(shownRow(w.get(), "Saldo")->findChild<QLineEdit *>("leData")->text(), QString("3.50€"));
        QVERIFY(shownRow(w.get(), "Attivo")->findChild<QCheckBox *>("cbData")->isChecked());
        shownRow(w.get(), "Posta")->findChild<QPushButton *>("pbMail")->click();
        QCOMPARE(urls.urls, QList<QUrl>({QUrl("mailto:rossi@example.it")}));

        QSignalSpy sub(shownRow(w.get(), "Note"), &outputDataForm::goToSubList);
        shownRow(w.get(), "Note")->findChild<QPushButton *>("pbSubTable")->click();
        QCOMPARE(sub.first().first().toString(), QString("HIDDENTABLE_Persone_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_Rossi"));
        QCOMPARE(w->currentTable, QString("HIDDENTABLE_Persone_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_Rossi"));
        QVERIFY(!w->ui->pbReturn->isHidden());
    }

    void clearRemovesEveryRow()
    {
        auto w = windowOnPeople();
        w->clearRecordView();
        QVERIFY(w->recordViewRows.isEmpty());
        QCOMPARE(w->ui->datiLayout->count(), 0);
    }
};

BREVANT_TEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
