#ifndef RECORDEDITORMODEL_H
#define RECORDEDITORMODEL_H

#include "datastore/fieldvaluelist.h"
#include "datastore/namecodec.h"
#include "records/choicelist.h"

#include <QString>
#include <QStringList>
#include <QVector>

class DbAccess;

// What the record editor shows for one column of the record it is built for.
struct EditorField
{
    QString column;  // the whole column name
    ColumnName name; // taken apart
    // The row's type: the column's, except that a name outside the grammar gives a text row.
    FieldType type = FieldType::Unknown;
    QString value;   // the stored value as text; for a link, the linked table's name
    // False for a row that gets no set-up: a sub-table column, and an image or PDF column
    // of a new record, which has no documents folder yet.
    bool setUp = true;
    bool onPage = true;  // false: the row stays off the page yet takes part in saving
    ChoiceList choices; // relation: "---", then "Id title" for each record of the linked table
    bool documents = false; // image or PDF: the row copies files into documentsFolder
    QString documentsFolder;
};

// One editor row as a save reads it.
struct EditorValue
{
    QString column;
    QString value;
    bool setUp = true;
    bool invalidNumber = false; // a number typed wrong, its value left unread
    bool leftAlone = false;     // a field an edit did not change: nothing is written to it
};

// The outcome of reading the rows for a save.
struct EditorSave
{
    FieldValueList values;
    // The last required column left empty, or empty: a save writes nothing while one is.
    QString missingColumn;
    // The first column whose number was typed wrong, or empty: a save writes nothing then either.
    QString invalidNumberColumn;
};

// The record editor's reading and checking, apart from its widgets.
class RecordEditorModel
{
public:
    explicit RecordEditorModel(const DbAccess &database);

    // One field per column of `table`, in column order, for record `id` (a missing record
    // gives every column empty).
    QVector<EditorField> fields(const QString &table, int id, bool isNew, bool advancedMode) const;

    // The field-value list of a save, and the required column that stops it. Rows that got
    // no set-up have no input: they are written, empty, but never stop a save. Rows left
    // alone are tested but not listed, except the first, the Id, which the list begins with.
    static EditorSave collect(const QVector<EditorValue> &rows);

    // The name the warning about an empty required column gives it: the column name's
    // text between its first and second "_" (a name of several words shows its first).
    static QString nameInWarning(const QString &column);

    // The Id under which an edited record stands after its save: a new Id written in
    // advanced mode (and confirmed) moves the record there.
    int idAfterUpdate(const QString &table, int editedId, const FieldValueList &values) const;

private:
    const DbAccess &database;
};

#endif // RECORDEDITORMODEL_H
