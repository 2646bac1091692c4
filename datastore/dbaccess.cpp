#include "datastore/dbaccess.h"

#include "datastore/messageboxes.h"
#include "datastore/namecodec.h"

#include <QFileInfo>
#include <QSqlError>

namespace {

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
