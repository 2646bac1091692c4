/*
 * Adds and updates records of the window's tables through DbAccess. addRecord runs the title test,
 * makes sure an Id pair leads the list, inserts the row, then writes a documents-folder path built
 * from the table and title, followed by the other pairs. updateRecordFields checks that the record
 * exists, then writes each pair of the current table through updateRecordField.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"

#include <algorithm>

using SchemaNames::idColumn;
using SchemaNames::userPathColumn;

namespace {

// The title that names a record's documents folder: column 1's text, or for a relation
// column the related record's value in the related column.
QString folderTitle(DbAccess *database, const FieldValue &titlePair)
{
    const ColumnName column = ColumnName::parse(titlePair.first);
    // A relation column stores the related record's Id, so the title is read from that record
    // instead.
    if (!column.isRelation())
        return titlePair.second;
    const QSqlRecord linked = database->recordById(column.relationTable, titlePair.second.toInt());
    return database->fieldValue(column.relationTable, linked, column.relationColumn).toString();
}

} // namespace

int Brevant::addRecord(const QString &table, FieldValueList list, bool useGivenId)
{
    // A record with no column after the Id has no title to test.
    if (list.size() >= 2 && database->identifierExists(table, list.at(1).second)) {
        if (reportDuplicateIds)
            showWarning(QStringLiteral("ERRORE: L'identificativo '%1' esiste già nella tabella %2.\n")
                            .arg(list.at(1).second, codec.displayName(table)));
        return -1;
    }

    int givenId = 0;
    auto idPair = std::find_if(list.cbegin(), list.cend(), [](const FieldValue &pair) { return pair.first == idColumn; });
    // Without an Id pair, a "0" pair is put first, so index 1 below is the first given pair and
    // givenId stays 0.
    if (idPair != list.cend())
        givenId = idPair->second.toInt();
    else
        list.prepend({idColumn, QStringLiteral("0")});

    DbAccess::WriteBatch batch(database);
    const int id = database->insertRow(table, useGivenId, givenId);
    if (id == -1)
        return -1;
    if (list.size() < 2)
        return id;

    const FieldValue &titlePair = list.at(1);
    for (int i = 1; i < list.size(); ++i) {
        if (list.at(i).first == userPathColumn) {
            // For table "Clienti" and title "Mario Rossi", the name becomes "Clienti_Mario_Rossi";
            // buildUserPath then strips punctuation and puts the folder name in front.
            QString name = table + QLatin1Char('_') + folderTitle(database, titlePair);
            name.replace(QLatin1Char(' '), QLatin1Char('_'));
            database->updateField(table, id, userPathColumn, buildUserPath(id, name));
            break;
        }
    }
    for (int i = 1; i < list.size(); ++i) {
        // The path was written above from the title, so the value given for that column is
        // skipped.
        if (list.at(i).first != userPathColumn)
            database->updateField(table, id, list.at(i).first, list.at(i).second);
    }
    return id;
}

bool Brevant::updateRecordFields(int id, const FieldValueList &list)
{
    if (!database->recordExists(currentTable, id)) {
        showWarning(QStringLiteral("L'Id %1 non è valido!").arg(id));
        return false;
    }
    DbAccess::WriteBatch batch(database);
    bool allWritten = true;
    for (int i = 1; i < list.size(); ++i)
        allWritten = updateRecordField(id, list.at(i).first, list.at(i).second) && allWritten;
    // The Id pair is written last, and only in advanced mode.
    if (advancedMode && !list.isEmpty())
        allWritten = updateRecordField(id, list.first().first, list.first().second) && allWritten;
    return allWritten;
}

bool Brevant::updateRecordField(int id, const QString &column, const QString &value)
{
    return database->updateField(currentTable, id, column, value);
}

QString Brevant::buildUserPath(int id, QString name) const
{
    Q_UNUSED(id)
    static const QString removed = QStringLiteral("'?!.,;:<>/\\\"*[]");
    for (QChar c : removed)
        name.remove(c);
    return docFolderName + QLatin1Char('/') + codec.withoutSubTableMarkers(name);
}
