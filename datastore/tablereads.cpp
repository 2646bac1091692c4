#include "datastore/dbaccess.h"

#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <QSqlError>
#include <QSqlField>

#include <climits>

namespace {

using SchemaNames::idColumn;

// Column names are compared as titles are: without regard to case and to surrounding or
// repeated white space.
QString normalised(const QString &text)
{
    return TitleCache::normalised(text);
}

// SQLite folds only ASCII letters when it matches table and column names.
QString asciiLower(QString name)
{
    // Only A–Z are lowered: "ÀBc" becomes "Àbc", matching SQLite's NOCASE.
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

int positionOf(const QStringList &names, const QString &column)
{
    // Qt's case-insensitive compare; the first match wins, and -1 means no column of that name.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList namesOf(const QSqlRecord &record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// The driver's names of a result have lost their double quotes.
QSqlRecord withTrueNames(QSqlRecord record, const QStringList &names)
{
    // When the counts differ, the names cannot be matched by position, so the record is kept as
    // the driver gave it.
    if (names.size() != record.count())
        return record;
    for (int i = 0; i < names.size(); ++i) {
        if (record.fieldName(i) != names.at(i)) {
            QSqlField field = record.field(i);
            field.setName(names.at(i));
            record.replace(i, field);
        }
    }
    return record;
}

} // namespace

QStringList DbAccess::tableNames() const
{
    if (!db.isOpen())
        return {};
    return db.tables(QSql::Tables);
}

bool DbAccess::tableExists(const QString &table) const
{
    // An exact-case match among the driver's table list, unlike tableNameTaken(), which folds
    // ASCII case and also counts views and temporary tables.
    return tableNames().contains(table, Qt::CaseSensitive);
}

bool DbAccess::tableNameTaken(const QString &table) const
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    // Both the main and the temporary schema are searched; LIMIT 1 stops at the first hit in
    // either.
    return run(query,
               QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"
                              " UNION ALL "
                              "SELECT 1 FROM sqlite_temp_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"
                              " LIMIT 1"),
               {table, table})
        && query.next();
}

bool DbAccess::sameTableName(const QString &first, const QString &second)
{
    return asciiLower(first) == asciiLower(second);
}

QStringList DbAccess::columnNames(const QString &table) const
{
    if (!db.isOpen())
        return {};
    // The driver drops every double quote from the names of a result, so they come from
    // here: the columns that "SELECT *" gives (hidden 1 marks a virtual table's hidden ones).
    QSqlQuery query(db);
    // Generated columns (hidden 2 and 3) appear in SELECT *, so only the value 1 is left out.
    if (!run(query, QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 1"), {table}))
        return {};
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

int DbAccess::countRecords(const QString &table) const
{
    if (!db.isOpen())
        return 0;
    // Counting a million rows reads the whole table; the titles kept for the title test
    // hold one title per row.
    if (const qint64 kept = keptRowCount(table); kept >= 0)
        return int(kept);
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))) || !query.next())
        return 0;
    return query.value(0).toInt();
}

QSqlRecord DbAccess::recordAt(const QString &table, int n) const
{
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    // A negative n reads the first row; the offset is bound as a 64-bit value.
    if (!run(query, QStringLiteral("SELECT * FROM %1 LIMIT 1 OFFSET ?").arg(quoted(table)), {qlonglong(qMax(n, 0))}))
        return {};
    // The result of next() is not checked, so a row past the end still yields the column layout.
    query.next();
    return withTrueNames(query.record(), columnNames(table)); // past the last row: the layout, every value null
}

QSqlRecord DbAccess::recordById(const QString &table, int id) const
{
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    // An Id that no row holds gives the layout with null values, as recordAt does past the end.
    if (!run(query, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(table), qualified(table, idColumn)),
             {qlonglong(id)}))
        return {};
    query.next();
    return withTrueNames(query.record(), columnNames(table));
}

bool DbAccess::recordExists(const QString &table, int id) const
{
    if (!db.isOpen())
        return false;
    const QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(quoted(table), qualified(table, idColumn));
    QSqlQuery query(db);
    return run(query, sql, {qlonglong(id)}) && query.next();
}

QSqlRecord DbAccess::findRecord(const QString &table, const QString &column, const QVariant &value) const
{
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    // The value is bound as text, so SQLite's affinity decides the SQL match; the loop below keeps
    // only the first row whose value equals `value` as a QVariant.
    if (!run(query, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(table), qualified(table, column)),
             {value.toString()}))
        return {};
    const QStringList names = columnNames(table);
    const int position = positionOf(names, column);
    if (position < 0)
        return {};
    while (query.next()) {
        if (query.value(position) == value)
            return withTrueNames(query.record(), names);
    }
    return {};
}

QVariant DbAccess::fieldValue(const QString &table, const QSqlRecord &record, const QString &column) const
{
    // The column is found by name in the record itself; a missing column gives a null QVariant.
    Q_UNUSED(table)
    const int position = positionOf(namesOf(record), column);
    return position < 0 ? QVariant() : record.value(position);
}

int DbAccess::maxId(const QString &table) const
{
    // An Id above INT_MAX is reported as INT_MAX.
    return int(qMin<qlonglong>(largestId(table), INT_MAX));
}

QString DbAccess::noNextIdText(const QString &table, qlonglong largest)
{
    return cannotAddText(table, QStringLiteral("L'Id più alto della tabella è %1: il massimo consentito è %2.")
                                    .arg(QString::number(largest), QString::number(INT_MAX)));
}

qlonglong DbAccess::largestId(const QString &table) const
{
    if (!db.isOpen())
        return 0;
    // max() is NULL on an empty table, which reads as 0; qMax also turns a negative largest Id
    // into 0.
    const QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(qualified(table, idColumn), quoted(table));
    QSqlQuery query(db);
    if (!run(query, sql) || !query.next())
        return 0;
    return qMax<qlonglong>(0, query.value(0).toLongLong());
}

bool DbAccess::identifierExists(const QString &table, const QString &text) const
{
    if (!db.isOpen())
        return false;
    // Titles are compared normalised, so " Roma " and "ROMA" are the same title.
    const QString wanted = TitleCache::normalised(text);
    if (const TitleCache::Titles *cached = cachedTitles(table))
        return cached->contains(wanted);

    const QStringList columns = columnNames(table);
    // A table with only the Id column has no title column, so no title can be present.
    if (columns.size() < 2)
        return false;
    bool found = false;
    walk(table, {columns.at(1)}, [&](const QSqlQuery &row) {
        found = TitleCache::normalised(row.value(0).toString()) == wanted;
        return !found;
    });
    return found;
}

bool DbAccess::titleHeldByOther(const QString &table, int id, const QString &text) const
{
    if (!db.isOpen())
        return false;
    const QString wanted = TitleCache::normalised(text);
    // The kept titles tell the usual case, a title no record holds, without a walk.
    if (const TitleCache::Titles *cached = cachedTitles(table); cached && !cached->contains(wanted))
        return false;

    const QStringList columns = columnNames(table);
    if (columns.size() < 2)
        return false;
    bool found = false;
    walk(table, {idColumn, columns.at(1)}, [&](const QSqlQuery &row) {
        found = row.value(0).toLongLong() != id && TitleCache::normalised(row.value(1).toString()) == wanted;
        return !found;
    });
    return found;
}

bool DbAccess::hasColumnContaining(const QString &text, const QString &table) const
{
    const QStringList names = columnNames(table);
    for (const QString &name : names) {
        // A case-sensitive substring test: "Data" finds "Data_2" but not "data".
        if (name.contains(text, Qt::CaseSensitive))
            return true;
    }
    return false;
}

int DbAccess::countColumnsNamed(const QString &table, const QString &column, bool cutSuffix) const
{
    const QString wanted = normalised(column);
    int count = 0;
    const QStringList names = columnNames(table);
    for (QString name : names) {
        // withoutRepeatSuffix() runs before the compare, so a column's numbered repeats count
        // together with it.
        if (cutSuffix)
            name = NameCodec().withoutRepeatSuffix(name);
        if (normalised(name) == wanted)
            ++count;
    }
    return count;
}

void DbAccess::forEachRow(const QString &table, const RowVisitor &visit) const
{
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT * FROM %1").arg(quoted(table))))
        return;
    // A visitor that returns false ends the loop; any error the query met is then noted.
    while (query.next() && visit(query)) {
    }
    noteFailedRead(query.lastError());
}

void DbAccess::forEachRow(const QString &table, const QStringList &columns, const RowVisitor &visit) const
{
    // walkKeepingTitles() returns false when it does not take the walk, and the plain walk runs
    // instead.
    if (!walkKeepingTitles(table, columns, visit))
        walk(table, columns, visit);
}

bool DbAccess::walk(const QString &table, const QStringList &columns, const RowVisitor &visit) const
{
    // An empty column list selects nothing and counts as a failed walk.
    if (!db.isOpen() || columns.isEmpty())
        return false;
    QStringList selected;
    for (const QString &column : columns)
        selected << qualified(table, column);
    // An index that covers the chosen columns would hand the rows back in its own order.
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(selected.join(QLatin1String(", ")), quoted(table))))
        return false;
    while (query.next()) {
        // Stopping at the visitor's request is a success, not a failure.
        if (!visit(query))
            return true;
    }
    noteFailedRead(query.lastError());
    // False when the query stopped on an error rather than at the last row.
    return query.lastError().type() == QSqlError::NoError;
}
