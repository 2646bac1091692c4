/*
 * Keeps the titles cached for the title test in step with the database. A table's titles are
 * cached only when no trigger exists and its statement passes TitleCache::trusts. They are read
 * either by a walk of their own or during the record list's walk, and a change in the data
 * version, caused by another connection's commit, discards them. Around each row write, a
 * TitleUpkeep is built before the statement to capture the record's titles, and written() is then
 * told the outcome to adjust the counts. If written() is never called, its destructor drops the
 * table's titles.
 */
#include "datastore/dbaccess.h"

#include "datastore/schemanames.h"

namespace {

using SchemaNames::idColumn;

} // namespace

bool DbAccess::titlesTrusted(const QString &table) const
{
    QSqlQuery query(db);
    // A single query gives both the trigger count and the table's own statement. The name is
    // matched case-insensitively, and a failed query counts as untrusted.
    if (!run(query,
             QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger'),"
                            " (SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE)"),
             {table})
        || !query.next())
        return false;
    return TitleCache::trusts(query.value(0).toInt(), query.value(1));
}

// Asked before every title test, so prepared once per connection.
qlonglong DbAccess::dataVersion() const
{
    // -1 means the version is unknown, and callers keep no titles then.
    if (!db.isOpen())
        return -1;
    if (!versionPrepared) {
        versionQuery = QSqlQuery(db);
        versionQuery.setForwardOnly(true);
        versionPrepared = versionQuery.prepare(QStringLiteral("PRAGMA data_version"));
        if (!versionPrepared)
            return -1;
    }
    qlonglong version = -1;
    if (versionQuery.exec() && versionQuery.next())
        version = versionQuery.value(0).toLongLong();
    // The statement is reset after each use, so it is not left active between title tests.
    versionQuery.finish();
    return version;
}

// Another connection's commit moves the data version; the titles kept until then are
// read again.
qlonglong DbAccess::checkedDataVersion() const
{
    const qlonglong version = dataVersion();
    // Only a known version is compared with the cache's.
    if (version >= 0)
        titleCache.checkVersion(version);
    return version;
}

TitleCache::Titles *DbAccess::cachedTitles(const QString &table) const
{
    // With no data version nothing shows the cache is current, so every table's titles are
    // dropped.
    if (checkedDataVersion() < 0) {
        titleCache.clear();
        return nullptr;
    }

    if (TitleCache::Titles *known = titleCache.find(table))
        return known;
    if (!titlesTrusted(table))
        return nullptr;

    const QStringList columns = columnNames(table);
    if (columns.isEmpty())
        return nullptr;
    TitleCache::Titles titles;
    // Column 1, the one after Id, holds the titles. A table with only the Id column is still
    // cached, with an empty titleColumn and no rows, so the test knows it has no titles.
    if (columns.size() > 1) {
        titles.titleColumn = columns.at(1);
        std::vector<quint64> keys;
        const bool read = walk(table, {titles.titleColumn}, [&keys](const QSqlQuery &row) {
            keys.push_back(TitleCache::key(row.value(0).toString()));
            return true;
        });
        // If the read fails, nothing is cached.
        if (!read)
            return nullptr;
        titles.setRead(std::move(keys));
    }
    return titleCache.insert(table, std::move(titles));
}

qlonglong DbAccess::totalChanges() const
{
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT total_changes()")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

bool DbAccess::titlesOfId(const QString &table, const QString &titleColumn, int id, QStringList *titles) const
{
    // The list is cleared first, so a failed read leaves it empty.
    titles->clear();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(qualified(table, titleColumn), quoted(table), qualified(table, idColumn));
    QSqlQuery query(db);
    if (!run(query, sql, {qlonglong(id)}))
        return false;
    while (query.next())
        *titles << TitleCache::normalised(query.value(0).toString());
    return true;
}

qint64 DbAccess::keptRowCount(const QString &table) const
{
    if (checkedDataVersion() < 0)
        return -1;
    const TitleCache::Titles *known = titleCache.find(table);
    // -1 when the version is unknown, the table is not cached, or it has no title column.
    return known && !known->titleColumn.isEmpty() ? known->rowCount() : -1;
}

bool DbAccess::walkKeepingTitles(const QString &table, const QStringList &columns, const RowVisitor &visit) const
{
    // A walk over every title (the record list's fill) keeps them for the title test,
    // which would otherwise read the whole table again for the first record added.
    const QStringList tableColumns = columns.size() > 1 ? columnNames(table) : QStringList();
    // A false return means no walk was made here, and the caller must walk the rows itself.
    if (tableColumns.size() < 2 || columns.at(1) != tableColumns.at(1))
        return false;
    const qlonglong version = checkedDataVersion();
    if (version < 0 || titleCache.find(table) || !titlesTrusted(table))
        return false;
    // What the visits do may write to the table (events run during a fill): the titles
    // are kept only when no row changed meanwhile, here or through another connection.
    const qlonglong changes = totalChanges();
    std::vector<quint64> keys;
    bool whole = true;
    const bool read = walk(table, columns, [&](const QSqlQuery &row) {
        keys.push_back(TitleCache::key(row.value(1).toString()));
        whole = visit(row);
        return whole;
    });
    // Once the walk has run, the result is true even when the titles are not kept. They are not
    // kept if a visit stopped the walk, a row changed, the table was cached meanwhile, or its
    // columns changed.
    if (!read || !whole || changes < 0 || totalChanges() != changes || dataVersion() != version
        || titleCache.find(table) || columnNames(table) != tableColumns)
        return true;
    TitleCache::Titles titles;
    titles.titleColumn = tableColumns.at(1);
    titles.setRead(std::move(keys));
    titleCache.insert(table, std::move(titles));
    return true;
}

DbAccess::TitleUpkeep::TitleUpkeep(DbAccess *access, const QString &table, int id, Write kind, const QString &column)
    : access(access), table(table), id(id), kind(kind)
{
    titles = access->titleCache.find(table);
    if (titles && titles->titleColumn.isEmpty())
        titles = nullptr;
    // An update of another column leaves every title as it is.
    if (titles && kind == Write::Update && !sameTableName(column, titles->titleColumn))
        titles = nullptr;
    if (!titles || kind == Write::Insert)
        return;
    // An update of the Id moves the row, so the titles are dropped rather than adjusted. The same
    // happens when the earlier titles cannot be read.
    if ((kind == Write::Update && sameTableName(column, idColumn))
        || !access->titlesOfId(table, titles->titleColumn, id, &before)) {
        access->titleCache.drop(table);
        titles = nullptr;
    }
}

DbAccess::TitleUpkeep::~TitleUpkeep()
{
    // Covers an early return before written() was called.
    if (!settled)
        access->titleCache.drop(table);
}

void DbAccess::TitleUpkeep::written(bool done)
{
    settled = true;
    if (!done) {
        access->titleCache.drop(table);
        return;
    }
    if (!titles)
        return;
    // A delete only removes the titles captured before it. An update removes those and adds the
    // row's new titles, and an insert only adds them.
    if (kind == Write::Delete) {
        titles->remove(before);
        return;
    }
    QStringList after;
    if (!access->titlesOfId(table, titles->titleColumn, id, &after)) {
        access->titleCache.drop(table);
        return;
    }
    if (kind == Write::Update)
        titles->remove(before);
    titles->add(after);
}
