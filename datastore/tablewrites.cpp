/*
 * Carries out the data store's schema and row writes on its SQLite connection: creating, renaming,
 * clearing and dropping tables, adding columns, and inserting, updating and deleting records.
 * Names and new values are checked with storableText before any statement is built, with table and
 * column names quoted and values bound as parameters. A failure ends in showMessage or
 * reportFailedWrite, and the method returns false, or -1 for insertRow. Schema writes, and row
 * writes that fail, drop the table's cached titles; a successful row write keeps them in step
 * through a TitleUpkeep.
 */
#include "datastore/dbaccess.h"

#include "datastore/messageboxes.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>

#include <climits>

namespace {

using SchemaNames::idColumn;

// A type word is written into the statement as it stands, so only the known ones pass.
QString columnDefinition(const QString &quotedName, const QString &type)
{
    // The comparison is case-sensitive: "Integer" stays, while "integer" or "real" become text, so
    // a "Prezzo" column with type "real" is written as "Prezzo" text. An empty type leaves the
    // column with no declared type.
    QString word = type;
    if (word != QLatin1String("text") && word != QLatin1String("Integer") && !word.isEmpty())
        word = QStringLiteral("text");
    return word.isEmpty() ? quotedName : quotedName + QLatin1Char(' ') + word;
}

QString invalidNameText()
{
    return QStringLiteral("Il nome contiene caratteri non validi.");
}

QString invalidValueText()
{
    return QStringLiteral("Il valore contiene caratteri non validi.");
}

QString missingIdText(int id)
{
    return QStringLiteral("L'Id %1 non è presente nella Tabella.").arg(id);
}

} // namespace

int DbAccess::columnLimit() const
{
    // Zero means the limit is not known yet. Once found on an open connection, it is not asked
    // again.
    if (knownColumnLimit > 0)
        return knownColumnLimit;
    // SQLite's own default, for a library that does not list the figure it was built with.
    int limit = 2000;
    QSqlQuery query(db);
    if (run(query, QStringLiteral("PRAGMA compile_options"))) {
        const QString option = QStringLiteral("MAX_COLUMN=");
        while (query.next()) {
            const QString text = query.value(0).toString();
            bool ok = false;
            // Each result row is one compile option. Only "MAX_COLUMN=" followed by a positive
            // number replaces the default: "MAX_COLUMN=4000" gives 4000.
            const int listed = text.startsWith(option) ? text.mid(option.size()).toInt(&ok) : 0;
            if (ok && listed > 0) {
                limit = listed;
                break;
            }
        }
    }
    // A figure taken while the connection is closed falls back to the default and is not stored,
    // so it is asked again once the connection is open.
    if (db.isOpen())
        knownColumnLimit = limit;
    return limit;
}

bool DbAccess::fitsColumnLimit(const QString &table, int columnCount)
{
    // The check runs before any statement, so an oversized table is refused with the same text the
    // driver would give.
    if (columnCount <= columnLimit())
        return true;
    // The words SQLite and its driver give when the statement meets the limit.
    const QSqlError refusal(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"),
                            QStringLiteral("too many columns on %1").arg(table), QSqlError::StatementError);
    showMessage(QStringLiteral("ERRORE: Impossibile creare la tabella %1!\n%2").arg(table, refusal.text()));
    return false;
}

bool DbAccess::createTable(const QString &table, const ColumnDefinitionList &columns)
{
    // The +1 counts the Id column that is put before the given ones: 1999 columns plus Id fit the
    // default limit of 2000.
    if (!fitsColumnLimit(table, columns.size() + 1))
        return false;
    // Every name is checked before anything runs, and one bad name refuses the whole table.
    bool storable = storableText(table);
    for (const ColumnDefinition &column : columns)
        storable = storable && storableText(column.fieldName);
    if (!storable) {
        showMessage(QStringLiteral("ERRORE: Impossibile creare la tabella %1!\n%2").arg(table, invalidNameText()));
        return false;
    }
    const NameCodec codec;
    QStringList definitions{quoted(idColumn) + QStringLiteral(" integer primary key")};
    // Repeated field names get distinct column names: the first "Note" goes to repeatedColumnName
    // with 0, the second with 1, and so on.
    QHash<QString, int> seen; // how often each name came before
    for (const ColumnDefinition &column : columns) {
        int &earlier = seen[column.fieldName];
        definitions << columnDefinition(quoted(codec.repeatedColumnName(column.fieldName, earlier)), column.fieldType);
        ++earlier;
    }

    const QString sql =
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), definitions.join(QLatin1String(", ")));
    QSqlQuery query(db);
    const bool ok = write(query, sql);
    // The titles are dropped whether or not the statement ran, so no titles stay cached under this
    // name.
    titleCache.drop(table);
    if (!ok)
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile creare la tabella %1!\n%2").arg(table, errorText(query)));
    return ok;
}

bool DbAccess::addColumn(const QString &table, const QString &column, const QString &sqlType)
{
    if (!storableText(column)) {
        showMessage(QStringLiteral("ERRORE: Impossibile aggiungere il campo %1 alla tabella %2!\n%3")
                        .arg(column, table, invalidNameText()));
        return false;
    }
    // The count of columns already named like this one is passed on, as createTable does with
    // earlier repeats, so the new column gets the next repeated form.
    const QString name = NameCodec().repeatedColumnName(column, countColumnsNamed(table, column, true));
    const QString sql =
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(quoted(name), sqlType));
    QSqlQuery query(db);
    const bool ok = write(query, sql);
    titleCache.drop(table);
    if (!ok) {
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile aggiungere il campo %1 alla tabella %2!\n%3")
                              .arg(column, table, errorText(query)));
    }
    return ok;
}

bool DbAccess::dropTable(const QString &table)
{
    QSqlQuery query(db);
    const bool ok = write(query, QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    // Dropped even when the drop fails.
    titleCache.drop(table);
    if (!ok)
        reportFailedWrite(cannotDropText(table, errorText(query)));
    return ok;
}

bool DbAccess::clearTable(const QString &table)
{
    QSqlQuery query(db);
    const bool ok = write(query, QStringLiteral("DELETE FROM %1").arg(quoted(table)));
    // After a failed delete it is unknown which rows are left, so the titles are dropped.
    if (!ok) {
        titleCache.drop(table);
        reportFailedWrite(cannotClearText(table, errorText(query)));
        return false;
    }
    // After a successful delete the cached titles stay, emptied, because the table is known to
    // have no rows. The title column is kept.
    if (TitleCache::Titles *known = titleCache.find(table))
        known->clear();
    return true;
}

bool DbAccess::deleteRecord(const QString &table, int id)
{
    // Built before the statement so that the record's titles can still be read. written() then
    // removes them from the counts, or drops the table's titles if the delete failed.
    TitleUpkeep titles(this, table, id, TitleUpkeep::Write::Delete);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table), qualified(table, idColumn));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {qlonglong(id)});
    titles.written(ok);
    // The statement can succeed yet touch no row. rowWritten tells that case apart from a failed
    // statement.
    return rowWritten(query, ok, id, QStringLiteral("ERRORE: Impossibile cancellare il record!\n%1"));
}

// `failure` has a single %1, which is filled with either the driver's error or the missing-Id
// text.
bool DbAccess::rowWritten(const QSqlQuery &query, bool ran, int id, const QString &failure)
{
    if (!ran) {
        reportFailedWrite(failure.arg(errorText(query)));
        return false;
    }
    // A statement that ran but changed no row means no record has that Id.
    if (query.numRowsAffected() == 0) {
        showMessage(failure.arg(missingIdText(id)));
        return false;
    }
    return true;
}

int DbAccess::insertRow(const QString &table, bool useGivenId, int id)
{
    int newId = id;
    // A new Id is chosen when none is asked for, the given one is not positive, or it is taken.
    // Example: asked for Id 5, which exists, with the largest Id 41, the row gets 42.
    if (!useGivenId || id <= 0 || recordExists(table, id)) {
        const qlonglong largest = largestId(table);
        // The window knows records by int Ids: the next one must still be one.
        if (largest >= INT_MAX) {
            showMessage(noNextIdText(table, largest));
            return -1;
        }
        newId = int(largest) + 1;
    }

    const QStringList columns = columnNames(table);
    QVariantList values;
    for (const QString &column : columns)
        values << (column == idColumn ? qlonglong(newId) : qlonglong(0));
    // An insert needs no titles from before; written() reads the new row's titles and adds them.
    TitleUpkeep titles(this, table, newId, TitleUpkeep::Write::Insert);
    QSqlQuery query(db);
    const bool ok = write(query, insertStatement(table, columns), values);
    titles.written(ok);
    if (!ok) {
        reportFailedWrite(cannotAddText(table, errorText(query)));
        return -1;
    }
    return newId;
}

bool DbAccess::updateField(const QString &table, int id, const QString &column, const QString &value)
{
    // The checks run in this order, and the first that fails shows its own message.
    if (!tableExists(table)) {
        showMessage(QStringLiteral("ERRORE: La Tabella '%1' non esiste!\n").arg(table));
        return false;
    }
    if (!recordExists(table, id)) {
        showMessage(QStringLiteral("ERRORE: L'Id %1 non è presente nella Tabella!\n").arg(id));
        return false;
    }
    if (countColumnsNamed(table, column, false) == 0) {
        showMessage(QStringLiteral("ERRORE: Il campo '%1' non esiste!\n").arg(column));
        return false;
    }

    if (!storableText(value)) {
        showMessage(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(invalidValueText()));
        return false;
    }

    // A value that is not a number gives 0. newId only matters when the Id column itself is
    // written.
    const qlonglong newId = value.toLongLong();
    if (column == idColumn && newId != id) {
        flushWrites();
        // Answering no writes nothing but still returns true, so declining is not reported as a
        // failure.
        if (!MessageBoxes::askYesNo(QStringLiteral("Vuoi veramente aggiornare l'Id %1 con il nuovo Id %2? "
                                                   "Questa operazione può essere molto dannosa!")
                                        .arg(QString::number(id), QString::number(newId))))
            return true;
    }

    TitleUpkeep titles(this, table, id, TitleUpkeep::Write::Update, column);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(table), quoted(column), qualified(table, idColumn));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {writtenForm(column, value), qlonglong(id)});
    // A statement that changed no row counts as not written for the titles, so they are dropped.
    titles.written(ok && query.numRowsAffected() != 0);
    return rowWritten(query, ok, id, QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1"));
}

bool DbAccess::renameTable(const QString &from, const QString &to)
{
    const QString failure = QStringLiteral("ERRORE: Impossibile rinominare la tabella %1 in %2!\n%3");
    if (!storableText(to)) {
        showMessage(failure.arg(from, to, invalidNameText()));
        return false;
    }
    // The exact comparison only skips a rename to the very same text. Names that differ only in
    // case go on to sameTableName.
    if (from == to)
        return true;
    // SQLite refuses a new name that it takes for the table's own: such a rename passes
    // through a free name, and the two steps stand or fall together.
    QStringList steps{to};
    // Example: renaming "Libri" to "libri" goes first to "libri_1", or to "libri_2" if that name
    // is taken, and then to "libri".
    if (sameTableName(from, to)) {
        QString between;
        for (int n = 1; between.isEmpty() || tableNameTaken(between); ++n)
            between = to + QLatin1Char('_') + QString::number(n);
        steps.prepend(between);
    }
    // The steps run inside one transaction, which is committed only after every step has
    // succeeded.
    Transaction whole(this);
    QString current = from;
    for (const QString &next : qAsConst(steps)) {
        QSqlQuery query(db);
        const bool ok = write(query, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(current), quoted(next)));
        // Titles are dropped under both the old and the new name at each step, whether or not it
        // succeeded.
        titleCache.drop(current);
        titleCache.drop(next);
        if (!ok) {
            reportFailedWrite(failure.arg(from, to, errorText(query)));
            return false;
        }
        current = next;
    }
    if (!whole.commit()) {
        showMessage(failure.arg(from, to, whole.failure()));
        return false;
    }
    return true;
}

bool DbAccess::replaceValue(const QString &table, const QString &column, const QString &from, const QString &to)
{
    // Only the new value is checked; the old one is only compared.
    if (!storableText(to)) {
        showMessage(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(invalidValueText()));
        return false;
    }
    // Every row whose column equals `from` takes `to`. Any number of rows may change, so the
    // table's titles are dropped rather than adjusted.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(table), quoted(column), qualified(table, column));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {to, from});
    titleCache.drop(table);
    if (!ok)
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(errorText(query)));
    return ok;
}
