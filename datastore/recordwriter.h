#ifndef RECORDWRITER_H
#define RECORDWRITER_H

#include "datastore/fieldvaluelist.h"
#include "datastore/reporter.h"

#include <QString>

#include <QVector>

class DbAccess;
struct ColumnName;

// A table's name before and after a rename.
struct TableRename
{
    QString from;
    QString to;
};

// Adds and updates records from field-value lists: every record of every table, meta tables
// included, is added here, with the title test and its documents folder. It issues no SQL
// of its own; DbAccess writes and reports failed statements, this class its own refusals.
class RecordWriter
{
public:
    // `docFolderName` begins every documents-folder path; with `reportDuplicates` off a
    // record whose title is present is refused without a message.
    RecordWriter(DbAccess &database, Reporter report, const QString &docFolderName = QString(),
                 bool reportDuplicates = true);

    // The new record's Id, or -1 when its title is present or the insert failed.
    int addRecord(const QString &table, FieldValueList list, bool useGivenId) const;
    // Writes the pairs after the first into record `id` of `table`, then the Id pair itself
    // when `writeId`; false when the record does not exist or any update was refused.
    bool updateRecordFields(const QString &table, int id, const FieldValueList &list, bool writeId) const;
    bool updateRecordField(const QString &table, int id, const QString &column, const QString &value) const;

    // What saving an edited record did: whether it was kept, and the tables it renamed.
    struct EditSave
    {
        bool saved = false;
        QVector<TableRename> renamed;
    };
    // Saves an edit of record `id` whole or not at all: the pairs after the first, then the
    // record's sub-tables under the names its new title gives them, then the Id pair when
    // `writeId`. A new title that another record of the table holds (as the add's title test
    // finds it) refuses the save, as do a sub-table whose new name another table holds and
    // the first refused write; nothing is kept then.
    EditSave saveEdit(const QString &table, int id, const FieldValueList &list, bool writeId) const;

    // The documents-folder path for a name made of a table and a title.
    static QString userPath(const QString &docFolderName, QString name);
    // The documents-folder name of a new record of `table` whose title column holds
    // `title`; a relation title names it by the related record's value in the related column.
    static QString documentsFolderName(const DbAccess &database, const QString &table, const ColumnName &titleColumn,
                                       const QString &title);

private:
    // What an update refuses before it writes, told: a record that is not there, a value
    // SQLite could not store as it stands.
    bool updateRefused(const QString &table, int id, const FieldValueList &list) const;
    // Column 1's text as SQLite keeps it: the title that names the record's sub-tables.
    QString storedTitle(const QString &table, int id) const;
    // Reports the first rename whose new name is taken; false when there is none.
    bool refusedRename(const QVector<TableRename> &renames) const;

    DbAccess &database;
    Reporter report;
    QString docFolderName;
    bool reportDuplicates;
};

#endif // RECORDWRITER_H
