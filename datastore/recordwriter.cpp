#include "datastore/recordwriter.h"

#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <algorithm>

using SchemaNames::idColumn;
using SchemaNames::userPathColumn;

namespace {

// The first column whose value SQLite could not store as it stands; a null text for none.
QString unstorableColumn(const FieldValueList &list)
{
    for (const FieldValue &pair : list) {
        if (!DbAccess::storableText(pair.second))
            return pair.first.isNull() ? QStringLiteral("") : pair.first;
    }
    return QString();
}

QString unstorableText(const QString &column)
{
    return QStringLiteral("Il valore del campo %1 contiene caratteri non validi.").arg(column);
}

QString takenTitleText(const QString &title, const QString &table)
{
    return QStringLiteral("ERRORE: L'identificativo '%1' esiste già nella tabella %2.\n")
        .arg(title, NameCodec().displayName(table));
}

} // namespace

RecordWriter::RecordWriter(DbAccess &database, Reporter report, const QString &docFolderName, bool reportDuplicates)
    : database(database), report(std::move(report)), docFolderName(docFolderName), reportDuplicates(reportDuplicates)
{
}

QString RecordWriter::documentsFolderName(const DbAccess &database, const QString &table,
                                          const ColumnName &titleColumn, const QString &title)
{
    if (!titleColumn.isRelation())
        return NameCodec().documentsFolderName(table, title);
    const QSqlRecord linked = database.recordById(titleColumn.relationTable, title.toInt());
    return NameCodec().documentsFolderName(
        table, database.fieldValue(titleColumn.relationTable, linked, titleColumn.relationColumn).toString());
}

int RecordWriter::addRecord(const QString &table, FieldValueList list, bool useGivenId) const
{
    // A meta row must not land in a user's table that answers to the meta table's name.
    if (NameCodec().isMetaTable(table) && !MetaTables::hasMetaColumns(database, table)) {
        report(QStringLiteral("ERRORE: Il nome '%1' appartiene a un'altra tabella del Db: nessun dato è stato scritto.\n")
                   .arg(table));
        return -1;
    }
    // Checked before the insert, so that a refused value leaves no half-written record.
    if (const QString column = unstorableColumn(list); !column.isNull()) {
        report(DbAccess::cannotAddText(table, unstorableText(column)));
        return -1;
    }
    // A record with no column after the Id has no title to test.
    if (list.size() >= 2 && database.identifierExists(table, list.at(1).second)) {
        if (reportDuplicates)
            report(takenTitleText(list.at(1).second, table));
        return -1;
    }

    int givenId = 0;
    auto idPair = std::find_if(list.cbegin(), list.cend(), [](const FieldValue &pair) { return pair.first == idColumn; });
    if (idPair != list.cend())
        givenId = idPair->second.toInt();
    else
        list.prepend({idColumn, QStringLiteral("0")});

    // The record is added whole or not at all: a refused write has told why, and leaves no
    // row of zeros behind it.
    DbAccess::Transaction whole(&database);
    const int id = database.insertRow(table, useGivenId, givenId);
    if (id == -1)
        return -1;
    if (list.size() >= 2) {
        const FieldValue &titlePair = list.at(1);
        for (int i = 1; i < list.size(); ++i) {
            if (list.at(i).first == userPathColumn) {
                const QString name =
                    documentsFolderName(database, table, ColumnName::parse(titlePair.first), titlePair.second);
                if (!database.updateField(table, id, userPathColumn, userPath(docFolderName, name)))
                    return -1;
                break;
            }
        }
        for (int i = 1; i < list.size(); ++i) {
            const FieldValue &pair = list.at(i);
            if (pair.first != userPathColumn && !database.updateField(table, id, pair.first, pair.second))
                return -1;
        }
    }
    // Inside a batch the batch's owner tells whether the record reached the disk.
    if (!whole.commit()) {
        if (!whole.failure().isEmpty())
            report(DbAccess::cannotAddText(table, whole.failure()));
        return -1;
    }
    return id;
}

bool RecordWriter::updateRefused(const QString &table, int id, const FieldValueList &list) const
{
    if (!database.recordExists(table, id)) {
        report(QStringLiteral("L'Id %1 non è valido!").arg(id));
        return true;
    }
    if (const QString column = unstorableColumn(list); !column.isNull()) {
        report(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(unstorableText(column)));
        return true;
    }
    return false;
}

bool RecordWriter::updateRecordFields(const QString &table, int id, const FieldValueList &list, bool writeId) const
{
    if (updateRefused(table, id, list))
        return false;
    DbAccess::WriteBatch batch(&database);
    bool allWritten = true;
    for (int i = 1; i < list.size(); ++i)
        allWritten = updateRecordField(table, id, list.at(i).first, list.at(i).second) && allWritten;
    if (writeId && !list.isEmpty())
        allWritten = updateRecordField(table, id, list.first().first, list.first().second) && allWritten;
    if (!batch.commit()) {
        if (!batch.failure().isEmpty())
            report(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(batch.failure()));
        return false;
    }
    return allWritten;
}

bool RecordWriter::updateRecordField(const QString &table, int id, const QString &column, const QString &value) const
{
    return database.updateField(table, id, column, value);
}

QString RecordWriter::storedTitle(const QString &table, int id) const
{
    return database.recordById(table, id).value(1).toString();
}

bool RecordWriter::refusedRename(const QVector<TableRename> &renames) const
{
    const std::optional<TableRename> taken = MetaTables::takenRename(database, renames);
    if (!taken)
        return false;
    const NameCodec codec;
    report(QStringLiteral("ERRORE: Il Record non è stato salvato: la sotto tabella '%1' dovrebbe chiamarsi '%2', "
                          "un nome già usato da un'altra tabella.")
               .arg(codec.displayName(taken->from), codec.displayName(taken->to)));
    return true;
}

RecordWriter::EditSave RecordWriter::saveEdit(const QString &table, int id, const FieldValueList &list,
                                              bool writeId) const
{
    EditSave outcome;
    if (updateRefused(table, id, list))
        return outcome;

    // A taken name is told before anything is written, from the title as it will be stored.
    const QStringList columns = database.columnNames(table);
    const QString oldTitle = storedTitle(table, id);
    QString newTitle = oldTitle;
    QString givenTitle;
    for (int i = 1; i < list.size(); ++i) {
        if (columns.size() > 1 && list.at(i).first == columns.at(1)) {
            givenTitle = list.at(i).second;
            newTitle = DbAccess::writtenForm(list.at(i).first, givenTitle);
        }
    }
    // A title another record holds would make the two read alike in the list, and this one
    // could no longer be reached. A title left as it was is no new clash.
    if (newTitle != oldTitle && database.titleHeldByOther(table, id, newTitle)) {
        report(takenTitleText(givenTitle, table));
        return outcome;
    }
    if (refusedRename(MetaTables::subTableRenames(database, table, oldTitle, newTitle)))
        return outcome;

    QVector<TableRename> renames;
    bool taken = false;
    {
        DbAccess::Transaction whole(&database);
        for (int i = 1; i < list.size(); ++i) {
            if (!updateRecordField(table, id, list.at(i).first, list.at(i).second))
                return outcome;
        }
        // SQLite may keep the title otherwise than foreseen (a column of another type).
        renames = MetaTables::subTableRenames(database, table, oldTitle, storedTitle(table, id));
        taken = MetaTables::takenRename(database, renames).has_value();
        if (!taken) {
            if (!MetaTables(database, report, *this).renameTables(renames))
                return outcome;
            if (writeId && !list.isEmpty() && !updateRecordField(table, id, list.first().first, list.first().second))
                return outcome;
            if (!whole.commit()) {
                report(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(whole.failure()));
                return outcome;
            }
        }
    }
    // Told once the writes are undone, so that the file holds none of them meanwhile.
    if (taken) {
        refusedRename(renames);
        return outcome;
    }
    outcome.saved = true;
    outcome.renamed = renames;
    return outcome;
}

QString RecordWriter::userPath(const QString &docFolderName, QString name)
{
    static const QString removed = QStringLiteral("'?!.,;:<>/\\\"*[]");
    // One pass: an import makes a path for each of a million records.
    const auto kept = std::remove_if(name.begin(), name.end(), [](QChar c) { return removed.contains(c); });
    name.truncate(int(kept - name.begin()));
    return docFolderName + QLatin1Char('/') + NameCodec().withoutSubTableMarkers(name);
}
