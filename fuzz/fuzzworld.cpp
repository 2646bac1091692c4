#include "fuzz/fuzzworld.h"

#include "datastore/dbaccess.h"
#include "datastore/messageboxes.h"
#include "mainwindow/brevant.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/progressbarform.h"
#include "support/databasefixture.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The working folder libFuzzer was started in.
QString outside;

const QString databaseName = QStringLiteral("fixture.db");

// A table with the Id alone, first so that it is the current table and the refresh after
// each import stays cheap; a table with a column of each kind a record line fills.
QStringList fixtureStatements()
{
    return Schema()
        .table("Vuota")
        .table("Articoli")
        .title("Nome")
        .field(FieldType::Integer, "Quantita")
        .field(FieldType::Real, "Peso")
        .field(FieldType::Money, "Prezzo")
        .field(FieldType::Date, "Data")
        .field(FieldType::Bool, "Disponibile")
        .relation("Articoli", "Nome")
        .userPath()
        .row({"Vite", "12", "0.500000", "1.200000", "01/02/2024", "TRUE", 1, "TABLES_DOC/Articoli_Vite"})
        .row({"Dado", "40", "0.100000", "0.300000", "", "FALSE", 1, "TABLES_DOC/Articoli_Dado"})
        .row(7, {"Rondella", "-3", "2.000000", "0.000000", "31/12/1999", "TRUE", 2, "TABLES_DOC/Articoli_Rondella"});
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString();
}

} // namespace

FuzzWorld &FuzzWorld::instance()
{
    static FuzzWorld *world = new FuzzWorld; // never destroyed: the window outlives every input
    return *world;
}

FuzzWorld::FuzzWorld()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    initIconCollection();

    outside = QDir::currentPath();
    scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid() || !QDir::setCurrent(scratch->path()))
        fail("a scratch working folder", scratch->path());
    const QString path = databasePath();
    if (!buildDatabase(path, fixtureStatements()))
        fail("the fixture database", path);
    QFile lastDb(QStringLiteral("lastDb.dat"));
    if (!lastDb.open(QIODevice::WriteOnly) || lastDb.write(path.toUtf8()) < 0)
        fail("lastDb.dat");
    lastDb.close();

    MessageBoxes::exec = [this](QMessageBox &box) {
        const bool question = box.button(QMessageBox::Yes) || box.button(QMessageBox::No);
        shown << Box{box.text(), question};
        return int(question ? QMessageBox::No : QMessageBox::Ok);
    };

    brevant = new Brevant;
    brevant->setTableIconPath(QStringLiteral("Articoli"), QStringLiteral("DB_DATA/articoli.png"));
    if (!shown.isEmpty())
        fail("a start without messages", shown.first().text);

    firstBytes = databaseBytes();
    firstTables = brevant->tableNames;
    first = contents();
    inputPath = scratch->filePath(QStringLiteral("input"));
    firstFiles = files();
    QDir::setCurrent(outside);
}

FuzzWorld::Input::Input(FuzzWorld &world) : world(world), previous(QDir::currentPath())
{
    QDir::setCurrent(world.scratch->path());
}

// The world goes back to its start at the end of each input rather than at the beginning of
// the next, so that an input frees what it made: libFuzzer looks for leaks whenever a run
// allocates more than it frees. No event loop runs between inputs: the rows a refresh let
// go of are freed here too.
FuzzWorld::Input::~Input()
{
    world.restore();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(previous);
}

QString FuzzWorld::databasePath() const
{
    return scratch->filePath(databaseName);
}

QString FuzzWorld::writeInput(const QByteArray &bytes, const QString &suffix)
{
    QFile::remove(inputPath);
    inputPath = scratch->filePath(QStringLiteral("input") + suffix);
    QFile file(inputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("the input file", inputPath);
    return inputPath;
}

void FuzzWorld::restore()
{
    // The window's connection lets go of the file while it is written back.
    brevant->database->open(QString());
    QFile file(databasePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(firstBytes) != firstBytes.size())
        fail("the database written back");
    file.close();
    QFile::remove(databasePath() + QStringLiteral("-journal"));
    if (brevant->tableNames == firstTables) {
        // An import that made no table leaves the window's state (tables, current table,
        // folders) as the file's; only the data store starts again.
        if (!brevant->database->open(databasePath()))
            fail("the database opened again");
    } else {
        brevant->clearListButtons();
        brevant->openDatabase(databasePath());
        brevant->refreshTableList(true);
    }
    shown.clear();
}

FuzzWorld::Contents FuzzWorld::contents() const
{
    Contents result;
    PrivateConnection connection(databasePath());
    QSqlQuery schema(connection.database());
    QStringList tables;
    if (!schema.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        fail("a readable schema");
    while (schema.next()) {
        QStringList row;
        for (int i = 0; i < 4; ++i)
            row << valueText(schema.value(i));
        result.schema << row.join(QLatin1Char('|'));
        if (schema.value(0).toString() == QLatin1String("table"))
            tables << schema.value(1).toString();
    }
    for (const QString &table : qAsConst(tables)) {
        // The rowids apart from the values: a table of the most columns SQLite takes has no
        // room for one more in a result.
        QSqlQuery ids(connection.database());
        QSqlQuery rows(connection.database());
        ids.setForwardOnly(true);
        rows.setForwardOnly(true);
        const QString quoted = PrivateConnection::quoted(table);
        if (!ids.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted))
            || !rows.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted)))
            fail("a readable table", table);
        QMap<qlonglong, QString> &kept = result.rows[table];
        while (rows.next()) {
            if (!ids.next())
                fail("a rowid for every row", table);
            QStringList values;
            for (int i = 0; i < rows.record().count(); ++i)
                values << valueText(rows.value(i));
            kept.insert(ids.value(0).toLongLong(), values.join(QLatin1Char('|')));
        }
    }
    QSqlQuery check(connection.database());
    if (check.exec(QStringLiteral("PRAGMA integrity_check"))) {
        while (check.next())
            result.integrity << check.value(0).toString();
    }
    return result;
}

QByteArray FuzzWorld::databaseBytes() const
{
    QFile file(databasePath());
    if (!file.open(QIODevice::ReadOnly))
        fail("a readable database file");
    return file.readAll();
}

QStringList FuzzWorld::files() const
{
    QStringList list;
    QDirIterator it(scratch->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != inputPath)
            list << path;
    }
    list.sort();
    return list;
}

void FuzzWorld::checkCommon(const Contents &now) const
{
    for (const Box &box : shown) {
        if (box.question)
            fail("no question", box.text);
    }
    if (!brevant->progressDialog->isHidden())
        fail("the progress dialog hidden at the end");
    if (!brevant->reportDuplicateIds)
        fail("duplicate titles reported again after the import");
    if (files() != firstFiles)
        fail("no file or folder created", files().join(QLatin1Char('\n')));
    if (now.integrity != QStringList{QStringLiteral("ok")})
        fail("PRAGMA integrity_check ok", now.integrity.join(QLatin1Char('\n')));
}

void FuzzWorld::fail(const char *rule, const QString &detail)
{
    // libFuzzer writes the input into the folder it was started in.
    if (!outside.isEmpty())
        QDir::setCurrent(outside);
    std::fprintf(stderr, "\nBROKEN: %s\n%s\n", rule, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

int rowsAdded(const QMap<qlonglong, QString> &before, const QMap<qlonglong, QString> &after, const QString &table)
{
    for (auto row = before.cbegin(); row != before.cend(); ++row) {
        if (after.value(row.key(), QStringLiteral("<gone>")) != row.value())
            FuzzWorld::fail("old rows unchanged",
                            QStringLiteral("%1 row %2: %3 -> %4")
                                .arg(table)
                                .arg(row.key())
                                .arg(row.value(), after.value(row.key(), QStringLiteral("<gone>"))));
    }
    return after.size() - before.size();
}
