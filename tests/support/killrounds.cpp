/*
 * Helpers for kill tests: rowText and integrityOf read a database through a private connection,
 * and withClients builds a start schema. KillRounds runs a child program against fresh copies of a
 * start database. runWhole sets runMs, the upper bound of every kill delay; without it runMs stays
 * 0 and every delay is zero. Each killOne then starts the child in a new temporary folder, kills
 * it after a delay drawn from the seeded generator, and checks SQLite's integrity report on what
 * the child left. noteRound and verifyMostCutInside count how many rounds actually interrupted the
 * work.
 */
#include "support/killrounds.h"

#include "support/privateconnection.h"
#include "support/schemafixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

QString rowText(const QSqlQuery &query)
{
    QStringList values;
    for (int i = 0; i < query.record().count(); ++i) {
        const QVariant value = query.value(i);
        // A value is shown as its type name and its text joined by a colon, and a null as plain
        // "null". This keeps a null cell distinct from an empty string.
        values << (value.isNull() ? QStringLiteral("null")
                                  : QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString());
    }
    return values.join(QLatin1Char('|'));
}

QStringList integrityOf(const QString &path)
{
    PrivateConnection connection(path);
    QSqlQuery query(connection.database());
    QStringList result;
    // If the query cannot run, the result is an empty list, which never equals {"ok"}.
    if (query.exec(QStringLiteral("PRAGMA integrity_check"))) {
        while (query.next())
            result << query.value(0).toString();
    }
    return result;
}

Schema withClients(int count)
{
    Schema schema;
    schema.table("Clienti").title("Nome").text("Citta").userPath();
    for (int c = 1; c <= count; ++c)
        schema.row({QStringLiteral("Cliente %1").arg(c), QStringLiteral("Citta %1").arg(c % 7), ""});
    return schema;
}

KillRounds::KillRounds(QString startDb, QString program, QStringList arguments, QByteArray firstLine, unsigned seed)
    : startDb(std::move(startDb)), program(std::move(program)), arguments(std::move(arguments)),
      firstLine(std::move(firstLine)), random(seed)
{
}

QString KillRounds::prepare(const QTemporaryDir &folder) const
{
    const QString db = folder.filePath(QStringLiteral("negozio.db"));
    // The child finds its database through lastDb.dat, which holds the copy's path in UTF-8.
    QFile::copy(startDb, db);
    QFile lastDb(folder.filePath(QStringLiteral("lastDb.dat")));
    if (lastDb.open(QIODevice::WriteOnly))
        lastDb.write(db.toUtf8());
    return db;
}

void KillRounds::start(QProcess &child, const QTemporaryDir &folder)
{
    child.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child build its windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    QDeadlineTimer deadline(60000);
    // Polls in 100 ms steps for up to 60 s, stopping early if the child exits. The comparison that
    // follows then fails with whatever line was read, which may be empty.
    while (!child.canReadLine() && !deadline.hasExpired() && child.state() == QProcess::Running)
        child.waitForReadyRead(100);
    QCOMPARE(child.readLine().trimmed(), firstLine);
    // The clock starts only after the first line, so start-up time counts toward neither runMs nor
    // any kill delay.
    clock.start();
}

void KillRounds::runWhole(const QTemporaryDir &folder, const char *noMessage)
{
    QProcess child;
    start(child, folder);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(child.waitForFinished(150000));
    runMs = clock.elapsed();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Any standard error output containing "message:" counts as a message shown.
    QVERIFY2(!child.readAllStandardError().contains("message:"), noMessage);
}

void KillRounds::killOne()
{
    // Assigning a new folder destroys the previous round's folder, so the path from db() is valid
    // only until the next killOne.
    folder = std::make_unique<QTemporaryDir>();
    roundDb = prepare(*folder);
    QProcess child;
    start(child, *folder);
    if (QTest::currentTestFailed())
        return;
    // The delay is uniform over 0 to runMs inclusive. For example, with runMs at 2000, a draw of
    // 1500 waits 1.5 s before the kill.
    const qint64 delay = std::uniform_int_distribution<qint64>(0, runMs)(random);
    if (child.waitForFinished(int(delay))) {
        // The machine got faster than at the reference run: later rounds draw from the
        // time the run takes now.
        runMs = qMin(runMs, clock.elapsed());
    } else {
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished(30000));
    }
    // round is incremented before the integrity check, so a round whose check fails is still
    // counted.
    roundWhere = QStringLiteral("round %1, killed after %2 of %3 ms").arg(round++).arg(delay).arg(runMs);
    QCOMPARE(integrityOf(roundDb), QStringList({"ok"}));
}

void KillRounds::noteRound(bool cutInside, const QString &left)
{
    if (cutInside)
        ++roundsCutInside;
    qInfo("%s: %s", qPrintable(roundWhere), qPrintable(left));
}

void KillRounds::verifyMostCutInside(const QString &work) const
{
    // This is the integer form of "at least half": 3 of 6 rounds passes (6 >= 6), while 3 of 7
    // fails (6 < 7).
    QVERIFY2(roundsCutInside * 2 >= round,
             qPrintable(QStringLiteral("only %1 of %2 rounds stopped inside %3").arg(roundsCutInside).arg(round).arg(work)));
}
