#ifndef BREVANT_H
#define BREVANT_H

#include "datastore/columndefinition.h"
#include "datastore/fieldvaluelist.h"
#include "datastore/namecodec.h"
#include "datastore/recordwriter.h"
#include "mainwindow/aboutform.h"
#include "records/filtercondition.h"
#include "records/recordlistindex.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Ui_Brevant;
class DbAccess;
class ListButtonForm;
class QListWidgetItem;
class StripIcons;
class calcForm;
class chooseNameForm;
class inputDataForm;
class newTableElement;
class outputDataForm;
class progressBarForm;

// The main window: it owns the database object, the form, the dialogs, the strips and the
// rows of every page. Its operations are spread over the subsystem folders; below, each
// group names the file that defines it, folder by folder and file by file.
class Brevant : public QMainWindow
{
    Q_OBJECT

public:
    explicit Brevant(QWidget *parent = nullptr);
    ~Brevant() override;

    // ---- datastore/ ----
    // brevantstore.cpp: forwarders to MetaTables and RecordWriter, with the window's state.
    bool createTableChecked(const QString &table, const ColumnDefinitionList &columns);
    void ensureSettingsTable();
    void ensureFiltersTable();
    void ensureSubtablesConfigsTable();
    // A table with its sub-table definitions and its "settings" row, or nothing of it.
    bool createWholeTable(const QString &table, const ColumnDefinitionList &columns,
                          const QList<FieldDefinition> &subTableFields, const QString &iconPath);
    // A field with its definition rows, or nothing of it.
    bool addWholeField(const QString &table, const FieldDefinition &field);
    bool saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                            const ColumnDefinitionList &columns);
    bool addFieldToTable(const QString &table, const QString &column, const QString &sqlType);
    QList<SubTableFieldConfig> subTableFieldConfigs(const QString &configName);
    void removeSubTableConfigs(const QString &configName);
    void createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                        const QString &parentTable);
    int addRecord(const QString &table, FieldValueList list, bool useGivenId);
    bool updateRecordFields(int id, const FieldValueList &list);
    bool updateRecordField(int id, const QString &column, const QString &value);
    // The record editor's save of record `id` of the current table: whole, its sub-tables
    // following a changed title, or nothing.
    bool saveEditedRecord(int id, const FieldValueList &list);
    QString buildUserPath(int id, QString name) const;
    // The icon rows of "settings", through TableIconStore.
    bool setTableIconPath(const QString &table, const QString &iconPath);
    void removeTableIconRow(int id);

    // ---- mainwindow/ ----
    // brevant.cpp
    void updateProgress(int done, int total);
    // Single-button warning in messageBox; pending writes reach the disk first.
    void showWarning(const QString &text);
    // A question before a destructive step: true only for Yes.
    bool askYesNo(const QString &question);
    // databaseopening.cpp
    // `mustExist`: a path that names no file fails instead of making a new database.
    void openDatabase(const QString &path, bool mustExist = false);
    void refreshTableList(bool skipLockCheck);
    void setReadOnly(bool on);
    // Switches the controls that read-only mode or the lack of a current table disable.
    void enableControls();
    // Whether read-only mode disables this button or action: its slot then refuses to run,
    // also when called directly.
    bool refusedInReadOnly(QObject *control) const;
    // tabledefinition.cpp
    void prepareAddFieldRows();
    newTableElement *appendTableElement(bool mayOfferSubTable);
    void clearTableElements();
    // tableremoval.cpp
    // False when the table stays. `bulk`: one of a run of drops, whose owner tells failures.
    bool dropCurrentTable(bool bulk);
    // tablestrip.cpp
    QIcon tableIcon(const QString &table);
    void buildTableStrip();
    // A table the program has just made joins the list, and the strip when the modes show it.
    void listMadeTable(const QString &table);
    // A table just created joins the list; its button is made when `withButton`, which each
    // creator decides by its own rule for hidden tables.
    void listCreatedTable(const QString &table, bool withButton);
    // Whether the modes give the table a button.
    bool stripShows(const QString &table) const;
    void rebuildTableStrip();
    void clearListButtons();
    // The window's names of tables renamed under it: the table list, the buttons of both
    // strips and the table a step back leads to.
    void followRenamedTables(const QVector<TableRename> &renames);
    // Copies a chosen icon file into the data folder; gives its stored path, or an empty
    // text once the user has been told that the copy was refused.
    QString copyTableIcon(const QString &chosen);

    // ---- records/ ----
    // calculator.cpp
    void clearCalculator();
    // filterpage.cpp
    bool recordMatchesFilters(const QString &table, int id);
    bool filtersActive() const;
    // recordeditor.cpp
    void clearRecordEditor();
    void buildRecordEditor(int id, bool isNew);
    // recordlist.cpp
    void fillRecordList(const QString &table);
    // After a refill: the list's first row current and its record on view, or an empty view.
    void showFirstListedRecord();
    // recordview.cpp
    void clearRecordView();
    void buildRecordView(int id, const QString &table);
    void deleteRecordViewRows();
    // savedfilters.cpp
    void loadSavedFilterButtons();
    void removeTableFilters(const QString &table);
    // records/ filters, the rest: filterpage.cpp
    void clearFilterRows();
    void buildFilterRows();
    void storeAppliedFilter();
    void restoreFilterRows();
    // The page's rows as the record test reads them, each read once.
    QVector<FilterCondition> filterConditions() const;
    // The warning of every active real or money row whose text is no number, once each.
    void warnInvalidFilterNumbers();
    // records/ filters, the rest: savedfilters.cpp
    void loadSavedFilter(const QString &filterName);
    void addFilterButton(const QString &filterName, const QString &table, const QIcon &icon);
    void removeFilterButton(const QString &filterName);

    // ---- exchange/ ----
    // exchangefiles.cpp
    void writeExchangeFile(const QString &fileName, const QString &table);
    void importExchangeFile(const QString &fileName);
    bool isTableCompatible(const QString &table, const FieldValueList &list);
    // readableexports.cpp
    void writeReadableTableFile(const QString &fileName);
    // structurefiles.cpp
    void writeTableStructureFile(const QString &table, const QStringList &columns);
    void askTableStructureName(const QString &path);
    void importTableStructureFile(const QString &fileName, const QString &table);

    // ---- state, by the folder that keeps it ----
    // datastore/
    bool reportDuplicateIds = true; // off while an exchange file is imported
    // mainwindow/
    Ui_Brevant *ui;
    DbAccess *database = nullptr;
    NameCodec codec;
    QMessageBox messageBox;
    AboutForm aboutForm;
    chooseNameForm *nameDialog = nullptr;
    progressBarForm *progressDialog = nullptr;
    bool readOnly = false;
    bool administratorMode = false;
    bool advancedMode = false;
    bool showHiddenTables = false;
    QString dbPath;
    QString dbFolder;
    QString dbFileName;
    QString docFolderName;
    QString docFolder;
    QString dataFolderName;
    QString dataFolder;
    QStringList tableNames;
    QList<ListButtonForm *> tableButtons;
    QList<ListButtonForm *> filterButtons;
    QVector<newTableElement *> tableElements;
    QStringList pageLinkTargets; // of the current table, read when the page opens
    QString structureFilePath;
    // records/
    QString currentTable;
    int currentRecordId = 0;
    int currentRow = 0;
    QString previousTable;
    int previousRecordId = 0;
    QMap<QString, int> recordIdByTitle; // titles as the last fill listed them; rows go by listIndex
    bool fillingRecordList = false;
    std::optional<QString> pendingFill; // a fill asked for while one ran
    QList<QListWidgetItem *> searchHits;
    int searchPos = 0;
    int fieldCount = 0;
    QList<outputDataForm *> recordViewRows;
    // Rows beyond the columns of the table on view, off the page: the next table with more
    // columns sets them up instead of building rows from their form.
    QList<outputDataForm *> spareViewRows;
    QList<QPointer<outputDataForm>> retiredViewRows; // cleared away, their deletion deferred
    // The record the view was last built for; none at start and after clearRecordView().
    // Edit and Delete act on it: currentRecordId can name a record never shown.
    std::optional<int> viewedRecordId;
    bool editingRecord = false;
    // The record the editor was last built for, which a save in edit mode writes.
    int editorRecordId = 0;
    QList<inputDataForm *> recordEditorRows;
    QList<inputDataForm *> filterRows;
    QVector<FilterRowState> appliedFilterRows; // the rows as the last application left them
    QString currentFilterName;
    QList<calcForm *> calcRows;

private slots:
    // ---- mainwindow/ ----
    // brevant.cpp
    void about();
    // databaseopening.cpp
    void newDb();
    void openDb();
    // tabledefinition.cpp
    void newTable();
    void addNewTableElement();
    void acceptedNewTable();
    void cancelNewTable();
    void changeElementSelectedTable(newTableElement *nTe, QString table);
    void addField();
    void addTableIcon();
    // tableremoval.cpp
    void removeTable();
    void deleteAll();
    void clearTable();
    void clearAllTables();
    // tablestrip.cpp
    void changeTableIcon();
    void administratorModeEnabled(bool on);
    void enableTechMod();
    void showHiddenTable();
    void changeToFilterPage();
    void hideShowList(bool on);
    void showDbPath(bool on);
    void switchToFilters(bool on);

    // ---- records/ ----
    // calculator.cpp
    void changeToCalcPage();
    void calcResult();
    // filterpage.cpp
    void enableFilters();
    void disableFilters();
    void cancelFilterOperation();
    // navigation.cpp
    void changeTable(QString table);
    void goToRequest(QString listName, int Id);
    void goToSubTableRequest(QString listName);
    void callFilter(QString listName, int Id);
    void linkToFilter(int Id, QString callListName, QString recordTitle);
    void goBack();
    // recordeditor.cpp
    void newRecord();
    void changeToNewUserPage();
    void deleteUser();
    void updateUser();
    // recordlist.cpp
    void changeToUsersPage();
    void vwRecord(int id);
    void userSelectionChange();
    void nextRecord();
    void prevRecord();
    void userSearch(QString userName);
    void userSearchNext();
    void userSearchPrev();
    void sort(bool on);
    // savedfilters.cpp
    void changeTableAndFilter(QString table, QString filterName);
    void deleteFilter();
    void createNewFilter();
    void waitForName();
    void removeSavedFilter(QString filterName);

    // ---- exchange/ ----
    // exchangefiles.cpp
    void exportToFile();
    void autoExportAll();
    void importFromFile();
    void exportingSingleToFile(QString fileName, QString tableName, int Id);
    void exportSingleToFile();
    // readableexports.cpp
    void exportToFileHumanReading();
    void exportSingleToFileTxt();
    void exportingSingleToFileHumanReading(QString fileName, QString selectedTable, int Id);
    // structurefiles.cpp
    void autoExportAllStructures();
    void exportSelectedStructure();
    void importTableStructure();
    void waitingForTableStructureName();

private:
    // ---- mainwindow/ ----
    // brevant.cpp
    void connectActions();
    void fillToolBar();
    void holdTransfersWhileAskingNames();
    // databaseopening.cpp
    void openLastDatabase();
    void checkLock();
    void releaseLock();
    void chooseAndOpenDatabase(bool createNew);
    void showNoDatabase();
    // formtexts.cpp
    void setFormTexts();
    // tablestrip.cpp
    void makeTableButton(const QString &table, StripIcons &icons);
    void removeButtons(QList<ListButtonForm *> &buttons);

    // ---- records/ ----
    // navigation.cpp
    void showTableHeader(const QString &table);
    void showNoCurrentTable();
    // recordlist.cpp
    void clearRecordList();
    void fillRecordListNow(const QString &table);

    // The record list's row texts and the record each row stands for.
    RecordListIndex listIndex;
};

#endif // BREVANT_H
