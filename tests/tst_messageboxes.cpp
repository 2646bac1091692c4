/*
 * Checks that message boxes from the window, the data store and editor rows all pass through
 * MessageBoxes::exec, the runner that can be swapped out. The Recorder swaps in a runner that
 * answers at once and logs each box. The tests then check the box's icon, the start of its text
 * and whether it asked a question. Another test lets the real boxes appear, presses Return on each
 * and compares table row counts before and after, to prove that the default answer loses no data.
 * A last test shows that the runner's answer alone decides whether an Id is changed.
 */
#include "datastore/dbaccess.h"
#include "datastore/messageboxes.h"
#include "records/inputdataform.h"
#include "support/fakefilechooser.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/testmain.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <functional>

namespace {

struct Shown
{
    QMessageBox::Icon icon;
    QString text;
    // True when the box has a Yes button, which is how a question is told from a notice.
    bool question;
};

using Action = std::function<void(Brevant *window)>;

// Records every box and answers it at once while it lives.
class Recorder
{
public:
    // The old runner is saved and put back in the destructor, so a Recorder must outlive every
    // action it watches; the lambda captures this, so the object must not be copied or moved while
    // installed.
    explicit Recorder(QMessageBox::StandardButton answer) : previous(MessageBoxes::exec)
    {
        MessageBoxes::exec = [this, answer](QMessageBox &box) {
            shown << Shown{box.icon(), box.text(), box.button(QMessageBox::Yes) != nullptr};
            return int(answer);
        };
    }
    ~Recorder() { MessageBoxes::exec = previous; }

    QList<Shown> shown;

private:
    MessageBoxes::Runner previous;
};

// Every table of the file with its number of rows: what a question before a loss guards.
QStringList contents(const QString &path)
{
    PrivateConnection file(path);
    QStringList tables;
    for (const QString &table : file.tables())
        tables << QStringLiteral("%1: %2").arg(table).arg(file.count(table));
    return tables;
}

} // namespace

// Registering the std::function type lets it be stored in a QTest data column and fetched with
// QFETCH.
Q_DECLARE_METATYPE(Action)

// Every box of the window and of the data store goes through MessageBoxes::exec: a runner
// that answers at once sees each of them, and none is shown.
class TestMessageBoxes : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> windowOnClients()
    {
        // Two rows, Rossi and Bianchi, give Ids 1 and 2, which the Id update and delete cases rely
        // on.
        return windowOn(Schema().table("Clienti").title("Nome").userPath().row({"Rossi", ""}).row({"Bianchi", ""}));
    }

private slots:
    void everyBoxGoesThroughTheRunner_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text"); // how the box's text begins
        QTest::addColumn<bool>("question");
        QTest::newRow("a warning of the window")
            << Action([](Brevant *w) { w->showWarning("ERRORE: prova"); }) << int(QMessageBox::Warning)
            << "ERRORE: prova" << false;
        QTest::newRow("the information after exporting every table")
            << Action([](Brevant *w) { QMetaObject::invokeMethod(w, "autoExportAll"); })
            << int(QMessageBox::Information) << "Esportazione Completata!" << false;
        QTest::newRow("a failure of the data store")
            << Action([](Brevant *w) { w->database->createTable("Clienti", {}); }) << int(QMessageBox::Warning)
            << "ERRORE: Impossibile creare la tabella Clienti!\n" << false; // the driver's text follows
        QTest::newRow("the question before a new Id")
            << Action([](Brevant *w) { w->database->updateField("Clienti", 1, SchemaNames::idColumn, "9"); })
            << int(QMessageBox::Warning)
            << "Vuoi veramente aggiornare l'Id 1 con il nuovo Id 9? Questa operazione può essere molto dannosa!"
            << true;
        QTest::newRow("the editor's delete question")
            << Action([](Brevant *w) { QMetaObject::invokeMethod(w, "deleteUser"); }) << int(QMessageBox::Warning)
            << "Eliminare questo elemento?" << true;
        QTest::newRow("an editor row's invalid number")
            << Action([](Brevant *) {
                   inputDataForm row;
                   row.setup(FieldType::Real, "dodici");
                   row.valueText();
               })
            << int(QMessageBox::Warning) << "ERRORE: Valore numerico non valido" << false;
        QTest::newRow("an editor row's refused copy")
            << Action([](Brevant *) {
                   FakeFileChooser chooser;
                   chooser.willReturn(QStringLiteral("sparito.pdf"));
                   inputDataForm row;
                   row.setup(FieldType::Pdf, QString());
                   row.findChild<QPushButton *>(QStringLiteral("pbViewPdf"))->click();
               })
            << int(QMessageBox::Warning) << "ERRORE: Impossibile copiare il file sparito.pdf!\n" + qt_error_string(ENOENT)
            << false;
    }

    void everyBoxGoesThroughTheRunner()
    {
        QFETCH(Action, action);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(bool, question);
        auto window = windowOnClients();
        ModalDriver driver; // a box shown on screen fails the test
        // Questions get No so none of the actions changes the data; plain notices get Ok.
        Recorder recorder(question ? QMessageBox::No : QMessageBox::Ok);
        action(window.get());
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(int(recorder.shown.first().icon), icon);
        QVERIFY2(recorder.shown.first().text.startsWith(text), qPrintable(recorder.shown.first().text));
        QCOMPARE(recorder.shown.first().question, question);
        // With the runner swapped in, the ModalDriver must see no real box at all.
        QVERIFY(driver.boxes().isEmpty());
    }

    void returnAnswersNoToEveryQuestionBeforeALoss_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("question");
        // Wraps a function that picks an action of the window, so each row triggers its action on
        // the window it is given.
        const auto trigger = [](QAction *(*pick)(Brevant *)) {
            return Action([pick](Brevant *w) { pick(w)->trigger(); });
        };
        QTest::newRow("deleting the record on display")
            << Action([](Brevant *w) { w->ui->pbDeleteUser->click(); }) << "Eliminare questo elemento?";
        QTest::newRow("removing the table")
            << trigger([](Brevant *w) { return w->ui->actionRemove_Table; }) << "Eliminare Clienti?";
        QTest::newRow("deleting every table")
            << trigger([](Brevant *w) { return w->ui->actionDelete_All_Database; }) << "Eliminare tutte le tabelle?";
        QTest::newRow("emptying the table")
            << trigger([](Brevant *w) { return w->ui->actionClear_Selected_List; })
            << "Eliminare tutti gli elementi di Clienti?";
        QTest::newRow("emptying the database")
            << trigger([](Brevant *w) { return w->ui->actionClear_All_Tables; })
            << "Eliminare tutti gli elementi in tutto il database?";
        QTest::newRow("deleting the saved filter")
            << Action([](Brevant *w) {
                   w->currentFilterName = QStringLiteral("Romani");
                   w->ui->actionDeleteFilter->trigger();
               })
            << "Eliminare Romani?";
    }

    // A stray click can raise a question unseen: the Return that follows must not confirm it.
    void returnAnswersNoToEveryQuestionBeforeALoss()
    {
        QFETCH(Action, action);
        QFETCH(QString, question);
        auto window = windowOn(Schema()
                                   .table("Clienti").title("Nome").userPath().row({"Rossi", ""}).row({"Bianchi", ""})
                                   .table(SchemaNames::filtersTable).title("filterName").text("filterTableName")
                                       .text("filterFieldName").text("filterFieldValue").text("filterFieldType")
                                       .text("filterFieldCondition").text("filterFieldConditionAndOr")
                                       .row({"Romani", "Clienti", SchemaNames::idColumn, "0", "INTEGER",
                                             "NoCondition", "And"}));
        // A snapshot of every table with its row count; equal snapshots after the action mean
        // Return deleted nothing.
        const QStringList before = contents(dbPath);
        ModalDriver driver;
        // Return presses the box's default button, so each question must have No as its default
        // for the contents to stay the same.
        driver.handle([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        action(window.get());
        QVERIFY(driver.waitUntilDone());
        QCOMPARE(driver.texts(), QStringList({question}));
        QCOMPARE(contents(dbPath), before);
    }

    void theAnswerIsTheRunners_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QVariantList>("ids");
        QTest::newRow("No keeps the Id") << int(QMessageBox::No) << QVariantList({1, 2});
        // Yes gives row 1 the Id 9, so the column then holds 2 and 9; No leaves 1 and 2.
        QTest::newRow("Yes changes it") << int(QMessageBox::Yes) << QVariantList({2, 9});
    }

    void theAnswerIsTheRunners()
    {
        QFETCH(int, answer);
        QFETCH(QVariantList, ids);
        auto window = windowOnClients();
        Recorder recorder{QMessageBox::StandardButton(answer)};
        window->database->updateField("Clienti", 1, SchemaNames::idColumn, "9");
        QCOMPARE(readColumn(dbPath, "Clienti", SchemaNames::idColumn), ids);
    }
};

BREVANT_TEST_MAIN(TestMessageBoxes)

#include "tst_messageboxes.moc"
