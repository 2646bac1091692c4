#include "datastore/dbaccess.h"

#include "datastore/messageboxes.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "datastore/storedvalues.h"

#include <QFileInfo>
#include <QSqlError>

QString DbAccess::writtenForm(const QString &column, const QString &value)
{
    // The Id names the row: it never keeps a text, as a whole-number field does.
    if (sameTableName(column, SchemaNames::idColumn))
        return StoredValues::idForm(value);
    // A relation column is of its own type, whatever its name holds.
    return StoredValues::storedForm(ColumnName::parse(column).type, value);
}

QString DbAccess::writtenForm(FieldType type, const QString &value)
{
    return StoredValues::storedForm(type, value);
}

QString DbAccess::cannotAddText(const QString &table, const QString &reason)
{
    return QStringLiteral("ERRORE: Impossibile aggiungere un elemento alla tabella %1!\n%2").arg(table, reason);
}

QString DbAccess::cannotDeleteRecordText(const QString &reason)
{
    return QStringLiteral("ERRORE: Impossibile cancellare il record!\n%1").arg(reason);
}

QString DbAccess::cannotDropText(const QString &table, const QString &reason)
{
    return QStringLiteral("ERRORE: Impossibile cancellare la tabella %1!\n%2").arg(table, reason);
}

QString DbAccess::cannotClearText(const QString &table, const QString &reason)
{
    return QStringLiteral("ERRORE: Impossibile pulire la tabella %1!\n%2").arg(table, reason);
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
    if (heldReports) {
        heldReports->refused = true;
        if (heldReports->firstReason.isEmpty() && !writeSkipped)
            heldReports->firstReason = lastWriteFailure;
        return;
    }
    // A write not run because an earlier one spoilt the transaction adds nothing to that
    // one's message.
    if (!writeSkipped)
        showMessage(text);
}

DbAccess::HeldReports::HeldReports(DbAccess *access) : access(access), outer(access->heldReports)
{
    access->heldReports = this;
}

DbAccess::HeldReports::~HeldReports()
{
    access->heldReports = outer;
}

void DbAccess::showMessage(const QString &text)
{
    flushWrites();
    msgBox.setIcon(QMessageBox::Warning);
    msgBox.setTextFormat(Qt::PlainText);
    msgBox.setText(text);
    MessageBoxes::exec(msgBox);
}
