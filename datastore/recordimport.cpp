#include "datastore/dbaccess.h"

#include "datastore/schemanames.h"

#include <climits>

namespace {

using SchemaNames::idColumn;

// Whether a column declared with `type` stores a bound text as it is: SQLite's TEXT and
// BLOB affinities do, the numeric ones may turn "05" into 5.
bool keepsText(const QString &type)
{
    const QString word = type.toUpper();
    if (word.contains(QLatin1String("INT")))
        return false;
    if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("CLOB"))
        || word.contains(QLatin1String("TEXT")))
        return true;
    return word.isEmpty() || word.contains(QLatin1String("BLOB"));
}

// How a pending value is kept: its text, or the whole number it is, or nothing. A row
// holds texts and the Id alone.
enum PendingKind { pendingText, pendingNullText, pendingNumber, pendingNull };

} // namespace

DbAccess::RecordImport::RecordImport(DbAccess *access, const QString &table)
    : access(access), table(table), columnNames(access->columnNames(table)), insert(access->db),
      exists(access->db), title(access->db)
{
    idPosition = columnNames.indexOf(idColumn);
    for (const QString &column : qAsConst(columnNames))
        types << ColumnName::parse(column).type;
    for (QSqlQuery *query : {&insert, &exists, &title})
        query->setForwardOnly(true);

    insert.prepare(insertStatement(table, columnNames));
    exists.prepare(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(quoted(table), qualified(table, idColumn)));
    access->beginBatchTransaction();

    if (columnNames.size() > 1) {
        QSqlQuery declared(access->db);
        if (access->run(declared, QStringLiteral("SELECT type FROM pragma_table_xinfo(?) WHERE name = ?"),
                        {table, columnNames.at(1)})
            && declared.next())
            titleKeepsText = keepsText(declared.value(0).toString());
        title.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(qualified(table, columnNames.at(1)), quoted(table), qualified(table, idColumn)));
    }
}

void DbAccess::RecordImport::PendingRows::append(const QVector<QVariant> &row)
{
    firstValues << ends.size();
    firstNumbers << numbers.size();
    for (const QVariant &value : row) {
        int kind = pendingNull;
        if (value.userType() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(value.constData());
            kind = text.isNull() ? pendingNullText : pendingText;
            texts += text;
        } else if (value.userType() == QMetaType::LongLong) {
            kind = pendingNumber;
            numbers << value.toLongLong();
        }
        ends << texts.size();
        kinds << kind;
    }
}

QVector<QVariant> DbAccess::RecordImport::PendingRows::row(int index) const
{
    const int first = firstValues.at(index);
    const int last = index + 1 < firstValues.size() ? firstValues.at(index + 1) : ends.size();
    int number = firstNumbers.at(index);
    QVector<QVariant> values;
    values.reserve(last - first);
    for (int i = first; i < last; ++i) {
        const int start = i == 0 ? 0 : ends.at(i - 1);
        switch (kinds.at(i)) {
        case pendingText:
            values << QVariant(texts.mid(start, ends.at(i) - start));
            break;
        case pendingNullText:
            values << QVariant(QString());
            break;
        case pendingNumber:
            values << QVariant(numbers.at(number++));
            break;
        default:
            values << QVariant();
            break;
        }
    }
    return values;
}

void DbAccess::RecordImport::PendingRows::clear()
{
    texts.resize(0);
    ends.resize(0);
    kinds.resize(0);
    numbers.resize(0);
    firstValues.resize(0);
    firstNumbers.resize(0);
}

bool DbAccess::RecordImport::idTaken(int id)
{
    exists.bindValue(0, qlonglong(id));
    const bool taken = exists.exec() && exists.next();
    exists.finish(); // a statement left open would hold up the next COMMIT
    return taken;
}

bool DbAccess::RecordImport::commit()
{
    const bool kept = access->flushWrites();
    uncommitted.clear();
    titlesChecked = false;
    access->beginBatchTransaction();
    return kept;
}

TitleCache::Titles *DbAccess::RecordImport::keptTitles()
{
    if (!titlesChecked || !access->transactionOpen) {
        titles = access->cachedTitles(table);
        titlesChecked = access->transactionOpen;
    }
    return titles;
}

bool DbAccess::RecordImport::titleTaken(const QString &title)
{
    if (columnNames.size() < 2)
        return false;
    lastTitle = title;
    lastNormalised = TitleCache::normalised(title);
    if (TitleCache::Titles *kept = keptTitles())
        return kept->contains(lastNormalised);
    return access->identifierExists(table, title);
}

int DbAccess::RecordImport::idFor(int wanted)
{
    if (!largestKnown) {
        largestId = access->maxId(table);
        largestKnown = true;
    }
    // An Id past the largest is free without asking: the usual case of a file read
    // into an empty table or one that holds older records.
    if (wanted >= 1 && (wanted > largestId || !idTaken(wanted)))
        return wanted;
    return largestId < INT_MAX ? largestId + 1 : 0;
}

bool DbAccess::RecordImport::execInsert(const QVector<QVariant> &row)
{
    for (int i = 0; i < row.size(); ++i)
        insert.bindValue(i, bindable(row.at(i)));
    return insert.exec();
}

// The title as the title cache would read it from the new row.
QString DbAccess::RecordImport::storedTitle(int id, const QString &written)
{
    if (titleKeepsText)
        return written;
    title.bindValue(0, qlonglong(id));
    QString stored;
    if (title.exec() && title.next())
        stored = title.value(0).toString();
    else
        access->titleCache.drop(table);
    title.finish();
    return stored;
}

DbAccess::RecordImport::Outcome DbAccess::RecordImport::add(int id, const QStringList &values)
{
    stopText.clear();
    if (access->batchLost)
        return Outcome::Stopped; // a record written now would stand after the gap
    QVector<QVariant> row;
    row.reserve(columnNames.size());
    for (int i = 0; i < columnNames.size(); ++i)
        row << (i == idPosition ? QVariant(qlonglong(id)) : QVariant(writtenForm(types.at(i), values.value(i))));

    if (!access->transactionOpen)
        uncommitted.clear(); // what was written before is on disk
    access->beginBatchTransaction();
    const bool inTransaction = access->transactionOpen;

    if (execInsert(row)) {
        if (inTransaction)
            uncommitted.append(row);
        if (largestKnown)
            largestId = qMax(largestId, id);
        TitleCache::Titles *cache = titlesChecked && access->transactionOpen ? titles : access->titleCache.find(table);
        if (cache && !cache->titleColumn.isEmpty()) {
            const QString written = row.value(1).toString();
            if (titleKeepsText && written == lastTitle) {
                cache->add({lastNormalised});
            } else {
                const QString stored = storedTitle(id, written);
                if ((cache = access->titleCache.find(table)))
                    cache->add({TitleCache::normalised(stored)});
                titlesChecked = false;
            }
        }
        return Outcome::Added;
    }
    titlesChecked = false;

    const QString failure = cannotAddText(table, access->errorText(insert));
    const bool refusesAll = !access->db.isOpen() || refusesEveryWrite(insert.lastError());
    if (refusesAll)
        ++access->refusals;
    QSqlQuery begin(access->db);
    if (inTransaction && begin.exec(QStringLiteral("BEGIN"))) {
        // SQLite rolled the whole transaction back (a full disk, an I/O error): the rows
        // since the last commit go in again, into the transaction just begun.
        bool restored = true;
        for (int earlier = 0; earlier < uncommitted.size(); ++earlier) {
            if (!execInsert(uncommitted.row(earlier))) {
                restored = false;
                break;
            }
        }
        uncommitted.clear();
        if (!restored) {
            access->titleCache.drop(table);
            largestKnown = false;
        }
        stopText = failure;
        return Outcome::Stopped;
    }
    // A database that refuses every write would refuse every record after this one too.
    if (refusesAll) {
        stopText = failure;
        return Outcome::Stopped;
    }
    access->showMessage(failure);
    return Outcome::Refused;
}
