#include "datastore/dbaccess.h"

#include "datastore/messageboxes.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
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
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

// A type word is written into the statement as it stands, so only the known ones pass.
QString columnDefinition(const QString &quotedName, const QString &type)
{
    QString word = type;
    if (word != QLatin1String("text") && word != QLatin1String("Integer") && !word.isEmpty())
        word = QStringLiteral("text");
    return word.isEmpty() ? quotedName : quotedName + QLatin1Char(' ') + word;
}

// Digits from `from` to the end; at most `most` of them, and no leading zero unless alone.
bool plainDigits(const QString &text, int from, int to, int most)
{
    const int count = to - from;
    if (count < 1 || count > most || (count > 1 && text.at(from) == QLatin1Char('0')))
        return false;
    for (int i = from; i < to; ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A whole number as "%lld" writes it: reading and writing it again gives the same text.
bool inWholeNumberForm(const QString &text)
{
    const int from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    return plainDigits(text, from, text.size(), 18) && text != QLatin1String("-0");
}

// A number as "%f" writes it, below a billion: so few digits that the double read from
// it is written back as the same text. Imports and saves mostly carry such values. A
// negative zero is written without its sign.
bool inRealNumberForm(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int from = negative ? 1 : 0;
    const int point = text.size() - 7;
    if (point <= from || text.at(point) != QLatin1Char('.') || !plainDigits(text, from, point, 9))
        return false;
    bool zero = text.at(point - 1) == QLatin1Char('0') && point - from == 1;
    for (int i = point + 1; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
        zero = zero && text.at(i) == QLatin1Char('0');
    }
    return !(negative && zero);
}

QString valueForm(FieldType type, const QString &value)
{
    switch (type) {
    case FieldType::Integer:
        return inWholeNumberForm(value) ? value : QString::number(value.toLongLong());
    case FieldType::Real: {
        if (inRealNumberForm(value))
            return value;
        bool ok = false;
        const double number = value.toDouble(&ok);
        return QString::asprintf("%f", ok ? number : 0.0);
    }
    default:
        return value;
    }
}

QString valueForm(const QString &column, const QString &value)
{
    // A relation column is of its own type, whatever its name holds.
    return valueForm(ColumnName::parse(column).type, value);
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

int positionOf(const QStringList &names, const QString &column)
{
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

QString DbAccess::writtenForm(const QString &column, const QString &value)
{
    return valueForm(column, value);
}

QString DbAccess::writtenForm(FieldType type, const QString &value)
{
    return valueForm(type, value);
}

QString DbAccess::quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A column in an expression always names its table: SQLite reads an unknown bare
// quoted name as a text literal instead of failing.
QString DbAccess::qualified(const QString &table, const QString &column)
{
    return quoted(table) + QLatin1Char('.') + quoted(column);
}

// Qt's SQLite driver binds a null text as NULL, which no comparison with '' finds: the
// program's empty text is stored as the empty text.
QVariant DbAccess::bindable(const QVariant &value)
{
    if (value.userType() == QMetaType::QString && value.isNull())
        return QVariant(QString(QLatin1String("")));
    return value;
}

QString DbAccess::insertStatement(const QString &table, const QStringList &columns)
{
    // With no column to name, SQLite says why the table cannot take a row.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

DbAccess::DbAccess() = default;

DbAccess::~DbAccess()
{
    flushWrites();
    if (db.isOpen())
        db.close();
}

bool DbAccess::open(const QString &path, MissingFile missing)
{
    flushWrites();
    transactionOpen = false;
    titleCache.clear();
    versionQuery = QSqlQuery();
    versionPrepared = false;
    knownColumnLimit = 0;

    // Our handle must go before the name is removed, or Qt warns that it is still in use.
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setDatabaseName(path);
    damageReported = false;
    const QString cannotOpen = QStringLiteral("ERRORE: Impossibile aprire il Db!");
    // SQLite would take a path up to a NUL and open another file: such a path names none.
    if (path.contains(QChar(0)) || (missing == MissingFile::Refuse && !path.isEmpty() && !QFileInfo::exists(path))
        || !db.open()) {
        showMessage(cannotOpen);
        return false;
    }
    QString reason;
    {
        QSqlQuery schema(db);
        if (schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && schema.next())
            return true;
        reason = schema.lastError().text();
    }
    db.close();
    showMessage(cannotOpen + QLatin1Char('\n') + reason);
    return false;
}

bool DbAccess::storableText(const QString &text)
{
    return text.isValidUtf16();
}

bool DbAccess::isOpen() const
{
    return db.isOpen();
}

bool DbAccess::run(QSqlQuery &query, const QString &sql, const QVariantList &values) const
{
    const bool ran = execute(query, sql, values);
    if (!ran)
        noteFailedRead(query.lastError());
    return ran;
}

bool DbAccess::execute(QSqlQuery &query, const QString &sql, const QVariantList &values) const
{
    if (!db.isOpen())
        return false;
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(bindable(value));
    return query.exec();
}

// Reads stay silent when a table or column is missing; a file that turns out damaged
// (a broken page, a header that is no database's, a failing disk) would otherwise show
// as an empty table.
void DbAccess::noteFailedRead(const QSqlError &error) const
{
    if (damageReported || error.type() == QSqlError::NoError)
        return;
    const int code = error.nativeErrorCode().toInt() & 0xff; // the primary code of an extended one
    const int ioError = 10, corrupt = 11, notADatabase = 26;
    if (code != ioError && code != corrupt && code != notADatabase)
        return;
    damageReported = true;
    // The one message box of the class serves reads too.
    const_cast<DbAccess *>(this)->showMessage(QStringLiteral("ERRORE: Impossibile leggere il Db!\n%1").arg(error.text()));
}

QString DbAccess::errorText(const QSqlQuery &query) const
{
    return db.isOpen() ? query.lastError().text() : db.lastError().text();
}

void DbAccess::reportFailedWrite(const QString &text)
{
    // A write not run because an earlier one spoilt the transaction adds nothing to that
    // one's message.
    if (!writeSkipped)
        showMessage(text);
}

void DbAccess::showMessage(const QString &text)
{
    flushWrites();
    msgBox.setIcon(QMessageBox::Warning);
    msgBox.setTextFormat(Qt::PlainText);
    msgBox.setText(text);
    MessageBoxes::exec(msgBox);
}

// ---- reads ----

QStringList DbAccess::tableNames() const
{
    if (!db.isOpen())
        return {};
    return db.tables(QSql::Tables);
}

bool DbAccess::tableExists(const QString &table) const
{
    return tableNames().contains(table, Qt::CaseSensitive);
}

bool DbAccess::tableNameTaken(const QString &table) const
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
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
    if (!run(query, QStringLiteral("SELECT * FROM %1 LIMIT 1 OFFSET ?").arg(quoted(table)), {qlonglong(qMax(n, 0))}))
        return {};
    query.next();
    return withTrueNames(query.record(), columnNames(table)); // past the last row: the layout, every value null
}

QSqlRecord DbAccess::recordById(const QString &table, int id) const
{
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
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
    Q_UNUSED(table)
    const int position = positionOf(namesOf(record), column);
    return position < 0 ? QVariant() : record.value(position);
}

int DbAccess::maxId(const QString &table) const
{
    return int(qMin<qlonglong>(largestId(table), INT_MAX));
}

QString DbAccess::noNextIdText(const QString &table, qlonglong largest)
{
    return QStringLiteral("ERRORE: Impossibile aggiungere un elemento alla tabella %1!\n"
                          "L'Id più alto della tabella è %2: il massimo consentito è %3.")
        .arg(table, QString::number(largest), QString::number(INT_MAX));
}

qlonglong DbAccess::largestId(const QString &table) const
{
    if (!db.isOpen())
        return 0;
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
    const QString wanted = TitleCache::normalised(text);
    if (const TitleCache::Titles *cached = cachedTitles(table))
        return cached->contains(wanted);

    const QStringList columns = columnNames(table);
    if (columns.size() < 2)
        return false;
    bool found = false;
    walk(table, {columns.at(1)}, [&](const QSqlQuery &row) {
        found = TitleCache::normalised(row.value(0).toString()) == wanted;
        return !found;
    });
    return found;
}

bool DbAccess::hasColumnContaining(const QString &text, const QString &table) const
{
    const QStringList names = columnNames(table);
    for (const QString &name : names) {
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
    while (query.next() && visit(query)) {
    }
    noteFailedRead(query.lastError());
}

void DbAccess::forEachRow(const QString &table, const QStringList &columns, const RowVisitor &visit) const
{
    if (!walkKeepingTitles(table, columns, visit))
        walk(table, columns, visit);
}

bool DbAccess::walk(const QString &table, const QStringList &columns, const RowVisitor &visit) const
{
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
        if (!visit(query))
            return true;
    }
    noteFailedRead(query.lastError());
    return query.lastError().type() == QSqlError::NoError;
}

// ---- writes ----

int DbAccess::columnLimit() const
{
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
            const int listed = text.startsWith(option) ? text.mid(option.size()).toInt(&ok) : 0;
            if (ok && listed > 0) {
                limit = listed;
                break;
            }
        }
    }
    if (db.isOpen())
        knownColumnLimit = limit;
    return limit;
}

bool DbAccess::fitsColumnLimit(const QString &table, int columnCount)
{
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
    if (!fitsColumnLimit(table, columns.size() + 1))
        return false;
    bool storable = storableText(table);
    for (const ColumnDefinition &column : columns)
        storable = storable && storableText(column.fieldName);
    if (!storable) {
        showMessage(QStringLiteral("ERRORE: Impossibile creare la tabella %1!\n%2").arg(table, invalidNameText()));
        return false;
    }
    const NameCodec codec;
    QStringList definitions{quoted(idColumn) + QStringLiteral(" integer primary key")};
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
    titleCache.drop(table);
    if (!ok)
        reportFailedWrite(
            QStringLiteral("ERRORE: Impossibile cancellare la tabella %1!\n%2").arg(table, errorText(query)));
    return ok;
}

bool DbAccess::clearTable(const QString &table)
{
    QSqlQuery query(db);
    const bool ok = write(query, QStringLiteral("DELETE FROM %1").arg(quoted(table)));
    if (!ok) {
        titleCache.drop(table);
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile pulire la tabella %1!\n%2").arg(table, errorText(query)));
        return false;
    }
    if (TitleCache::Titles *known = titleCache.find(table))
        known->clear();
    return true;
}

bool DbAccess::deleteRecord(const QString &table, int id)
{
    TitleUpkeep titles(this, table, id, TitleUpkeep::Write::Delete);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table), qualified(table, idColumn));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {qlonglong(id)});
    titles.written(ok);
    if (!ok) {
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile cancellare il record!\n%1").arg(errorText(query)));
        return false;
    }
    if (query.numRowsAffected() == 0) {
        showMessage(QStringLiteral("ERRORE: Impossibile cancellare il record!\n%1").arg(missingIdText(id)));
        return false;
    }
    return true;
}

int DbAccess::insertRow(const QString &table, bool useGivenId, int id)
{
    int newId = id;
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
    TitleUpkeep titles(this, table, newId, TitleUpkeep::Write::Insert);
    QSqlQuery query(db);
    const bool ok = write(query, insertStatement(table, columns), values);
    titles.written(ok);
    if (!ok) {
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile aggiungere un elemento alla tabella %1!\n%2")
                              .arg(table, errorText(query)));
        return -1;
    }
    return newId;
}

bool DbAccess::updateField(const QString &table, int id, const QString &column, const QString &value)
{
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

    const qlonglong newId = value.toLongLong();
    if (column == idColumn && newId != id) {
        flushWrites();
        QMessageBox question;
        question.setIcon(QMessageBox::Warning);
        question.setTextFormat(Qt::PlainText);
        question.setText(QStringLiteral("Vuoi veramente aggiornare l'Id %1 con il nuovo Id %2? "
                                        "Questa operazione può essere molto dannosa!")
                             .arg(QString::number(id), QString::number(newId)));
        question.addButton(QMessageBox::No);
        question.addButton(QMessageBox::Yes);
        if (MessageBoxes::exec(question) != QMessageBox::Yes)
            return true;
    }

    TitleUpkeep titles(this, table, id, TitleUpkeep::Write::Update, column);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(table), quoted(column), qualified(table, idColumn));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {writtenForm(column, value), qlonglong(id)});
    titles.written(ok && query.numRowsAffected() != 0);
    if (!ok) {
        reportFailedWrite(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(errorText(query)));
        return false;
    }
    if (query.numRowsAffected() == 0) {
        showMessage(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(missingIdText(id)));
        return false;
    }
    return true;
}

bool DbAccess::renameTable(const QString &from, const QString &to)
{
    const QString failure = QStringLiteral("ERRORE: Impossibile rinominare la tabella %1 in %2!\n%3");
    if (!storableText(to)) {
        showMessage(failure.arg(from, to, invalidNameText()));
        return false;
    }
    if (from == to)
        return true;
    // SQLite refuses a new name that it takes for the table's own: such a rename passes
    // through a free name, and the two steps stand or fall together.
    QStringList steps{to};
    if (sameTableName(from, to)) {
        QString between;
        for (int n = 1; between.isEmpty() || tableNameTaken(between); ++n)
            between = to + QLatin1Char('_') + QString::number(n);
        steps.prepend(between);
    }
    Transaction whole(this);
    QString current = from;
    for (const QString &next : qAsConst(steps)) {
        QSqlQuery query(db);
        const bool ok = write(query, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(current), quoted(next)));
        titleCache.drop(current);
        titleCache.drop(next);
        if (!ok) {
            showMessage(failure.arg(from, to, errorText(query)));
            return false;
        }
        current = next;
    }
    if (!whole.commit()) {
        showMessage(failure.arg(from, to, QString()));
        return false;
    }
    return true;
}

bool DbAccess::replaceValue(const QString &table, const QString &column, const QString &from, const QString &to)
{
    if (!storableText(to)) {
        showMessage(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(invalidValueText()));
        return false;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(table), quoted(column), qualified(table, column));
    QSqlQuery query(db);
    const bool ok = write(query, sql, {to, from});
    titleCache.drop(table);
    if (!ok)
        showMessage(QStringLiteral("ERRORE: Impossibile aggiornare il Record!\n%1").arg(errorText(query)));
    return ok;
}
