#include "records/outputdataform.h"
#include "support/editordriver.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/urlrecorder.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

#include <algorithm>

namespace {

const QStringList people = Schema()
    .table("Citta").title("Nome").text("Prov").userPath()
        .row({"Roma", "RM", ""})
    .table("Paesi").title("Nome").userPath()
        .row({"Italia", ""})
    .table("Persone").title("Nome").field(FieldType::Date, "Data_di_nascita").field(FieldType::Money, "Saldo")
        .field(FieldType::Bool, "Attivo").field(FieldType::Mail, "Posta").field(FieldType::Url, "Sito")
        .relation("Citta", "Nome").relation("Paesi", "Nome").field(FieldType::Link, "Ordini")
        .field(FieldType::SubTable, "Note").text("Id").text("Vuoto").userPath()
        .row({"Rossi", "01/02/1990", "3.500000", "TRUE", "rossi@example.it", "www.example.it", 1, 1, "", "", "interno",
              "", "TABLES_DOC/Persone_Rossi"})
        .row({"Bianchi", "", "", "", "", "", 7, 0, "Fatture", 0, "", "", ""})
    .table(SchemaNames::configsTable).title("subConfigName").text("subConfigFieldName").text("subConfigFieldType")
        .row({"Persone_Note", "NSTRINGFORMAT_Testo", "text"});

// What the record view shows, row by row and widget by widget: texts, pictures, checks,
// tool tips and which of them are on the page.
QStringList pageState(Brevant *w)
{
    QStringList state;
    for (int i = 0; i < w->ui->datiLayout->count(); ++i) {
        const QWidget *row = w->ui->datiLayout->itemAt(i)->widget();
        const QList<QWidget *> parts = row->findChildren<QWidget *>();
        for (const QWidget *part : parts) {
            QString text;
            if (const auto *label = qobject_cast<const QLabel *>(part))
                text = label->text() + (label->pixmap(Qt::ReturnByValue).isNull() ? "" : "+image");
            else if (const auto *line = qobject_cast<const QLineEdit *>(part))
                text = line->text();
            else if (const auto *button = qobject_cast<const QAbstractButton *>(part))
                text = button->text() + (button->isChecked() ? "+checked" : "");
            state << QStringLiteral("%1 %2 %3 '%4' '%5'").arg(i).arg(part->objectName())
                         .arg(part->isHidden() ? "hidden" : "shown", text, part->toolTip());
        }
    }
    return state;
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
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        drive.makeCurrent("Persone");
        return w;
    }

private slots:
    void shownRowsFollowValuesAndMode()
    {
        auto w = windowOnPeople();
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->fieldCount, 14);
        QCOMPARE(w->recordViewRows.size(), 14);
        WindowDriver drive(w.get());
        QCOMPARE(drive.shownLabels(), QStringList({"Nome", "Data di nascita", "Saldo", "Attivo", "Posta", "Sito", "Nome",
                                                   "Nome", "Ordini", "Note"}));
        w->advancedMode = true;
        callSlot(w.get(), "vwRecord", 1);
        QCOMPARE(drive.shownLabels(), QStringList({"Id", "Nome", "Data di nascita", "Saldo", "Attivo", "Posta", "Sito",
                                                   "Nome", "Nome", "Ordini", "Note", "Id", "UserPath"}));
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
        WindowDriver drive(w.get());
        drive.selectRow(1);
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.shownLabels(), QStringList({"Nome", "Ordini", "Note"}));
        QVERIFY(drive.shownRow("Ordini"));
    }

    void recordThatDoesNotExistShowsOnlyLinksAndSubTables()
    {
        auto w = windowOnPeople();
        w->buildRecordView(42, "Persone");
        QCOMPARE(WindowDriver(w.get()).shownLabels(), QStringList({"Ordini", "Note"}));
        QCOMPARE(readColumn(dbPath, "Persone", "RINTEGERFORMAT_Id").size(), 2);
    }

    void typedValuesAndButtons()
    {
        auto w = windowOnPeople();
        WindowDriver drive(w.get());
        UrlRecorder urls;
        QCOMPARE(drive.shownText("Saldo"), QString("3.50€"));
        QVERIFY(drive.shownRow("Attivo")->findChild<QCheckBox *>("cbData")->isChecked());
        drive.shownRow("Posta")->findChild<QPushButton *>("pbMail")->click();
        QCOMPARE(urls.urls, QList<QUrl>({QUrl("mailto:rossi@example.it")}));

        QSignalSpy sub(drive.shownRow("Note"), &outputDataForm::goToSubList);
        drive.openSubTable("Note");
        QCOMPARE(sub.first().first().toString(), QString("HIDDENTABLE_Persone_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_Rossi"));
        QCOMPARE(w->currentTable, QString("HIDDENTABLE_Persone_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_Rossi"));
        QVERIFY(!w->ui->pbReturn->isHidden());
    }

    // Another record of the same table refills the rows on the page: what they show, which
    // of them are on it and in which order, and where their buttons lead are those of a
    // view built afresh.
    void steppingShowsWhatAFreshViewShows()
    {
        auto w = windowOnPeople();
        const auto page = [&] { return pageState(w.get()); };
        const auto fresh = [&](int id) {
            w->clearRecordView();
            w->buildRecordView(id, "Persone");
            return page();
        };
        const QList<int> steps{2, 1, 2, 2, 1};
        for (const bool advanced : {false, true}) {
            w->advancedMode = advanced;
            for (const int id : steps) {
                callSlot(w.get(), "vwRecord", id);
                const QStringList stepped = page();
                QCOMPARE(stepped, fresh(id));
                callSlot(w.get(), "vwRecord", id == 1 ? 2 : 1); // the rows of a fresh view are refilled next
            }
        }

        // A refilled row's button leads where it should, once.
        w->advancedMode = false;
        callSlot(w.get(), "vwRecord", 2);
        callSlot(w.get(), "vwRecord", 1);
        w->ui->datiLayout->itemAt(6)->widget()->findChild<QPushButton *>("pbXView")->click(); // to Citta
        QCOMPARE(w->currentTable, QString("Citta"));
        QCOMPARE(w->previousTable, QString("Persone"));
        QCOMPARE(w->previousRecordId, 1);
    }

    // Another table sets up the rows of the last view too, as many as it has columns; what
    // they show, and where their buttons lead, are those of a view built afresh.
    void changingTableShowsWhatAFreshViewShows()
    {
        auto w = windowOnPeople();
        WindowDriver drive(w.get());
        const auto fresh = [&](const QString &table) {
            const int id = w->currentRecordId;
            w->clearRecordView();
            w->buildRecordView(id, table);
            return pageState(w.get());
        };
        QSet<outputDataForm *> built;
        for (outputDataForm *row : qAsConst(w->recordViewRows))
            built << row;
        for (const QString &table : QStringList{"Citta", "Persone", "Paesi", "Persone"}) {
            drive.makeCurrent(table);
            QCOMPARE(w->recordViewRows.size(), w->fieldCount);
            for (outputDataForm *row : qAsConst(w->recordViewRows))
                QVERIFY2(built.contains(row), qPrintable(table + ": a row was built anew"));
            const QStringList changed = pageState(w.get());
            QCOMPARE(changed, fresh(table));
            // The fresh view's rows are the ones set up at the next change.
            built.clear();
            for (outputDataForm *row : qAsConst(w->recordViewRows))
                built << row;
            drive.makeCurrent("Persone");
            for (outputDataForm *row : qAsConst(w->recordViewRows))
                built << row;
        }

        // A row set up again for another table leads where its new table's row should.
        drive.makeCurrent("Citta");
        drive.makeCurrent("Persone");
        w->ui->datiLayout->itemAt(6)->widget()->findChild<QPushButton *>("pbXView")->click(); // to Citta
        QCOMPARE(w->currentTable, QString("Citta"));
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->previousTable, QString("Persone"));
    }

    void clearRemovesEveryRow()
    {
        auto w = windowOnPeople();
        w->clearRecordView();
        QVERIFY(w->recordViewRows.isEmpty());
        QCOMPARE(w->ui->datiLayout->count(), 0);
    }

    // Every row the view made ends with the window: those off the page (no parent), those
    // waiting for a table with more columns, and those cleared away but waiting for their
    // deferred deletion.
    void everyRowEndsWithTheWindow()
    {
        auto w = windowOnPeople();
        QList<QPointer<outputDataForm>> rows;
        for (outputDataForm *row : qAsConst(w->recordViewRows))
            rows << row;
        callSlot(w.get(), "vwRecord", 2); // the first record's rows wait for deletion
        for (outputDataForm *row : qAsConst(w->recordViewRows))
            rows << row;
        WindowDriver(w.get()).makeCurrent("Citta");
        QVERIFY(!w->spareViewRows.isEmpty());
        for (outputDataForm *row : qAsConst(w->spareViewRows))
            rows << row;
        w->clearRecordView();
        QVERIFY(w->spareViewRows.isEmpty());
        WindowDriver(w.get()).makeCurrent("Persone");
        WindowDriver(w.get()).makeCurrent("Citta");
        for (outputDataForm *row : qAsConst(w->spareViewRows))
            rows << row;
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QPointer<outputDataForm> &row) {
            return row && !row->parent();
        }));
        w.reset();
        for (const QPointer<outputDataForm> &row : qAsConst(rows))
            QVERIFY(row.isNull());
    }

    // A record newly shown starts at its top, wherever the one before was left scrolled:
    // chosen in the list, reached with the arrows, shown again after a save, or shown in
    // place of one deleted.
    void aRecordNewlyShownStartsAtItsTop_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("another row chosen in the list") << "choose";
        QTest::newRow("Next") << "next";
        QTest::newRow("Previous") << "previous";
        QTest::newRow("the record saved") << "save";
        QTest::newRow("the record deleted") << "delete";
    }

    void aRecordNewlyShownStartsAtItsTop()
    {
        QFETCH(QString, gesture);
        Schema schema;
        schema.table("Schede").title("Nome");
        for (int field = 1; field <= 30; ++field)
            schema.text(QString("Campo%1").arg(field));
        for (const QString &name : QStringList{"Anna", "Bruno", "Carla"}) {
            QVariantList values{name};
            for (int field = 1; field <= 30; ++field)
                values << QString("%1 %2").arg(name).arg(field);
            schema.row(values);
        }
        auto w = windowOn(schema);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(907, 668));
        WindowDriver drive(w.get());
        EditorDriver editor(w.get());
        QScrollBar *bar = w->ui->datiScroll->verticalScrollBar();
        const auto firstFieldInView = [&] {
            const QWidget *first = drive.shownRow("Nome");
            return first && first->mapTo(w->ui->datiScroll->viewport(), QPoint()).y() >= 0;
        };

        drive.selectRow(1);
        QCOMPARE(w->currentRecordId, 2);
        QTRY_VERIFY(bar->maximum() > 0); // once the page has laid out the rows
        bar->setValue(bar->maximum());
        QVERIFY(!firstFieldInView());

        ModalDriver boxes;
        if (gesture == "choose") {
            drive.selectRow(2);
        } else if (gesture == "next") {
            drive.next();
        } else if (gesture == "previous") {
            drive.previous();
        } else if (gesture == "save") {
            editor.edit();
            editor.type("Campo30", "Bruno ultimo");
            editor.save();
            QVERIFY(!editor.isOpen());
        } else {
            boxes.press(QMessageBox::Yes);
            editor.remove();
        }
        QCoreApplication::processEvents();
        QVERIFY(w->currentRecordId != 2 || gesture == "save");
        QCOMPARE(bar->value(), 0);
        QVERIFY(firstFieldInView());
    }

    // A value longer than its line shows its beginning, on a row set up anew as on one set
    // up again for the next record.
    void aLongValueShowsItsBeginning_data()
    {
        QTest::addColumn<QString>("type"); // short type
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QString tail = QString("x").repeated(300);
        QTest::newRow("text") << "STRING" << "Inizio " + tail << "Inizio " + tail;
        QTest::newRow("mail address") << "MAIL" << "inizio." + tail + "@example.it" << "inizio." + tail + "@example.it";
        QTest::newRow("PDF file") << "PDF" << "TABLES_DOC/Note_Prima/inizio_" + tail + ".pdf"
                                  << "inizio_" + tail + ".pdf";
    }

    void aLongValueShowsItsBeginning()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        auto w = windowOn(Schema().table("Note").title("Nome").userPath().field(fieldTypeOfShort(type), "Valore")
                              .row({"Prima", "", stored})
                              .row({"Seconda", "", stored}));
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        drive.makeCurrent("Note");
        for (const int row : {0, 1}) {
            drive.selectRow(row);
            const auto *line = drive.shownRow("Valore")->findChild<QLineEdit *>("leData");
            QCOMPARE(line->text(), shown);
            QCOMPARE(line->cursorPosition(), 0);
        }
    }

    // A relation to a row whose Id an int cannot hold offers no move to it: the move would
    // land on another record.
    void relationPastTheIntIdsIsNotOffered()
    {
        buildDatabase(dbPath, Schema()
                                  .table("Clienti").title("Nome").text("Citta").text("Prov")
                                      .row(-1294967296, {"Sbagliato", "", ""})
                                  .table("Ordini").title("Codice").relation("Clienti", "Nome")
                                      .row({"A-1", 1}));
        buildDatabase(dbPath, {"INSERT INTO Clienti VALUES (3000000000, 'Oltre', '', '')",
                               "UPDATE Ordini SET \"XClienti_XDTX_RSTRINGFORMAT_Nome\" = 3000000000"});
        auto w = startWindow(dbPath);
        WindowDriver drive(w.get());
        drive.makeCurrent("Ordini");
        QCOMPARE(drive.shownLabels(), QStringList({"Codice"}));
        for (outputDataForm *row : qAsConst(w->recordViewRows))
            QVERIFY(!row->findChild<QPushButton *>("pbXView")->isVisibleTo(row));
    }
};

BREVANT_TEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
