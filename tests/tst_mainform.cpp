/*
 * Tests the window built by the generated setupUi: object names and creation order, action and
 * button texts, icons and states, menu contents, stacked pages, empty layouts that are filled at
 * run time, and size rules after showing. FormWindow builds a fresh window for each test, so no
 * state carries over between them. Icons are compared against resource paths with the
 * image-compare helpers, and one test checks that swapped icons are caught.
 */
#include "support/imagecompare.h"
#include "support/testmain.h"

#include "ui_brevant.h"

#include <QScrollBar>

namespace {

// The text that stands for a separator action in expected entry lists.
const char *const separator = "-";

// Lists the holder's actions in order, by object name, with separator actions written as "-", so
// that a menu can be compared as a string list.
QStringList entryNames(const QWidget *holder)
{
    QStringList names;
    for (const QAction *action : holder->actions())
        names << (action->isSeparator() ? QString::fromLatin1(separator) : action->objectName());
    return names;
}

// ui holds pointers to children of window, so it is valid only while window lives. window is
// declared first, so it exists before setupUi runs in the constructor.
struct FormWindow
{
    QMainWindow window;
    Ui_Brevant ui;
    FormWindow() { ui.setupUi(&window); }
};

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void windowName_data();
    void windowName();
    void windowAsBuilt();
    void actionsInCreationOrder();
    void action_data();
    void action();
    void swappedIconsAreToldApart_data();
    void swappedIconsAreToldApart();
    void menusOnTheBar();
    void menuEntries_data();
    void menuEntries();
    void stackPages_data();
    void stackPages();
    void button_data();
    void button();
    void receivingLayoutsAreEmpty_data();
    void receivingLayoutsAreEmpty();
    void listWidgets();
    void stripPaneAndListColumnKeepTheirSize_data();
    void stripPaneAndListColumnKeepTheirSize();
    void stripScrollsSidewaysOnly();
};

void TestMainForm::windowName_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // setupUi gives an unnamed window its own name but leaves a name that is already set.
    QTest::newRow("unnamed window is named") << QString() << QStringLiteral("Brevant");
    QTest::newRow("named window keeps its name") << QStringLiteral("mainWindow") << QStringLiteral("mainWindow");
}

void TestMainForm::windowName()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    QMainWindow window;
    window.setObjectName(before);
    Ui_Brevant ui;
    ui.setupUi(&window);
    QCOMPARE(window.objectName(), after);
}

void TestMainForm::windowAsBuilt()
{
    FormWindow form;
    QMainWindow &w = form.window;
    const Ui_Brevant &ui = form.ui;

    // Besides size, title and icon, these check that the window's central widget, menu bar and
    // status bar are the same objects ui points to.
    QCOMPARE(w.size(), QSize(907, 668));
    QCOMPARE(w.windowTitle(), QStringLiteral("Brevant"));
    BREVANT_VERIFY_ICON(w.windowIcon(), QStringLiteral(":/listIcon"));
    QCOMPARE(w.centralWidget(), ui.centralWidget);
    QCOMPARE(w.menuBar(), ui.menuBar);
    QCOMPARE(w.statusBar(), ui.statusBar);
    QCOMPARE(w.toolBarArea(ui.mainToolBar), Qt::TopToolBarArea);
    QVERIFY(ui.mainToolBar->actions().isEmpty());
    QCOMPARE(ui.statusBar->currentMessage(), QString());

    // splitter_2 stacks the list strip above the lower frame; splitter puts the list column left
    // of the page stack.
    QCOMPARE(ui.splitter_2->orientation(), Qt::Vertical);
    QCOMPARE(ui.splitter_2->widget(0), ui.listTableFrame);
    QCOMPARE(ui.splitter_2->widget(1), ui.downFrame);
    QCOMPARE(ui.splitter->orientation(), Qt::Horizontal);
    QCOMPARE(ui.splitter->widget(0), ui.listFrame);
    QCOMPARE(ui.splitter->widget(1), static_cast<QWidget *>(ui.stPages));
}

void TestMainForm::actionsInCreationOrder()
{
    // FindDirectChildrenOnly keeps to actions owned by the window itself, which findChildren
    // returns in creation order.
    FormWindow form;
    QStringList names;
    for (const QAction *action : form.window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        names << action->objectName();
    const QStringList expected = {
        "actionTable", "actionAdd_Field", "actionRemove_Table", "actionTool", "actionTech_Mod",
        "actionDelete_All_Database", "actionExport", "actionExport_To_File", "actionAutoExportAll",
        "actionClear_Selected_List", "actionImport_From_File_Fernwick_File", "actionNew_Db", "actionOpen_Db",
        "actionShow_Hidden_Tables", "actionImport_Table_Structure", "actionAdministrator_Mode",
        "actionChange_Table_Icon", "actionExit", "actionDeleteFilter", "actionClear_All_Tables",
        "actionExport_Selected_Record_To_File", "actionExport_All_Tables_Structures",
        "actionExport_Selected_Tables_Structure", "actionExport_Selected_Record_To_File_txt",
    };
    QCOMPARE(names, expected);
}

void TestMainForm::action_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip"); // empty: none of its own
    QTest::addColumn<QString>("icon");    // empty: no icon
    QTest::addColumn<bool>("checkable");

    // One entry per action, turned into a data row named after the action.
    const struct
    {
        const char *name;
        const char *text;
        const char *toolTip;
        const char *icon;
        bool checkable;
    } rows[] = {
        {"actionTable", "New Table", "", ":/addTableIcon", false},
        {"actionAdd_Field", "Add Field", "", ":/addFieldIcon", false},
        {"actionRemove_Table", "Remove Table", "Remove Selected Table", ":/removeTableIcon", false},
        {"actionTool", "About", "About", ":/InfoIcon", false},
        {"actionTech_Mod", "Advanced Mode", "", "", true},
        {"actionDelete_All_Database", "Delete All Tables", "", ":/removeTableIcon", false},
        {"actionExport", "Export To File (Fernwick File)", "", ":/exportFwkIcon", false},
        {"actionExport_To_File", "Export To File", "", ":/exportAllIconTxt", false},
        {"actionAutoExportAll", "AutoExport All (Fernwick File)", "", ":/exportAllIcon", false},
        {"actionClear_Selected_List", "Clear Selected Table", "", ":/clearIcon", false},
        {"actionImport_From_File_Fernwick_File", "Import From File (Fernwick File)", "", ":/importIcon", false},
        {"actionNew_Db", "New Db", "", ":/newDbIcon", false},
        {"actionOpen_Db", "Open Db", "", ":/openDbIcon", false},
        {"actionShow_Hidden_Tables", "Show Hidden Tables", "", "", true},
        {"actionImport_Table_Structure", "Import Table Structure", "", ":/importTableStructureIcon", false},
        {"actionAdministrator_Mode", "Administrator Mode", "", "", true},
        {"actionChange_Table_Icon", "Change Table Icon", "", ":/changeIconIcon", false},
        {"actionExit", "Exit", "", ":/exitIcon", false},
        {"actionDeleteFilter", "deleteFilter", "", ":/cancelIcon", false},
        {"actionClear_All_Tables", "Clear All Tables", "", ":/clearAllIcon", false},
        {"actionExport_Selected_Record_To_File", "Export Selected Record To File", "", ":/exportSingleIcon", false},
        {"actionExport_All_Tables_Structures", "Export All Tables Structures", "", ":/exportAllStructIcon", false},
        {"actionExport_Selected_Tables_Structure", "Export Selected Tables Structure", "", ":/exportStructIcon",
         false},
        {"actionExport_Selected_Record_To_File_txt", "Export Selected Record To File", "", ":/exportIcon", false},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.text)
                                << QString::fromLatin1(row.toolTip) << QString::fromLatin1(row.icon)
                                << row.checkable;
}

void TestMainForm::action()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);

    FormWindow form;
    const QAction *action = form.window.findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // Without a tool tip of its own an action shows its text.
    QCOMPARE(action->toolTip(), toolTip.isEmpty() ? text : toolTip);
    if (icon.isEmpty())
        QVERIFY(action->icon().isNull());
    else
        BREVANT_VERIFY_ICON(action->icon(), icon);
    // Every action starts unchecked, with no shortcut, enabled and visible.
    QCOMPARE(action->isCheckable(), checkable);
    QVERIFY(!action->isChecked());
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(action->isEnabled());
    QVERIFY(action->isVisible());
}

// Pairs of objects whose icons look alike; the last pair also differs in icon size.
void TestMainForm::swappedIconsAreToldApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("open and new database") << "actionOpen_Db" << "actionNew_Db";
    QTest::newRow("two exports") << "actionExport" << "actionExport_To_File";
    QTest::newRow("next and previous") << "pbNext" << "pbPrev";
    QTest::newRow("return and exit, other sizes") << "pbReturn" << "actionExit";
}

// The tolerant comparison must still catch a wrong icon: each object is checked
// against the other's resource.
void TestMainForm::swappedIconsAreToldApart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    const QHash<QString, QString> resources = {
        {"actionOpen_Db", ":/openDbIcon"}, {"actionNew_Db", ":/newDbIcon"},
        {"actionExport", ":/exportFwkIcon"}, {"actionExport_To_File", ":/exportAllIconTxt"},
        {"pbNext", ":/nextIcon"}, {"pbPrev", ":/prevIcon"},
        {"pbReturn", ":/returnIcon"}, {"actionExit", ":/exitIcon"},
    };
    FormWindow form;
    // Looks for an action first and then a push button; if neither is found, the null icon makes
    // the check below fail.
    const auto iconOf = [&form](const QString &name) {
        if (const auto *action = form.window.findChild<QAction *>(name))
            return action->icon();
        const auto *button = form.window.findChild<QPushButton *>(name);
        return button ? button->icon() : QIcon();
    };
    BREVANT_VERIFY_ICON(iconOf(first), resources.value(first));
    BREVANT_VERIFY_ICON(iconOf(second), resources.value(second));
    // Each icon must fail against the other object's resource, which shows the tolerant comparison
    // still tells them apart.
    QVERIFY(!iconShowsResource(iconOf(first), resources.value(second)));
    QVERIFY(!iconShowsResource(iconOf(second), resources.value(first)));
}

void TestMainForm::menusOnTheBar()
{
    FormWindow form;
    const Ui_Brevant &ui = form.ui;
    // The menu bar's order is File, Options, About, and all three menus are owned by the bar.
    const QList<QAction *> onBar = ui.menuBar->actions();
    QCOMPARE(onBar.size(), 3);
    QCOMPARE(onBar.at(0), ui.menuNew->menuAction());
    QCOMPARE(onBar.at(1), ui.menuOptions->menuAction());
    QCOMPARE(onBar.at(2), ui.menu->menuAction());
    QCOMPARE(ui.menuNew->title(), QStringLiteral("File"));
    QCOMPARE(ui.menuOptions->title(), QStringLiteral("Options"));
    QCOMPARE(ui.menu->title(), QStringLiteral("About"));
    for (const QMenu *menu : {ui.menuNew, ui.menu, ui.menuOptions})
        QCOMPARE(menu->parent(), static_cast<QObject *>(ui.menuBar));

    // Created in the order menuNew, menu, menuOptions, whatever their place on the bar.
    QStringList created;
    for (const QMenu *menu : ui.menuBar->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        created << menu->objectName();
    QCOMPARE(created, (QStringList{"menuNew", "menu", "menuOptions"}));
}

void TestMainForm::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");

    // Separators must stand exactly where listed; entries are compared in order.
    QTest::newRow("File") << QStringLiteral("menuNew")
                          << QStringList{"actionNew_Db", "actionOpen_Db", separator, "actionTable",
                                         "actionAdd_Field", "actionRemove_Table", "actionChange_Table_Icon",
                                         "actionDeleteFilter", separator, "actionExit"};
    QTest::newRow("Options") << QStringLiteral("menuOptions")
                             << QStringList{"actionClear_Selected_List",
                                            "actionClear_All_Tables",
                                            "actionDelete_All_Database",
                                            separator,
                                            "actionExport_To_File",
                                            "actionExport_Selected_Record_To_File_txt",
                                            separator,
                                            "actionExport_All_Tables_Structures",
                                            "actionExport_Selected_Tables_Structure",
                                            "actionImport_Table_Structure",
                                            separator,
                                            "actionExport",
                                            "actionExport_Selected_Record_To_File",
                                            "actionImport_From_File_Fernwick_File",
                                            "actionAutoExportAll",
                                            separator,
                                            "actionShow_Hidden_Tables",
                                            "actionTech_Mod",
                                            "actionAdministrator_Mode"};
    QTest::newRow("About") << QStringLiteral("menu") << QStringList{"actionTool"};
}

void TestMainForm::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);

    FormWindow form;
    // findChild searches the bar's whole subtree, so the menu is found by name wherever it sits
    // under the bar.
    const QMenu *found = form.ui.menuBar->findChild<QMenu *>(menu);
    QVERIFY(found);
    QCOMPARE(entryNames(found), entries);
}

void TestMainForm::stackPages_data()
{
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("shown");

    // The third column is the page index shown right after setupUi.
    QTest::newRow("strip stack") << QStringLiteral("sWControls") << QStringList{"tablesPage", "filtersPage"} << 0;
    QTest::newRow("page stack") << QStringLiteral("stPages")
                                << QStringList{"newTable", "calcPage", "userPage", "newUserPage", "filterPage"} << 2;
}

void TestMainForm::stackPages()
{
    QFETCH(QString, stack);
    QFETCH(QStringList, pages);
    QFETCH(int, shown);

    FormWindow form;
    const QStackedWidget *stacked = form.window.findChild<QStackedWidget *>(stack);
    QVERIFY(stacked);
    QCOMPARE(stacked->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        const QWidget *page = stacked->widget(i);
        QCOMPARE(page->objectName(), pages.at(i));
        // QCOMPARE on two C strings compares their text, so each page must be a plain QWidget, not
        // a subclass.
        QCOMPARE(page->metaObject()->className(), "QWidget");
    }
    QCOMPARE(stacked->currentIndex(), shown);
}

void TestMainForm::button_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QSize>("iconSize"); // invalid: the style's size
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");

    // A default QSize is invalid, so rows using it skip the icon-size check and accept the style's
    // size.
    const QSize styled;
    QTest::newRow("pbDbName") << "pbDbName" << " No DataBase Loaded" << ":/dbNameIcon" << QSize(25, 25) << true
                              << false;
    QTest::newRow("pbFiltersPage") << "pbFiltersPage" << "" << ":/ledOnIcon" << styled << true << false;
    QTest::newRow("pbFilter") << "pbFilter" << " Filters" << ":/ledOffIcon" << QSize(20, 20) << false << false;
    QTest::newRow("pbUserPrev") << "pbUserPrev" << "" << ":/ArrowSx" << styled << false << false;
    QTest::newRow("pbUserNext") << "pbUserNext" << "" << ":/arrowDx" << styled << false << false;
    QTest::newRow("pbSort") << "pbSort" << "A-Z" << "" << styled << true << true;
    QTest::newRow("pbNewUser") << "pbNewUser" << " Add" << ":/addIcon" << QSize(28, 28) << false << false;
    QTest::newRow("pbCalc") << "pbCalc" << " Calc" << ":/calcIcon" << QSize(28, 28) << false << false;
    QTest::newRow("pbIconImage") << "pbIconImage" << " Add/View" << ":/imageIcon" << QSize(20, 20) << false
                                 << false;
    QTest::newRow("pbResult") << "pbResult" << "Result" << ":/refreshCalcIcon" << QSize(28, 28) << false << false;
    QTest::newRow("pbExitCalc") << "pbExitCalc" << "Return" << ":/returnIcon" << QSize(28, 28) << false << false;
    QTest::newRow("pbHideList") << "pbHideList" << "" << ":/hideListIcon" << styled << true << true;
    QTest::newRow("pbPrev") << "pbPrev" << "" << ":/prevIcon" << styled << false << false;
    QTest::newRow("pbNext") << "pbNext" << "" << ":/nextIcon" << styled << false << false;
    QTest::newRow("pbDeleteUser") << "pbDeleteUser" << " Delete" << ":/removeItemIcon" << QSize(25, 25) << false
                                  << false;
    QTest::newRow("pbEditUser") << "pbEditUser" << " Edit" << ":/editIcon" << QSize(25, 25) << false << false;
    QTest::newRow("pbReturn") << "pbReturn" << " Return" << ":/returnIcon" << QSize(25, 25) << false << false;
    QTest::newRow("pbSaveNewUser") << "pbSaveNewUser" << " Save" << ":/okIcon" << QSize(25, 25) << false << false;
    QTest::newRow("pbCancelEdit") << "pbCancelEdit" << " Cancel" << ":/cancelIcon" << QSize(25, 25) << false
                                  << false;
    QTest::newRow("pbSaveFilters") << "pbSaveFilters" << " Ok" << ":/okIcon" << QSize(25, 25) << false << false;
    QTest::newRow("pbNewFilter") << "pbNewFilter" << " New Filter" << ":/addIcon" << QSize(25, 25) << false
                                 << false;
    QTest::newRow("pbCancelFilters") << "pbCancelFilters" << " Cancel" << ":/cancelIcon" << QSize(25, 25) << false
                                     << false;
    QTest::newRow("pbResetFilters") << "pbResetFilters" << " Reset" << ":/clearIcon" << QSize(25, 25) << false
                                    << false;
}

void TestMainForm::button()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QSize, iconSize);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);

    FormWindow form;
    const QPushButton *button = form.window.findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    if (icon.isEmpty())
        QVERIFY(button->icon().isNull());
    else
        BREVANT_VERIFY_ICON(button->icon(), icon);
    if (iconSize.isValid())
        QCOMPARE(button->iconSize(), iconSize);
    QCOMPARE(button->isCheckable(), checkable);
    QCOMPARE(button->isChecked(), checked);
    // Only the two save buttons are default buttons; every other button must not be.
    const bool isDefault = name == QLatin1String("pbSaveNewUser") || name == QLatin1String("pbSaveFilters");
    QCOMPARE(button->isDefault(), isDefault);
}

void TestMainForm::receivingLayoutsAreEmpty_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("page");

    // Each row names a layout, its class and the page whose widgets it must belong to.
    QTest::newRow("table buttons") << "listButtonLayout" << "QHBoxLayout" << "tablesPage";
    QTest::newRow("saved-filter buttons") << "filtersButtonLayout" << "QHBoxLayout" << "filtersPage";
    QTest::newRow("field-definition rows") << "newTableLayout" << "QVBoxLayout" << "newTable";
    QTest::newRow("calculator rows") << "calcLayout" << "QVBoxLayout" << "calcPage";
    QTest::newRow("record-view rows") << "datiLayout" << "QVBoxLayout" << "userPage";
    QTest::newRow("editor rows") << "inputDataLayout" << "QVBoxLayout" << "newUserPage";
    QTest::newRow("filter rows") << "filterDataLayout" << "QVBoxLayout" << "filterPage";
}

void TestMainForm::receivingLayoutsAreEmpty()
{
    QFETCH(QString, layout);
    QFETCH(QString, className);
    QFETCH(QString, page);

    FormWindow form;
    const QLayout *found = form.window.findChild<QLayout *>(layout);
    QVERIFY(found);
    QCOMPARE(QString::fromLatin1(found->metaObject()->className()), className);
    // The layout must start empty, since its items are added only at run time.
    QCOMPARE(found->count(), 0);

    // Whatever the layout receives lands on its page.
    bool onPage = false;
    // Walks every ancestor, so the page may be any number of levels above the layout's widget.
    for (const QWidget *w = found->parentWidget(); w; w = w->parentWidget())
        onPage = onPage || w->objectName() == page;
    QVERIFY2(onPage, qPrintable(layout + QStringLiteral(" is not on ") + page));
}

void TestMainForm::listWidgets()
{
    FormWindow form;
    const Ui_Brevant &ui = form.ui;

    // The list strip has a fixed height of 150, and the list column may range from 100 to 350
    // wide.
    QCOMPARE(ui.listTableFrame->minimumHeight(), 150);
    QCOMPARE(ui.listTableFrame->maximumHeight(), 150);
    QCOMPARE(ui.listFrame->minimumWidth(), 100);
    QCOMPARE(ui.listFrame->maximumWidth(), 350);

    // The button strip never shows a vertical bar and resizes its content; the other scroll areas
    // resize theirs and have no frame.
    QCOMPARE(ui.scrollAreaListButtons->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(ui.scrollAreaListButtons->widgetResizable());
    QCOMPARE(ui.scrollAreaListButtons->frameShape(), QFrame::StyledPanel);
    for (const QScrollArea *area :
         {ui.newElementScroll, ui.calcScroll, ui.datiScroll, ui.inputScrollArea, ui.filterScrollArea}) {
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
    }

    QVERIFY(ui.pbUserPrev->autoRepeat());
    QVERIFY(ui.pbUserNext->autoRepeat());
    QCOMPARE(ui.userSearchEdit->toolTip(), QStringLiteral("Search text in the Area View."));
    QCOMPARE(ui.pbUserPrev->toolTip(), QStringLiteral("Search Backward."));
    QCOMPARE(ui.pbUserNext->toolTip(), QStringLiteral("Search Forward."));
    QCOMPARE(ui.pbHideList->toolTip(), QStringLiteral("Hide/Show List"));
    QCOMPARE(ui.userListWidget->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(ui.userListWidget->count(), 0);
    QVERIFY(ui.leDbName->isReadOnly());
    QCOMPARE(ui.lbListName->text(), QStringLiteral("List"));
    QCOMPARE(ui.lbViewInfo->text(), QStringLiteral("Info"));
    QCOMPARE(ui.lbListIcon->minimumSize(), QSize(100, 50));
    QCOMPARE(ui.lbListIcon->maximumSize(), QSize(100, 50));
    QCOMPARE(ui.bbNewTable->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestMainForm::stripPaneAndListColumnKeepTheirSize_data()
{
    QTest::addColumn<QSize>("windowSize");

    QTest::newRow("as built") << QSize(907, 668);
    QTest::newRow("large") << QSize(1800, 1300);
}

// Checks that the size rules hold after a real layout, both at the built size and at a much larger
// one, and that the page stack gets more width than the list column.
void TestMainForm::stripPaneAndListColumnKeepTheirSize()
{
    QFETCH(QSize, windowSize);

    FormWindow form;
    form.window.resize(windowSize);
    form.window.show();
    // Waiting for exposure makes the geometry below come from the laid-out window rather than from
    // hints.
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));

    QCOMPARE(form.ui.listTableFrame->height(), 150);
    QVERIFY(form.ui.listFrame->width() <= 350);
    QVERIFY(form.ui.listFrame->width() >= 100);
    QVERIFY(form.ui.stPages->width() > form.ui.listFrame->width());
}

void TestMainForm::stripScrollsSidewaysOnly()
{
    FormWindow form;
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));

    // Forty buttons at least 120 wide cannot fit beside each other in the strip; adding them to
    // the layout gives them to its widget, which then owns them.
    for (int i = 0; i < 40; ++i) {
        auto *button = new QPushButton(QStringLiteral("Tabella %1").arg(i));
        button->setMinimumSize(120, 50);
        form.ui.listButtonLayout->addWidget(button);
    }
    // Processing events and a zero wait let the pending layout requests settle before anything is
    // measured.
    QCoreApplication::processEvents();
    QTest::qWait(0);

    // The overflow must go sideways: the height stays 150, only the horizontal bar is shown, and
    // its range is above zero.
    QCOMPARE(form.ui.listTableFrame->height(), 150);
    QVERIFY(!form.ui.scrollAreaListButtons->verticalScrollBar()->isVisible());
    QVERIFY(form.ui.scrollAreaListButtons->horizontalScrollBar()->isVisible());
    QVERIFY(form.ui.scrollAreaListButtons->horizontalScrollBar()->maximum() > 0);
}

BREVANT_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
