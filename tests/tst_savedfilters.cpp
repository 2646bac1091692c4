/*
 * Drives the main window through saving, loading, deleting and failed saves or deletions of named
 * filters. Each test then checks the rows of the filters table, read over a separate connection,
 * against the filter buttons the window shows. window() builds the shop fixture, sometimes with
 * extra statements: filter rows from filterRows, or SQLite triggers that refuse an insert or a
 * delete. The tests act through FilterDriver and WindowDriver, and ModalDriver answers the message
 * boxes in advance. A saved filter is one row per table column: the first under the filter's own
 * name, the others under names from NameCodec::filterRowTitle.
 */
#include "datastore/schemanames.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "records/inputdataform.h"

#include "support/filesizelimit.h"
#include "support/filterdriver.h"
#include "support/imagecompare.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using namespace SchemaNames;

// Relative to the database's folder, both where window() writes the image and where the icon
// checks look for it.
const QString iconFile = QStringLiteral("DB_DATA/ordini.png");

// Ordini has five columns: Id, Codice, Pezzi, Pagato and the relation to Clienti.
Schema shop()
{
    // The settings row gives only Ordini an icon, which is why Clienti's filter button shows
    // ":/generalIcon" in stripAtOpening. A-4's empty Pagato is expected to match FALSE in
    // zeroAndFalseFilterAfterLoading. The filters table starts empty.
    return Schema()
        .table("Clienti").title("Nome").text("Citta")
            .row({"Rossi", "Roma"})
            .row({"Bianchi", "Milano"})
        .table("Ordini").title("Codice").field(FieldType::Integer, "Pezzi").field(FieldType::Bool, "Pagato")
            .relation("Clienti", "Nome")
            .row({"A-1", "3", "TRUE", 1})
            .row({"A-2", "0", "FALSE", 2})
            .row({"A-3", "0", "TRUE", 1})
            .row({"A-4", "5", "", 2})
        .table(settingsTable).title("tableName").title("iconPath")
            .row({"Ordini", iconFile})
        .table(filtersTable).title("filterName").text("filterTableName").text("filterFieldName")
            .text("filterFieldValue").text("filterFieldType").text("filterFieldCondition")
            .text("filterFieldConditionAndOr");
}

// Encoded column name as ColumnName writes it, the form the filterFieldName column stores.
QString column(FieldType type, const QString &visibleName, bool required = false)
{
    return ColumnName::field(type, visibleName, required).toString();
}

const QString code = column(FieldType::String, "Codice", true);
const QString pieces = column(FieldType::Integer, "Pezzi");
const QString paid = column(FieldType::Bool, "Pagato");
// The relation column's encoded name wraps the encoded name of Clienti's required Nome column.
const QString client = ColumnName::relation("Clienti", column(FieldType::String, "Nome", true)).toString();

} // namespace

class TestSavedFilters : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> window(const QStringList &more = {})
    {
        // A fresh database folder has no DB_DATA, and without it the icon cannot be saved, leaving
        // the icon checks nothing to compare against.
        QDir().mkpath(QFileInfo(dbPath).dir().filePath("DB_DATA"));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        icon.save(QFileInfo(dbPath).dir().filePath(iconFile));
        auto w = windowOn(shop().statements() + more);
        w->ui->pbSort->setChecked(false);
        return w;
    }

    // Every row of "filters": name, table, column, value, type, condition and join.
    QStringList stored() const
    {
        // A second connection sees only what reached the file, so uncommitted work on the window's
        // connection cannot pass for stored rows.
        PrivateConnection other(dbPath);
        QSqlQuery query(other.database());
        query.exec(QString("SELECT * FROM \"%1\"").arg(filtersTable));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            // Starts at 1 to leave out the Id, so rows compare by content;
            // savingWritesOneRowPerColumn checks the Ids with readColumn instead.
            for (int i = 1; i < 8; ++i)
                values << query.value(i).toString();
            rows << values.join('|');
        }
        return rows;
    }

    QStringList storedNames() const
    {
        QStringList names;
        // The filter name is the first of the seven joined fields.
        for (const QString &row : stored())
            names << row.section('|', 0, 0);
        return names;
    }

    // Rows of a saved filter for the fixture, as an earlier run would have left them.
    static QStringList filterRows(const QString &name, const QString &table, const QStringList &rows)
    {
        // Each entry is "column|value|type|condition", with an optional fifth join field that
        // defaults to "And". Entry 0 becomes the head row under the plain name, and entry k a row
        // named by filterRowTitle(name, k). Values go into the SQL unquoted, so they must hold no
        // single quote.
        QStringList statements;
        for (int k = 0; k < rows.size(); ++k) {
            const QStringList parts = rows.at(k).split('|');
            // The first arg() fills %1 to %7 with column names. The second then fills the lowest
            // markers left, %8 to %14, with the row's values.
            statements << QString("INSERT INTO \"filters\" (\"%1\", \"%2\", \"%3\", \"%4\", \"%5\", \"%6\", \"%7\") "
                                  "VALUES ('%8', '%9', '%10', '%11', '%12', '%13', '%14')")
                              .arg(filterNameColumn, filterTableNameColumn, filterFieldNameColumn, filterFieldValueColumn,
                                   filterFieldTypeColumn, filterFieldConditionColumn, filterFieldConditionAndOrColumn)
                              .arg(k == 0 ? name : NameCodec().filterRowTitle(name, k), table, parts.value(0),
                                   parts.value(1), parts.value(2), parts.value(3), parts.value(4, "And"));
        }
        return statements;
    }

private slots:
    void savingWritesOneRowPerColumn()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        filter.setNumber("Pezzi", 3);
        // Pezzi = 3 is the only active row; Pagato only gets its join changed.
        filter.join("Pagato", "Or"); // an inactive row keeps its join
        filter.saveAs("Cheap");

        // Every column is written, active or not: the Id heads with 0 and NoCondition, untouched
        // text stores an empty value, the unchecked bool FALSE, and the relation "---" with type
        // _XDTX_. Pagato's "Or" survives although its row is inactive.
        QCOMPARE(stored(), QStringList({
                               "Cheap|Ordini|" + idColumn + "|0|INTEGER|NoCondition|And",
                               "Cheap_XFLTRX_1|Ordini|" + code + "||STRING|NoCondition|And",
                               "Cheap_XFLTRX_2|Ordini|" + pieces + "|3|INTEGER|Equal|And",
                               "Cheap_XFLTRX_3|Ordini|" + paid + "|FALSE|BOOL|NoCondition|Or",
                               "Cheap_XFLTRX_4|Ordini|" + client + "|---|_XDTX_|NoCondition|And",
                           }));
        // Ids 1 to 5 follow the order the rows were written in.
        QCOMPARE(readColumn(dbPath, filtersTable, idColumn), QVariantList({1, 2, 3, 4, 5}));
        QCOMPARE(filter.filterButtons(), QStringList({"Cheap"}));
        // The button's pbList carries the icon that the settings row names for Ordini.
        const QIcon icon = w->filterButtons.first()->findChild<QPushButton *>("pbList")->icon();
        BREVANT_VERIFY_ICON(icon, QFileInfo(dbPath).dir().filePath(iconFile));

        // "Salva Filtro" applies the rows as Ok does.
        QVERIFY(filter.isLit());
        // Only A-1 has Pezzi 3, and it becomes the current record, Id 1.
        QCOMPARE(drive.rows(), QStringList({"A-1"}));
        QCOMPARE(w->currentRecordId, 1);
        QVERIFY(w->nameDialog->isHidden());
        QVERIFY(w->progressDialog->isHidden());
        // The progress dialog is hidden once saving ends, yet still has the saving title.
        QCOMPARE(w->progressDialog->windowTitle(), QString("Salvataggio in corso"));

        // Saving is no application: Cancel goes back to the rows as the table was made current.
        filter.open();
        // Cancel returns to the rows as they were at makeCurrent, where nothing was active, so all
        // four orders show again.
        filter.cancel();
        QVERIFY(!filter.row("Pezzi")->isActive());
        QCOMPARE(drive.rows().size(), 4);
    }

    void buttonOnAnotherTableLoadsAndLights()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        filter.check("Pagato", true);
        filter.setNumber("Pezzi", 3);
        filter.compare("Pezzi", "<");
        filter.saveAs("Pagati");
        // reset clears every row first, so "Tutti" is saved with nothing active.
        filter.reset();
        filter.saveAs("Tutti");

        drive.makeCurrent("Clienti");
        // Moving to another table darkens the filter indicator.
        QVERIFY(filter.isDark());
        // Used from Clienti, Ordini's filter switches the current table back to Ordini and
        // applies. Paid with Pezzi < 3 leaves only A-3 (paid, 0 pieces): A-1 is paid but has 3.
        filter.use("Pagati");
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->ui->lbListName->text(), QString("Ordini"));
        QCOMPARE(w->currentFilterName, QString("Pagati"));
        QCOMPARE(drive.rows(), QStringList({"A-3"}));
        QCOMPARE(w->currentRow, 0);
        QCOMPARE(drive.currentRow(), 0);
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(drive.shownText("Codice"), QString("A-3"));
        QVERIFY(filter.isLit());
        // "<" is stored and reloaded as the condition word "Minor".
        QCOMPARE(filter.row("Pezzi")->condition(), QString("Minor"));
        QVERIFY(filter.row("Pagato")->isChecked());

        // The loaded rows are the applied ones: Cancel comes back to them.
        filter.open();
        filter.check("Pagato", false);
        // Cancel undoes the unchecking and returns to the loaded rows, not to an unfiltered table.
        filter.cancel();
        QCOMPARE(drive.rows(), QStringList({"A-3"}));

        // Lit even when no loaded row is active.
        drive.makeCurrent("Clienti");
        // "Tutti" has no active row, yet using it lights the indicator while filtersActive() stays
        // false and all four rows show.
        filter.use("Tutti");
        QVERIFY(filter.isLit());
        QVERIFY(!w->filtersActive());
        QCOMPARE(drive.rows().size(), 4);
    }

    // "A" is a prefix of "AB", so deleting A must not take AB's rows, whose names also begin with
    // "A".
    void oneFilterOfTwoWithSharedNames()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        // "=" with Pezzi's untouched 0 keeps A-2 and A-3.
        filter.compare("Pezzi", "=");
        filter.saveAs("A");
        filter.reset();
        filter.check("Pagato", true);
        filter.saveAs("AB");

        filter.use("A");
        QCOMPARE(drive.rows(), QStringList({"A-2", "A-3"}));
        // Using A replaces the previous filter's rows, so Pagato, checked in AB, is inactive
        // again.
        QVERIFY(!filter.row("Pagato")->isActive());

        ModalDriver boxes;
        boxes.press(QMessageBox::Yes);
        filter.deleteChosen();
        QCOMPARE(boxes.texts(), QStringList({"Eliminare A?"}));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        // All five of AB's rows survive A's deletion.
        QCOMPARE(storedNames(), QStringList({"AB", "AB_XFLTRX_1", "AB_XFLTRX_2", "AB_XFLTRX_3", "AB_XFLTRX_4"}));
        QCOMPARE(filter.filterButtons(), QStringList({"AB"}));

        // The filter used last is still the chosen one: asked again, nothing more goes.
        boxes.press(QMessageBox::Yes);
        // A stays the chosen filter though gone: the same question comes, and the delete finds no
        // row left to remove.
        filter.deleteChosen();
        QCOMPARE(boxes.texts().last(), QString("Eliminare A?"));
        QCOMPARE(storedNames().size(), 5);
        QCOMPARE(filter.filterButtons(), QStringList({"AB"}));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("used");
        QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowsLeft");

        // With no filter used, delete only shows an error, and both rows stay.
        QTest::newRow("no filter used yet") << false << int(QMessageBox::Ok)
                                            << "ERRORE: Non è stato selezionato nessun filtro!\n" << 2;
        QTest::newRow("No") << true << int(QMessageBox::No) << "Eliminare Vecchio?" << 2;
        // The question names the filter as it was stored; only Yes removes its rows and its
        // button.
        QTest::newRow("Yes") << true << int(QMessageBox::Yes) << "Eliminare Vecchio?" << 0;
    }

    void deleteAsksFirst()
    {
        QFETCH(bool, used);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(int, rowsLeft);

        // Two stored rows of "Vecchio" on Ordini, present before the window opens.
        auto w = window(filterRows("Vecchio", "Ordini", {"x|x|STRING|Equal", "y|y|STRING|Equal"}));
        FilterDriver filter(w.get());
        if (used)
            filter.use("Vecchio");
        ModalDriver boxes;
        boxes.press(QMessageBox::StandardButton(answer));
        filter.deleteChosen();
        QCOMPARE(boxes.texts(), QStringList({text}));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        QCOMPARE(stored().size(), rowsLeft);
        // One button while the filter's rows remain, none once they are all gone.
        QCOMPARE(filter.filterButtons().size(), rowsLeft ? 1 : 0);
    }

    // A deletion whose commit is refused (another program reads the file) is told once and
    // leaves the filter, rows and button.
    void deletionThatDoesNotReachTheDiskKeepsTheFilter()
    {
        auto w = window(filterRows("Vecchio", "Ordini", {"x|x|STRING|Equal", "y|y|STRING|Equal"}));
        FilterDriver filter(w.get());
        filter.use("Vecchio");
        // The reader's BEGIN and count leave a read transaction open until ROLLBACK. With
        // busy_timeout 0, the window's connection reports the lock at once instead of waiting.
        QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("PRAGMA busy_timeout = 0"));
        PrivateConnection reader(dbPath);
        QVERIFY(reader.exec("BEGIN"));
        QCOMPARE(reader.count(filtersTable), 2);
        ModalDriver boxes;
        // Yes answers the question and Ok closes the error, so exactly two boxes are expected.
        boxes.press(QMessageBox::Yes).press(QMessageBox::Ok);
        filter.deleteChosen();
        QVERIFY(reader.exec("ROLLBACK"));
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY2(boxes.texts().at(1).startsWith("ERRORE: Impossibile cancellare il record!\n"),
                 qPrintable(boxes.texts().at(1)));
        // Both rows are still there, so the failed commit removed nothing.
        QCOMPARE(storedNames(), QStringList({"Vecchio", "Vecchio_XFLTRX_1"}));
        QCOMPARE(filter.filterButtons(), QStringList({"Vecchio"}));
    }

    void zeroAndFalseFilterAfterLoading_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");

        // Pezzi 0 matches A-2 and A-3; Pagato FALSE matches A-2 and A-4, whose empty value counts
        // as FALSE.
        QTest::newRow("Pezzi = 0") << "Pezzi" << "0" << QStringList({"A-2", "A-3"});
        QTest::newRow("Pagato = FALSE") << "Pagato" << "FALSE" << QStringList({"A-2", "A-4"});
    }

    // The row's value is its initial one: loading it changes nothing that signals.
    void zeroAndFalseFilterAfterLoading()
    {
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);

        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        // "=" with the untouched value, 0 or FALSE, which is also the value the row shows on
        // loading.
        filter.compare(label, "=");
        filter.saveAs("Zero");
        QCOMPARE(drive.rows(), rows);
        // Stored rows follow column order after the Id and Codice: Pezzi is row 2, Pagato row 3.
        const int k = label == "Pezzi" ? 2 : 3;
        QCOMPARE(stored().at(k), QString("Zero_XFLTRX_%1|Ordini|%2|%3|%4|Equal|And")
                                     .arg(k)
                                     .arg(filter.row(label)->columnName(), value, k == 2 ? "INTEGER" : "BOOL"));

        drive.makeCurrent("Clienti");
        // Loading sets a value equal to the initial one; the row must still come back active and
        // the same rows show.
        filter.use("Zero");
        QVERIFY(filter.row(label)->isActive());
        QCOMPARE(drive.rows(), rows);
    }

    void loadingSkipsEmptyValuesAndUnknownChoices()
    {
        // The first entry becomes the head row here, so Codice sits on the name "Vecchio" itself.
        // The relation names client 7, and Pagato carries the condition "Banana".
        auto w = window(filterRows("Vecchio", "Ordini", {code + "||STRING|Equal", client + "|7|_XDTX_|Equal",
                                                         pieces + "|5|INTEGER|Equal", paid + "|TRUE|BOOL|Banana"}));
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        filter.use("Vecchio");
        // An empty value is skipped, so Codice stays inactive.
        QVERIFY(!filter.row("Codice")->isActive());
        QVERIFY(!filter.row("Nome")->isActive()); // no client 7 to choose
        QCOMPARE(filter.row("Nome")->valueText(), QString("---"));
        QVERIFY(filter.row("Pezzi")->isActive());
        QVERIFY(!filter.row("Pagato")->isActive()); // no comparison word: shown, not in force
        QVERIFY(filter.row("Pagato")->isChecked());
        // Only Pezzi = 5 is in force, which A-4 alone meets.
        QCOMPARE(drive.rows(), QStringList({"A-4"}));
    }

    void stripAtOpening()
    {
        // Filters stored before the window opens get buttons at start, in stored order.
        auto w = window(filterRows("Cheap", "Ordini", {pieces + "|3|INTEGER|Equal", code + "|A|STRING|Major"})
                        + filterRows("Roma", "Clienti", {"x|Roma|STRING|Equal"}));
        FilterDriver filter(w.get());
        QCOMPARE(filter.filterButtons(), QStringList({"Cheap", "Roma"}));
        BREVANT_VERIFY_ICON(w->filterButtons.at(0)->findChild<QPushButton *>("pbList")->icon(),
                            QFileInfo(dbPath).dir().filePath(iconFile));
        // Clienti has no settings row, so its button falls back to the resource icon.
        BREVANT_VERIFY_ICON(w->filterButtons.at(1)->findChild<QPushButton *>("pbList")->icon(), ":/generalIcon");
    }

    void removingATableRemovesItsFiltersOnly()
    {
        // The table of "Ordini2" begins with "Ordini"; only filters whose table is exactly Ordini
        // go with it.
        auto w = window(filterRows("Cheap", "Ordini", {pieces + "|3|INTEGER|Equal", code + "|A|STRING|Major"})
                        + filterRows("Roma", "Clienti", {"x|Roma|STRING|Equal"})
                        + filterRows("Ordini2", "Ordini2", {"x|y|STRING|Equal"}));
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        w->ui->actionAdministrator_Mode->trigger();
        ModalDriver boxes;
        boxes.press(QMessageBox::Yes);
        w->ui->actionRemove_Table->trigger();
        QCOMPARE(boxes.texts(), QStringList({"Eliminare Ordini?"}));
        // Cheap's two rows went with Ordini; Roma and Ordini2 keep theirs.
        QCOMPARE(storedNames(), QStringList({"Roma", "Ordini2"}));
        QCOMPARE(filter.filterButtons(), QStringList({"Roma", "Ordini2"}));
    }

    void refusedNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");

        // Invalid covers empty, blank-only and any name holding the row marker, in any case.
        const QString invalid = "ERRORE: Nome del filtro non valido!";
        QTest::newRow("empty") << "" << invalid;
        QTest::newRow("blanks only") << "  \t " << invalid;
        QTest::newRow("the row marker") << "Nuovo_XFLTRX_1" << invalid;
        QTest::newRow("the row marker, lower case") << "nuovo_xfltrx_" << invalid;
        QTest::newRow("a filter's name") << "Cheap" << "ERRORE: Il filtro 'Cheap' esiste già!";
        // The clash ignores case and surrounding blanks, while the message quotes the name as
        // typed.
        QTest::newRow("a filter's name, other case and blanks") << " CHEAP " << "ERRORE: Il filtro ' CHEAP ' esiste già!";
        // A five-row save of "Orfano" would need the row name "Orfano_XFLTRX_4" for its fifth row,
        // and a row already has it.
        QTest::newRow("a row the save would write") << "Orfano" << "ERRORE: Il filtro 'Orfano' esiste già!";
    }

    void refusedNamesWriteNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);

        // A stray fourth row of "Orfano" is in the way of a five-row save.
        auto w = window(filterRows("Cheap", "Ordini", {pieces + "|3|INTEGER|Equal"})
                        + QStringList({QString("INSERT INTO \"filters\" (\"%1\") VALUES ('Orfano_XFLTRX_4')")
                                           .arg(filterNameColumn)}));
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        const QStringList before = stored();
        ModalDriver boxes;
        boxes.press(QMessageBox::Ok);
        filter.saveAs(name);
        QCOMPARE(boxes.texts(), QStringList({message}));
        // Nothing written, no new button, and the progress dialog never stays up.
        QCOMPARE(stored(), before);
        QCOMPARE(filter.filterButtons(), QStringList({"Cheap"}));
        QVERIFY(w->progressDialog->isHidden());
    }

    void nameIsKeptAsTyped()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        // The name keeps its leading blank and double space: the head row, the row names and the
        // button all use it untrimmed.
        filter.saveAs(" Due  parole");
        QCOMPARE(storedNames().first(), QString(" Due  parole"));
        QCOMPARE(storedNames().at(1), QString(" Due  parole_XFLTRX_1"));
        QCOMPARE(w->filterButtons.first()->savedFilterName, QString(" Due  parole"));
    }

    void cancelledNameDialogSavesNothingLater()
    {
        auto w = window();
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        // The same nameDialog serves saving a filter and naming an imported table structure.
        filter.saveCancelled();
        QVERIFY(w->nameDialog->isHidden());

        // The table-structure import asks next, and is confirmed: only it goes on.
        const QString structure = QFileInfo(dbPath).dir().filePath("Fornitori.tsc");
        QFile file(structure);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // One encoded column line, enough for the import to make the table Fornitori.
        file.write(QString("\n%1###text\n").arg(column(FieldType::String, "Ragione", true)).toUtf8());
        file.close();
        w->askTableStructureName(structure);
        // The Ok must run the import only: no filter rows and no button appear from the cancelled
        // save.
        w->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(PrivateConnection(dbPath).tables().contains("Fornitori"));
        QVERIFY(stored().isEmpty());
        QVERIFY(filter.filterButtons().isEmpty());
    }

    // A save that does not reach the disk whole leaves no row and no button, with one message.
    void failedSaveLeavesNoRowAndNoButton_data()
    {
        QTest::addColumn<bool>("diskFull"); // else a row is refused
        QTest::newRow("a refused row") << false;
        QTest::newRow("a commit that fails") << true;
    }

    void failedSaveLeavesNoRowAndNoButton()
    {
        QFETCH(bool, diskFull);
        // Cheap takes Id 1, so a five-row save takes Ids 2 to 6, and the trigger refuses the
        // third, Id 4.
        auto w = window(filterRows("Cheap", "Ordini", {pieces + "|3|INTEGER|Equal"})
                        + QStringList({QString("CREATE TRIGGER refuse BEFORE INSERT ON \"filters\" "
                                               "WHEN NEW.\"%1\" = 4 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")
                                           .arg(idColumn)}));
        // For the disk-full case the trigger goes and the file-size limit takes its place.
        if (diskFull)
            QVERIFY(PrivateConnection(dbPath).exec("DROP TRIGGER refuse"));
        WindowDriver drive(w.get());
        FilterDriver filter(w.get());
        drive.makeCurrent("Ordini");
        filter.open();
        // More than a page holds: the commit must grow the file.
        filter.type("Codice", QString(6000, QLatin1Char('c')));
        ModalDriver boxes;
        boxes.press(QMessageBox::Ok);
        {
            // The limit lasts only through the save, so later reads and the second save can grow
            // the file.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(QFileInfo(dbPath).size());
            filter.saveAs("Nuovo"); // its rows get the Ids 2, 3, 4...: the third is refused
        }
        // One message, the insert error: the rows written before the refusal are gone too.
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.texts().first().startsWith("ERRORE: Impossibile aggiungere un elemento alla tabella filters!\n"),
                 qPrintable(boxes.texts().first()));
        QCOMPARE(storedNames(), QStringList({"Cheap"}));
        QCOMPARE(filter.filterButtons(), QStringList({"Cheap"}));
        QVERIFY(w->progressDialog->isHidden());

        // Its names were never stored: the same filter is saved under them afterwards.
        QVERIFY(PrivateConnection(dbPath).exec("DROP TRIGGER IF EXISTS refuse"));
        // The same name is accepted now, and no box appears, so the failed save left no row
        // claiming it. Six rows means Cheap's one plus five.
        filter.saveAs("Nuovo");
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(storedNames().size(), 6);
        QCOMPARE(filter.filterButtons(), QStringList({"Cheap", "Nuovo"}));
    }

    void refusedDeletionIsSteppedPast_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("buttons");

        // A condition row is refused: A's head row and its other rows go, and so does A's button.
        QTest::newRow("a condition row") << "A_XFLTRX_1" << QStringList({"A_XFLTRX_1", "AB"})
                                         << QStringList({"AB"});
        // When the head row is refused, it stays with A's button while its condition rows go.
        QTest::newRow("the head row: its button stays") << "A" << QStringList({"A", "AB"})
                                                        << QStringList({"A", "AB"});
    }

    void refusedDeletionIsSteppedPast()
    {
        QFETCH(QString, refused);
        QFETCH(QStringList, left);
        QFETCH(QStringList, buttons);

        // A has four rows (a head and three conditions), AB only its head.
        auto w = window(filterRows("A", "Ordini", {pieces + "|3|INTEGER|Equal", code + "|A|STRING|Major",
                                                   paid + "|TRUE|BOOL|Equal"})
                        + filterRows("AB", "Ordini", {pieces + "|5|INTEGER|Equal"})
                        + QStringList({QString("CREATE TRIGGER keep BEFORE DELETE ON \"filters\" WHEN OLD.\"%1\" = '%2' "
                                               "BEGIN SELECT RAISE(ABORT, 'trattenuto'); END")
                                           .arg(filterNameColumn, refused)}));
        FilterDriver filter(w.get());
        filter.use("A");
        ModalDriver boxes;
        boxes.press(QMessageBox::Yes).press(QMessageBox::Ok);
        filter.deleteChosen();
        // The refusal is shown once, and the deletion goes on past the refused row to the rest.
        QCOMPARE(boxes.boxes().size(), 2); // the question, then the refusal once
        QVERIFY(boxes.texts().at(1).startsWith("ERRORE: Impossibile cancellare il record!"));
        QCOMPARE(storedNames(), left);
        QCOMPARE(filter.filterButtons(), buttons);
    }
};

BREVANT_TEST_MAIN(TestSavedFilters)
#include "tst_savedfilters.moc"
