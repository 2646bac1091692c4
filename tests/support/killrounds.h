#ifndef KILLROUNDS_H
#define KILLROUNDS_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <random>

class QProcess;
class QSqlQuery;
class Schema;

// Every value of the query's current row, each with its type.
QString rowText(const QSqlQuery &query);

// What SQLite's integrity check says of a database file: {"ok"} when it is sound.
QStringList integrityOf(const QString &path);

// The table that both kill tests' start databases begin with: `count` customers, each
// with a name and a city.
Schema withClients(int count);

// A child program that works on a database and is killed at random moments, one round after
// another: each round in a working folder of its own, on a fresh copy of the start database
// that the folder's lastDb.dat names. One run to the end comes first: the reference, and the
// time from which the kill delays are drawn.
//
// Failures are those of the running test; after a call, QTest::currentTestFailed() tells
// whether to go on.
class KillRounds
{
public:
    // `program` prints `firstLine` on stdout once it has started its work.
    KillRounds(QString startDb, QString program, QStringList arguments, QByteArray firstLine, unsigned seed);

    // Prepares `folder` for a round; the path of its copy of the start database.
    QString prepare(const QTemporaryDir &folder) const;

    // The child run to its end in a prepared folder: it ends normally and shows no message
    // (`noMessage` says that in the failure).
    void runWhole(const QTemporaryDir &folder, const char *noMessage);

    // A round: the child started in a fresh folder and killed after a random delay unless it
    // ended before; the database it leaves is sound.
    void killOne();
    QString db() const { return roundDb; } // what the last round left
    QString where() const { return roundWhere; } // which round, and when it was killed

    // Whether the last round stopped inside the child's work, and what it left, for the log.
    void noteRound(bool cutInside, const QString &left);
    // Half of the rounds at least stopped inside the work, which `work` names: else the
    // rounds prove little.
    void verifyMostCutInside(const QString &work) const;

private:
    void start(QProcess &child, const QTemporaryDir &folder); // and the clock

    QString startDb;
    QString program;
    QStringList arguments;
    QByteArray firstLine;
    std::mt19937 random;
    QElapsedTimer clock; // since the child said its first line
    qint64 runMs = 0;
    int round = 0;
    int roundsCutInside = 0;
    std::unique_ptr<QTemporaryDir> folder; // the last round's
    QString roundDb;
    QString roundWhere;
};

#endif // KILLROUNDS_H
