/*
 * Tests a newTableElement row: one column of a table being defined, with a type, a Required box, a
 * name, or a column picked from another table. Each test builds a row with makeRow, which answers
 * every changeTable request with columns from the fixed columnsOf map, so the row always has a
 * table's columns to offer. The tests set the row's widgets directly or through
 * TableDefinitionDriver, then read back the (name, SQL type) pair from getElement or the list from
 * getSubElements. The data-driven cases store each setup as a callable, so each one runs on a new
 * row.
 */
#include "mainwindow/newtableelement.h"

#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "ui_newtableelement.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>

using Setup = std::function<void(newTableElement *)>;
using Definition = QPair<QString, QString>;
// QTest data columns and QFETCH accept only types known to QMetaType, so the std::function alias
// and the QPair alias are declared here before any addColumn uses them.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Definition)

namespace {

// The tables a row is offered, with their columns, as the page would read them.
const QStringList tables = {"settings", "Clienti", "HIDDENTABLE_Archivio", "Ordini", "SoloId"};
// The tests expect the row's link list to hold only an empty item followed by "Ordini", so
// "filters" never reaches it.
const QStringList linkTargets = {"Ordini", "filters"};
// "settings" has no entry, so value() gives it an empty list. "SoloId" has nothing but its Id,
// which leaves a row related to it with no column to point at.
const QHash<QString, QStringList> columnsOf = {
    {"Clienti", {"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", "NSTRINGFORMAT_Citta"}},
    {"HIDDENTABLE_Archivio", {"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Titolo"}},
    {"Ordini", {"RINTEGERFORMAT_Id", "NSUBTABLEFORMAT_Righe", "RSTRINGFORMAT_Nome"}},
    {"SoloId", {"RINTEGERFORMAT_Id"}},
};

// A row on its own, its requests for columns answered as the page answers them.
std::unique_ptr<newTableElement> makeRow(const QStringList &offered = tables, const QStringList &links = linkTargets)
{
    // The connection must exist before setTables, because the first table's columns are already
    // expected in cbExistField right after makeRow returns; if connected later, that first request
    // would go unanswered.
    auto row = std::make_unique<newTableElement>();
    QObject::connect(row.get(), &newTableElement::changeTable,
                     [](newTableElement *asking, const QString &table) { asking->setExistingFields(columnsOf.value(table)); });
    row->setTables(offered, links);
    return row;
}

// Returns the combo's texts in index order, including empty items; a box with no items gives an
// empty list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The child rows of a sub-table are expected to offer the first eleven of these, with SUBTABLE
// left out.
const QStringList twelveTypes = {"STRING", "DATE", "INTEGER", "REAL", "MONEY", "IMAGE",
                                 "PDF",    "BOOL", "MAIL",    "LINK", "URL",   "SUBTABLE"};

} // namespace

class TestNewTableElement : public QObject
{
    Q_OBJECT

private slots:
    // A new row starts as an optional STRING on the new-column page. Its name is empty, so
    // getElement returns a default, empty pair and it has no child rows.
    void newRowOffersTwelveTypesAndDefinesNothing()
    {
        auto row = makeRow();
        QCOMPARE(itemsOf(row->ui->cbType), twelveTypes);
        QCOMPARE(row->typeNames.size(), 12);
        // Every entry of sqlTypes is "text", yet a column taken from another table reports
        // "Integer" (see definition_data), so that type does not come from this vector.
        QCOMPARE(row->sqlTypes, QVector<QString>(12, "text"));
        QCOMPARE(row->ui->cbType->currentText(), QString("STRING"));
        QVERIFY(!row->ui->cbRequired->isChecked());
        QVERIFY(row->ui->cbRequired->isEnabled());
        QVERIFY(row->ui->leName->text().isEmpty());
        QVERIFY(!row->ui->leName->isHidden());
        QVERIFY(row->ui->cbExistList2->isHidden());
        QVERIFY(row->ui->subFrame->isHidden());
        QCOMPARE(row->ui->tableElementsPages->currentWidget(), row->ui->newElemPage);
        QCOMPARE(row->ui->cbFromTable->text(), QString("Inserisci Campo Da Tabella"));
        QCOMPARE(row->ui->cbRequired->text(), QString("Richiesto"));
        QCOMPARE(row->ui->pbAddNew->toolTip(), QString("Aggiungi un nuovo campo alla tabella"));
        QCOMPARE(row->getElement(), Definition());
        QVERIFY(row->getSubElements().isEmpty());
    }

    // "settings" is left out of the tables, and the HIDDENTABLE_ prefix is shown as "#". Picking a
    // table then puts its internal name in the combo's tool tip.
    void tablesAreOfferedByDisplayNameWithoutMetaTables()
    {
        auto row = makeRow();
        QCOMPARE(itemsOf(row->ui->cbExistList), QStringList({"Clienti", "#Archivio", "Ordini", "SoloId"}));
        QCOMPARE(itemsOf(row->ui->cbExistList2), QStringList({"", "Ordini"}));
        QCOMPARE(row->ui->cbExistList2->currentIndex(), 0); // a link has no target until one is picked
        // Only the first column after the Id is offered: Clienti holds Id, Nome and Citta, so only
        // "Nome" is listed.
        QCOMPARE(itemsOf(row->ui->cbExistField), QStringList({"Nome"})); // the first table's title column

        TableDefinitionDriver::relate(row.get(), "#Archivio");
        QCOMPARE(row->ui->cbExistList->toolTip(), QString("HIDDENTABLE_Archivio"));
        QCOMPARE(itemsOf(row->ui->cbExistField), QStringList({"Titolo"}));
    }

    // Each case pairs a setup, applied to a new row, with the exact pair getElement must return.
    // The name is R or N for Required, then the type plus "FORMAT_", then the typed name with
    // blanks turned to underscores: DATE, "Data di nascita" and Required give
    // "RDATEFORMAT_Data_di_nascita".
    void definition_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Definition>("expected");

        QTest::newRow("date, required")
            << Setup([](newTableElement *r) { TableDefinitionDriver::define(r, "DATE", "Data di nascita", true); })
            << Definition("RDATEFORMAT_Data_di_nascita", "text");
        QTest::newRow("date, optional")
            << Setup([](newTableElement *r) { TableDefinitionDriver::define(r, "DATE", "Data di nascita"); })
            << Definition("NDATEFORMAT_Data_di_nascita", "text");
        // A relation gives "X", the table's internal name, "_XDTX_" and the offered column with
        // its prefix, typed "Integer". The MONEY type, the name and Required set before it leave
        // no trace.
        QTest::newRow("from Clienti: its title column, whatever type and Required say")
            << Setup([](newTableElement *r) {
                   TableDefinitionDriver::define(r, "MONEY", "Importo", true);
                   TableDefinitionDriver::relate(r, "Clienti");
               })
            << Definition("XClienti_XDTX_RSTRINGFORMAT_Nome", "Integer");
        QTest::newRow("from a hidden table: the internal name")
            << Setup([](newTableElement *r) { TableDefinitionDriver::relate(r, "#Archivio"); })
            << Definition("XHIDDENTABLE_Archivio_XDTX_RSTRINGFORMAT_Titolo", "Integer");
        // SoloId offers no column after its Id, so nothing can be pointed at and the pair stays
        // empty.
        QTest::newRow("from a table with no column to point at")
            << Setup([](newTableElement *r) { TableDefinitionDriver::relate(r, "SoloId"); }) << Definition();
        // Switching to LINK clears Required, so the name starts with N. The name comes from the
        // chosen target table, not from the name field.
        QTest::newRow("link to Ordini, Required checked before")
            << Setup([](newTableElement *r) {
                   TableDefinitionDriver::define(r, "STRING", "", true);
                   r->ui->cbType->setCurrentText("LINK");
                   r->ui->cbExistList2->setCurrentText("Ordini");
               })
            << Definition("NLINKFORMAT_Ordini", "text");
        // The link list starts on its empty item, so a link with no target defines nothing.
        QTest::newRow("link left on its empty item")
            << Setup([](newTableElement *r) { r->ui->cbType->setCurrentText("LINK"); }) << Definition();
        // IMAGE unchecks Required, so the Required set just before it is lost.
        QTest::newRow("image after Required is optional")
            << Setup([](newTableElement *r) { TableDefinitionDriver::define(r, "IMAGE", "Foto", true); })
            << Definition("NIMAGEFORMAT_Foto", "text");
        // Choosing SUBTABLE fills in "Nuovo Nome" and clears Required, giving
        // "NSUBTABLEFORMAT_Nuovo_Nome".
        QTest::newRow("sub-table left with its proposed name")
            << Setup([](newTableElement *r) {
                   r->ui->cbRequired->setChecked(true);
                   r->ui->cbType->setCurrentText("SUBTABLE");
               })
            << Definition("NSUBTABLEFORMAT_Nuovo_Nome", "text");
        // The name is not trimmed: the leading blank becomes a second underscore after "FORMAT_",
        // and the accent and apostrophe are kept.
        QTest::newRow("name kept as typed")
            << Setup([](newTableElement *r) { TableDefinitionDriver::define(r, "STRING", " Città d'origine"); })
            << Definition("NSTRINGFORMAT__Città_d'origine", "text");
    }

    void definition()
    {
        QFETCH(Setup, setup);
        QFETCH(Definition, expected);
        auto row = makeRow();
        setup(row.get());
        QCOMPARE(row->getElement(), expected);
    }

    // IMAGE, PDF and SUBTABLE keep the name field; only LINK hides it and shows the link-target
    // list instead.
    void fileSubTableAndLinkAreNeverRequired_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("nameShown");
        QTest::newRow("IMAGE") << "IMAGE" << true;
        QTest::newRow("PDF") << "PDF" << true;
        QTest::newRow("SUBTABLE") << "SUBTABLE" << true;
        QTest::newRow("LINK") << "LINK" << false;
    }

    // Required is checked before each switch, to show that these types both uncheck it and disable
    // it.
    void fileSubTableAndLinkAreNeverRequired()
    {
        QFETCH(QString, type);
        QFETCH(bool, nameShown);
        auto row = makeRow();
        row->ui->cbRequired->setChecked(true);
        row->ui->cbType->setCurrentText(type);
        QVERIFY(!row->ui->cbRequired->isChecked());
        QVERIFY(!row->ui->cbRequired->isEnabled());
        QCOMPARE(!row->ui->leName->isHidden(), nameShown);
        QCOMPARE(!row->ui->cbExistList2->isHidden(), type == "LINK");

        // Any other type gives the box back, unchecked.
        row->ui->cbType->setCurrentText("MAIL");
        QVERIFY(row->ui->cbRequired->isEnabled());
        QVERIFY(!row->ui->cbRequired->isChecked());
        QVERIFY(!row->ui->leName->isHidden());
        QVERIFY(row->ui->cbExistList2->isHidden());
    }

    // Choosing SUBTABLE proposes a name, shows the sub-frame and creates one child row at the top
    // of subLayout. The child is marked isSubElement, offers no SUBTABLE type and gets the same
    // table and link lists as its parent.
    void subTableRowHoldsIndentedChildRows()
    {
        auto row = makeRow();
        // Counts the requests this row makes for a new row on the page, as opposed to a new child.
        QSignalSpy pageRows(row.get(), &newTableElement::addNewElem);
        row->ui->cbType->setCurrentText("SUBTABLE");
        QCOMPARE(row->ui->leName->text(), QString("Nuovo Nome"));
        QVERIFY(!row->ui->subFrame->isHidden());
        QCOMPARE(row->subElements.size(), 1);

        newTableElement *child = row->subElements.first();
        QVERIFY(child->isSubElement);
        QCOMPARE(itemsOf(child->ui->cbType), twelveTypes.mid(0, 11));
        QCOMPARE(child->tables, tables);
        QCOMPARE(child->linkTables, linkTargets);
        QCOMPARE(row->ui->subLayout->indexOf(child), 0);

        // "+" on a child appends another child, not a row of the page.
        child->ui->pbAddNew->click();
        QCOMPARE(row->subElements.size(), 2);
        QCOMPARE(row->ui->subLayout->indexOf(row->subElements.at(1)), 1);
        QCOMPARE(pageRows.count(), 0);
        // The parent's own "+" still asks the page for a row once, and it adds no child.
        row->ui->pbAddNew->click();
        QCOMPARE(pageRows.count(), 1);
        QCOMPARE(row->subElements.size(), 2);
    }

    // getSubElements returns the children's pairs in layout order, with a fixed
    // ("NLONGSTRINGFORMAT_UserPath", "") pair placed second. With three children this gives four
    // entries: child 0, UserPath, child 1, child 2.
    void childRowsGiveTheSubTableColumnsWithUserPathSecond()
    {
        auto row = makeRow();
        row->ui->cbType->setCurrentText("SUBTABLE");
        row->subElements.first()->ui->pbAddNew->click();
        row->subElements.first()->ui->pbAddNew->click();
        TableDefinitionDriver::define(row->subElements.at(0), "STRING", "Descrizione");
        // The third child is INTEGER and Required, so its pair starts with R; the first is
        // optional and starts with N.
        TableDefinitionDriver::define(row->subElements.at(2), "INTEGER", "Quantità", true);
        // The second child stays unnamed: its empty definition keeps its place.
        QCOMPARE(row->getSubElements(), QList<Definition>({{"NSTRINGFORMAT_Descrizione", "text"},
                                                           {"NLONGSTRINGFORMAT_UserPath", ""},
                                                           {"", ""},
                                                           {"RINTEGERFORMAT_Quantità", "text"}}));
    }

    // Each case leaves SUBTABLE for a different kind of type: an ordinary one, LINK and a file
    // type.
    void leavingSubTableDeletesTheChildRows_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("to STRING") << "STRING";
        QTest::newRow("to LINK") << "LINK";
        QTest::newRow("to IMAGE") << "IMAGE";
    }

    void leavingSubTableDeletesTheChildRows()
    {
        QFETCH(QString, other);
        auto row = makeRow();
        row->ui->cbType->setCurrentText("SUBTABLE");
        row->subElements.first()->ui->pbAddNew->click();
        TableDefinitionDriver::define(row->subElements.first(), "STRING", "Descrizione");
        // The QPointer turns null once the child is destroyed, which shows the child is deleted
        // and not only taken off the list.
        QPointer<newTableElement> child = row->subElements.first();

        row->ui->cbType->setCurrentText(other);
        QVERIFY(row->subElements.isEmpty());
        QVERIFY(child.isNull());
        QVERIFY(row->ui->subFrame->isHidden());

        // Coming back to SUBTABLE builds a new, empty child instead of bringing back the old
        // "Descrizione" child. The UserPath pair still comes second, after that empty child.
        row->ui->cbType->setCurrentText("SUBTABLE");
        QCOMPARE(row->subElements.size(), 1);
        QCOMPARE(row->subElements.first()->getElement(), Definition());
        QVERIFY(!row->ui->leName->isHidden());
        QCOMPARE(row->getSubElements(),
                 QList<Definition>({{"", ""}, {"NLONGSTRINGFORMAT_UserPath", ""}}));
    }

    // A top-level row offers Ordini's sub-table column "Righe" as its first column after the Id,
    // while a child row skips it and offers "Nome".
    void childRowPassesOverSubTableAndRelationColumns()
    {
        auto row = makeRow();
        TableDefinitionDriver::relate(row.get(), "Ordini");
        QCOMPARE(itemsOf(row->ui->cbExistField), QStringList({"Righe"}));
        QCOMPARE(row->getElement(), Definition("XOrdini_XDTX_NSUBTABLEFORMAT_Righe", "Integer"));

        row->ui->cbType->setCurrentText("SUBTABLE");
        newTableElement *child = row->subElements.first();
        TableDefinitionDriver::relate(child, "Ordini");
        QCOMPARE(itemsOf(child->ui->cbExistField), QStringList({"Nome"}));
        QCOMPARE(child->getElement(), Definition("XOrdini_XDTX_RSTRINGFORMAT_Nome", "Integer"));
    }

    // With no tables, the relation list is empty but the link list still holds its empty item.
    // Checking "from table" still switches to the relation page, and the row defines nothing.
    void noTablesAtAll()
    {
        auto row = makeRow({}, {});
        QVERIFY(itemsOf(row->ui->cbExistList).isEmpty());
        QCOMPARE(itemsOf(row->ui->cbExistList2), QStringList({""}));
        row->ui->cbFromTable->setChecked(true);
        QCOMPARE(row->ui->tableElementsPages->currentWidget(), row->ui->existElemPage);
        QCOMPARE(row->getElement(), Definition());
    }

    // removeSubtableType drops only the combo item. typeNames keeps all twelve entries, so the
    // combo's indexes 0 to 10 still name the right types, and URL (index 10) still builds
    // "NURLFORMAT_".
    void removingSubTableLeavesElevenTypes()
    {
        auto row = makeRow();
        row->removeSubtableType();
        QCOMPARE(itemsOf(row->ui->cbType), twelveTypes.mid(0, 11));
        QCOMPARE(row->typeNames.size(), 12); // the other indexes still match their type names
        row->ui->cbType->setCurrentText("URL");
        row->ui->leName->setText("Sito");
        QCOMPARE(row->getElement(), Definition("NURLFORMAT_Sito", "text"));
    }
};

// The test class declares Q_OBJECT inside this source file, so its moc output is included right
// after the main.
BREVANT_TEST_MAIN(TestNewTableElement)
#include "tst_newtableelement.moc"
