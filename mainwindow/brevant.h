#ifndef BREVANT_H
#define BREVANT_H

#include "datastore/columndefinition.h"
#include "datastore/fieldvaluelist.h"
#include "datastore/namecodec.h"
#include "mainwindow/aboutform.h"
#include "records/recordlistindex.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class Ui_Brevant;
class DbAccess;
class ListButtonForm;
class QListWidgetItem;
class calcForm;
class chooseNameForm;
class inputDataForm;
class newTableElement;
class outputDataForm;
class progressBarForm;

// The main window: it owns the database object, the form, the dialogs, the strips
// and the rows of every page. Its operations are spread over the subsystem folders.
class Brevant : public QMainWindow
{
    Q_OBJECT

public:
    explicit Brevant(QWidget *parent = nullptr);
    ~Brevant() override;

    // Data store (datastore/)
    bool createTableChecked(const QString &table, const ColumnDefinitionList &columns);
    void ensureSettingsTable();
    void ensureFiltersTable();
    void ensureSubtablesConfigsTable();
    void saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                            const ColumnDefinitionList &columns);
    void addFieldToTable(const QString &table, const QString &column, const QString &sqlType);
    QList<SubTableFieldConfig> subTableFieldConfigs(const QString &configName);
    void removeSubTableConfigs(const QString &configName);
    void createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                        const QString &parentTable);
    int addRecord(const QString &table, FieldValueList list, bool useGivenId);
    bool updateRecordFields(int id, const FieldValueList &list);
    bool updateRecordField(int id, const QString &column, const QString &value);
    QString buildUserPath(int id, QString name) const;

    // Main window (mainwindow/)
    void openDatabase(const QString &path);
    void refreshTableList(bool skipLockCheck);
    void setReadOnly(bool on);
    QIcon tableIcon(const QString &table);
    void clearListButtons();
    void buildTableStrip();
    void rebuildTableStrip();
    void addTableButton(const QString &table);
    void updateProgress(int done, int total);
    // Single-button warning in messageBox; pending writes reach the disk first.
    void showWarning(const QString &text);

    // Exchange files (exchange/)
    void writeExchangeFile(const QString &fileName, const QString &table);
    void importExchangeFile(const QString &fileName);
    bool isTableCompatible(const QString &table, const FieldValueList &list);
    void writeTableStructureFile(const QString &table, const QStringList &columns);
    void askTableStructureName(const QString &path);
    void importTableStructureFile(const QString &fileName, const QString &table);
    void writeReadableTableFile(const QString &fileName);

    // Records (records/)
    void fillRecordList(const QString &table);
    int idOfRowText(const QString &text);
    QString titleOfId(int id) const;
    void buildRecordView(int id, const QString &table);
    void clearRecordView();
    bool recordMatchesFilters(const QString &table, int id);
    bool filtersActive() const;
    void loadSavedFilterButtons();

    Ui_Brevant *ui;
    int currentRecordId;
    int currentRow;
    bool editingRecord;
    QString currentTable;
    QString currentFilterName;
    QList<outputDataForm *> recordViewRows;
    QList<inputDataForm *> recordEditorRows;
    QList<inputDataForm *> filterRows;
    QList<inputDataForm *> appliedFilterRows;
    QList<calcForm *> calcRows;
    QMap<QString, int> recordIdByTitle;
    NameCodec codec;
    QList<QListWidgetItem *> searchHits;
    int searchPos;
    int fieldCount;
    chooseNameForm *nameDialog;
    progressBarForm *progressDialog;
    bool administratorMode;
    QMessageBox messageBox;
    QString docFolderName;
    QString dbFolder;
    QString docFolder;
    QString dataFolder;
    QVector<newTableElement *> tableElements;
    QStringList tableNames;
    QList<ListButtonForm *> tableButtons;
    QList<ListButtonForm *> filterButtons;
    AboutForm aboutForm;
    QString dataFolderName;
    bool advancedMode;
    bool showHiddenTables;
    QString previousTable;
    int previousRecordId;
    QString dbPath;
    DbAccess *database;
    bool reportDuplicateIds;
    QString dbFileName;
    QString structureFilePath;
    bool readOnly;

private slots:
    void userSearch(QString userName);
    void userSearchNext();
    void userSearchPrev();
    void newTable();
    void newRecord();
    void vwRecord(int id);
    void nextRecord();
    void prevRecord();
    void changeToUsersPage();
    void changeToNewUserPage();
    void changeToFilterPage();
    void changeToCalcPage();
    void userSelectionChange();
    void deleteUser();
    void updateUser();
    void addNewTableElement();
    void acceptedNewTable();
    void cancelNewTable();
    void changeTable(QString table);
    void changeTableAndFilter(QString table, QString filterName);
    void changeElementSelectedTable(newTableElement *nTe, QString table);
    void addField();
    void deleteFilter();
    void removeTable();
    void about();
    void enableTechMod();
    void showHiddenTable();
    void deleteAll();
    void goToRequest(QString listName, int Id);
    void goBack();
    void newDb();
    void openDb();
    void hideShowList(bool on);
    void showDbPath(bool on);
    void administratorModeEnabled(bool on);
    void changeTableIcon();
    void createNewFilter();
    void waitForName();
    void removeSavedFilter(QString filterName);
    void cancelFilterOperation();
    void sort(bool on);
    void addTableIcon();
    void enableFilters();
    void disableFilters();
    void exportToFile();
    void exportToFileHumanReading();
    void autoExportAll();
    void autoExportAllStructures();
    void exportSelectedStructure();
    void importFromFile();
    void importTableStructure();
    void clearTable();
    void clearAllTables();
    void switchToFilters(bool on);
    void goToSubTableRequest(QString listName);
    void exportingSingleToFile(QString fileName, QString tableName, int Id);
    void exportSingleToFile();
    void exportSingleToFileTxt();
    void waitingForTableStructureName();
    void calcResult();
    void exportingSingleToFileHumanReading(QString fileName, QString selectedTable, int Id);
    void callFilter(QString listName, int Id);
    void linkToFilter(int Id, QString callListName, QString recordTitle);

private:
    class StripIcons;
    void chooseAndOpenDatabase(bool createNew);
    void showNoDatabase();
    void addTableButton(const QString &table, StripIcons &icons);
    void removeButtons(QList<ListButtonForm *> &buttons);
    void showTableHeader(const QString &table);
    void clearRecordList();

    // Row texts of the record list and the lookups over them and recordIdByTitle.
    RecordListIndex listIndex;
};

#endif // BREVANT_H
