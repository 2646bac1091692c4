/*
 * Tests ListButtonForm: the label text derived from a table or filter name, and which signal the
 * push button emits. After setFilter, a click emits changeListAndFilter(table, filter); otherwise
 * it emits changeList(table). The two helpers reach the form's label and button by object name.
 */
#include "mainwindow/listbuttonform.h"

#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Returns the child label named "lbListName"; the tests dereference the result directly, so that
// name must exist in the form.
QLabel *nameLabel(const ListButtonForm &button)
{
    return button.findChild<QLabel *>("lbListName");
}

// Returns the child push button named "pbList", used both to click and to read the icon.
QPushButton *pushButton(const ListButtonForm &button)
{
    return button.findChild<QPushButton *>("pbList");
}

} // namespace

class TestListButtonForm : public QObject
{
    Q_OBJECT

private slots:
    void newButton();
    void tableButton_data();
    void tableButton();
    void filterButton_data();
    void filterButton();
    void filterWinsOverTableName();
    void iconReplacesTheListIcon();
};

// Checks the freshly built state: placeholder label text, plain-text format so markup is shown
// literally, an empty button caption, a 35×35 icon and not a filter.
void TestListButtonForm::newButton()
{
    ListButtonForm button;
    QCOMPARE(nameLabel(button)->text(), QString("listName"));
    QCOMPARE(nameLabel(button)->textFormat(), Qt::PlainText);
    QCOMPARE(pushButton(button)->text(), QString());
    QCOMPARE(pushButton(button)->iconSize(), QSize(35, 35));
    QVERIFY(!button.isFilter);
}

void TestListButtonForm::tableButton_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ordinary table") << "Clienti" << "Clienti";
    // The "HIDDENTABLE_" prefix is shown as "#".
    QTest::newRow("hidden table") << "HIDDENTABLE_Archivio" << "#Archivio";
    // A sub-table name is shown as "#" followed by the parent, then the part after "_XSBTUSRX_",
    // then the part between "SUBTABLEFORMAT_" and "_XSBTUSRX", joined by "->".
    QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi"
                               << "#Ordini->Rossi->Righe";
    // The label's plain-text format keeps tags literal.
    QTest::newRow("markup stays text") << "<b>x</b>" << "<b>x</b>";
}

void TestListButtonForm::tableButton()
{
    QFETCH(QString, table);
    QFETCH(QString, shown);

    ListButtonForm button;
    button.setListName(table);
    QCOMPARE(nameLabel(button)->text(), shown);

    // A real click and a direct call to pushed() each emit changeList once, and both carry the raw
    // table name rather than the shown label.
    QSignalSpy list(&button, &ListButtonForm::changeList);
    QSignalSpy filter(&button, &ListButtonForm::changeListAndFilter);
    pushButton(button)->click();
    button.pushed();
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0), QVariantList{table});
    QCOMPARE(list.at(1), QVariantList{table});
    QCOMPARE(filter.count(), 0);
}

void TestListButtonForm::filterButton_data()
{
    QTest::addColumn<QString>("filterName");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ordinary table") << "Clienti di Roma" << "Clienti" << "Clienti di Roma";
    QTest::newRow("hidden table") << "Vecchi" << "HIDDENTABLE_Archivio" << "Vecchi";
    // The hidden-table marker is turned into "#" in a filter name as well.
    QTest::newRow("marker in the filter name") << "HIDDENTABLE_Vecchi" << "Clienti" << "#Vecchi";
}

void TestListButtonForm::filterButton()
{
    QFETCH(QString, filterName);
    QFETCH(QString, table);
    QFETCH(QString, shown);

    ListButtonForm button;
    button.setFilter(filterName, table);
    QVERIFY(button.isFilter);
    QCOMPARE(nameLabel(button)->text(), shown);

    QSignalSpy list(&button, &ListButtonForm::changeList);
    QSignalSpy filter(&button, &ListButtonForm::changeListAndFilter);
    pushButton(button)->click();
    QCOMPARE(filter.count(), 1);
    // The signal's arguments are the table first, then the filter name.
    QCOMPARE(filter.first(), (QVariantList{table, filterName}));
    QCOMPARE(list.count(), 0);
}

// A later setListName changes only the label: the button stays a filter and still emits the table
// and filter given to setFilter.
void TestListButtonForm::filterWinsOverTableName()
{
    ListButtonForm button;
    button.setFilter("Vecchi", "Clienti");
    button.setListName("Ordini");
    QCOMPARE(nameLabel(button)->text(), QString("Ordini"));

    QSignalSpy filter(&button, &ListButtonForm::changeListAndFilter);
    pushButton(button)->click();
    QCOMPARE(filter.count(), 1);
    QCOMPARE(filter.first(), (QVariantList{"Clienti", "Vecchi"}));
}

void TestListButtonForm::iconReplacesTheListIcon()
{
    // An 8×8 red pixmap gives a distinct icon to check against.
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    const QIcon icon(picture);

    ListButtonForm button;
    button.setIcon(icon);
    // Equal cache keys show the button holds the very icon passed in, not a new one drawn from the
    // list icon.
    QCOMPARE(pushButton(button)->icon().cacheKey(), icon.cacheKey());
}

BREVANT_TEST_MAIN(TestListButtonForm)
#include "tst_listbuttonform.moc"
