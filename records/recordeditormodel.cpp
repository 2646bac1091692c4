/*
 * Builds the record editor's rows from a table's columns and one record, and reads the rows back
 * for a save. fields() gives each column a type, its stored text and whether it is set up or
 * shown. collect() turns the rows into a field-value list and names the column that stops the
 * save. idAfterUpdate() finds where an edited record stands once its save has run.
 */
#include "records/recordeditormodel.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "records/relationchoices.h"

#include <QSqlRecord>

RecordEditorModel::RecordEditorModel(const DbAccess &database) : database(database) {}

QVector<EditorField> RecordEditorModel::fields(const QString &table, int id, bool isNew, bool advancedMode) const
{
    const QStringList columns = database.columnNames(table);
    const QSqlRecord record = database.recordById(table, id);

    QVector<EditorField> fields;
    fields.reserve(columns.size());
    // The documents folder of the record as far as the walk has come: the table-definition
    // page puts its column before the first image or PDF column.
    QString documentsFolder;
    for (const QString &column : columns) {
        EditorField field;
        field.column = column;
        field.name = ColumnName::parse(column);
        field.type = RelationChoices::rowTypeOf(field.name);
        // A NULL of an integer column would read "0".
        const QVariant stored = database.fieldValue(table, record, column);
        field.value = stored.isNull() ? QString() : stored.toString();

        switch (field.type) {
        case FieldType::Link:
            field.value = field.name.storedVisibleName();
            break;
        case FieldType::Relation:
            field.choices = RelationChoices(database).of(field.name.relationTable);
            break;
        case FieldType::SubTable:
            field.setUp = false;
            field.onPage = false;
            break;
        case FieldType::Image:
        case FieldType::Pdf:
            if (isNew) {
                field.setUp = false;
                field.onPage = false;
            } else {
                field.documents = true;
                field.documentsFolder = documentsFolder;
            }
            break;
        default:
            // Only image or PDF columns after this one see this folder; any read before it get the
            // folder seen earlier, or empty.
            if (field.name.isDocumentsFolder())
                documentsFolder = field.value;
            if (field.name.isSystem())
                field.onPage = advancedMode;
            break;
        }
        fields << field;
    }
    return fields;
}

EditorSave RecordEditorModel::collect(const QVector<EditorValue> &rows)
{
    EditorSave save;
    save.values.reserve(rows.size());
    // Rows Id (left alone), A (left alone), B (changed) give the list Id, B; A is still checked
    // for emptiness.
    for (const EditorValue &row : rows) {
        // Written back, a value may change form ("2.5" becomes "2.500000"): what the user did
        // not touch stays as the file holds it.
        if (!row.leftAlone || save.values.isEmpty())
            save.values << FieldValue(row.column, row.value);
        // Each empty required row overwrites the last, so the latest wins; rows without set-up
        // never count.
        if (row.setUp && row.value.isEmpty() && ColumnName::parse(row.column).isRequired())
            save.missingColumn = row.column;
        if (row.invalidNumber && save.invalidNumberColumn.isEmpty())
            save.invalidNumberColumn = row.column;
    }
    return save;
}

QString RecordEditorModel::nameInWarning(const QString &column)
{
    // "x_Name_y" gives "Name"; a name with one "_" gives all after it, and one with none gives
    // empty.
    return column.section(QLatin1Char('_'), 1, 1);
}

int RecordEditorModel::idAfterUpdate(const QString &table, int editedId, const FieldValueList &values) const
{
    for (const FieldValue &pair : values) {
        if (pair.first != SchemaNames::idColumn)
            continue;
        bool ok = false;
        const int newId = pair.second.toInt(&ok);
        // The Id moved only if a record stands under the new one and none under the old. With 5
        // edited to 12: 12 found and 5 gone gives 12; 5 still there gives 5.
        if (ok && newId != editedId && database.recordExists(table, newId) && !database.recordExists(table, editedId))
            return newId;
        // Only the first Id pair is looked at.
        break;
    }
    return editedId;
}
