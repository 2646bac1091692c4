#include "datastore/dbaccess.h"
#include "mainwindow/startupfiles.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/modaldriver.h"
#include "support/testmain.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

QByteArray ownLock()
{
    return "Locked\n" + LockFile::holderLine() + "\n";
}

QByteArray host()
{
    return QSysInfo::machineHostName().toUtf8();
}

// No process can have this Id: it lies past the largest a system hands out.
const QByteArray gonePid = "2147483646";

// A copy of the program in its own process (tests/helpers/startprobe.cpp).
class Copy
{
public:
    explicit Copy(const QString &folder)
    {
        process.setWorkingDirectory(folder);
        process.setProgram(QStringLiteral(BREVANT_STARTPROBE));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel); // sanitizer reports show
        process.start();
    }

    ~Copy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(60000);
        }
    }

    qint64 pid() const { return process.processId(); }

    // Waits until its application stands, ready to start the window.
    bool ready() { return nextLine() == QLatin1String("READY"); }
    // Starts its window.
    void go() { process.write("\n"); }

    // "READWRITE" or "READONLY", once its window stands.
    QString mode()
    {
        if (!started) {
            started = true;
            if (!ready())
                return QString();
            go();
        }
        return nextLine();
    }

    void startedByHand() { started = true; }

    // Ends it normally: its window closes and, if it writes, removes the lock.
    bool quit()
    {
        process.write("\n");
        process.closeWriteChannel();
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    // Ends it as a crash would: nothing of the program runs.
    void kill()
    {
        process.kill();
        process.waitForFinished(60000);
    }

private:
    QString nextLine()
    {
        while (!process.canReadLine() && process.waitForReadyRead(60000)) {
        }
        return QString::fromLatin1(process.readLine()).trimmed();
    }

    QProcess process;
    bool started = false;
};

// A copy of the program that the test starts by hand instead of through QProcess, so that
// nothing but the test reaps it: once killed, it stays a zombie until reap().
class UnreapedCopy
{
public:
    explicit UnreapedCopy(const QString &folder)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        input = toChild[1];
        output = fromChild[0];
        const QByteArray program(BREVANT_STARTPROBE);
        const QByteArray where = QFile::encodeName(folder);
        child = ::fork();
        if (child == 0) {
            // Only calls that are safe between fork and exec.
            if (::dup2(toChild[0], 0) < 0 || ::dup2(fromChild[1], 1) < 0 || ::chdir(where.constData()) != 0)
                ::_exit(127);
            ::execl(program.constData(), program.constData(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
    }

    ~UnreapedCopy()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            reap();
        }
        ::close(input);
        ::close(output);
    }

    qint64 pid() const { return child; }

    // "READWRITE" or "READONLY", once its window stands.
    QString mode()
    {
        if (nextLine() != QLatin1String("READY") || ::write(input, "\n", 1) != 1)
            return QString();
        return nextLine();
    }

    // Kills it and waits until it has ended, without reaping it.
    bool killWithoutReaping()
    {
        siginfo_t info{};
        return child > 0 && ::kill(child, SIGKILL) == 0 && ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT) == 0;
    }

    // Its exit status, as its parent collects it.
    int reap()
    {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        child = -1;
        return status;
    }

private:
    QString nextLine()
    {
        QByteArray line;
        char c = 0;
        for (;;) {
            pollfd ready{output, POLLIN, 0};
            if (::poll(&ready, 1, 60000) != 1 || ::read(output, &c, 1) != 1 || c == '\n')
                break;
            line += c;
        }
        return QString::fromLatin1(line);
    }

    pid_t child = -1;
    int input = -1;
    int output = -1;
};

} // namespace

class TestStartupFiles : public WindowTestCase
{
    Q_OBJECT

private slots:
    // The rule by which a lock file found at start is taken.
    void takeOverRule_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("first line without the mark") << QByteArray("appunti\n") << true;
        QTest::newRow("mark in another case") << QByteArray("locked\n300 qui\n") << true;
        QTest::newRow("earlier version: the mark alone") << QByteArray("Locked") << false;
        QTest::newRow("earlier version: the mark and a line end") << QByteArray("Locked\n") << false;
        QTest::newRow("holder gone on this host") << QByteArray("Locked\n300 qui\n") << true;
        QTest::newRow("holder gone, Windows line ends") << QByteArray("Locked\r\n300 qui\r\n") << true;
        QTest::newRow("mark inside the first line") << QByteArray("xLockedx\n300 qui\n") << true;
        QTest::newRow("holder running on this host") << QByteArray("Locked\n200 qui\n") << false;
        QTest::newRow("this very process") << QByteArray("Locked\n100 qui\n") << false;
        QTest::newRow("holder on another host") << QByteArray("Locked\n300 altrove\n") << false;
        QTest::newRow("holder without host") << QByteArray("Locked\n300\n") << false;
        QTest::newRow("holder Id no number") << QByteArray("Locked\ntrecento qui\n") << false;
        QTest::newRow("holder Id not positive") << QByteArray("Locked\n-3 qui\n") << false;
        QTest::newRow("holder line with more words") << QByteArray("Locked\n300 qui e la\n") << false;
    }

    void takeOverRule()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, taken);
        const auto runs = [](qint64 pid) { return pid == 100 || pid == 200; };
        QCOMPARE(LockFile::mayTakeOver(content, 100, "qui", runs), taken);
    }

    // What a start makes of the lock file it finds, and what is left at the window's end.
    void lockFoundAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("no file") << "none" << QByteArray() << false;
        QTest::newRow("empty file") << "file" << QByteArray() << false;
        QTest::newRow("other text") << "file" << QByteArray("appunti") << false;
        QTest::newRow("earlier version's lock") << "file" << QByteArray("Locked") << true;
        QTest::newRow("holder gone on this host: taken over") << "file" << "Locked\n" + gonePid + " " + host() + "\n"
                                                              << false;
        QTest::newRow("holder running on this host") << "file" << "Locked\n1 " + host() + "\n" << true;
        QTest::newRow("holder on another host") << "file" << "Locked\n" + gonePid + " " + host() + "-altro\n" << true;
        QTest::newRow("a folder") << "folder" << QByteArray() << true;
        QTest::newRow("a FIFO") << "fifo" << QByteArray() << true;
        QTest::newRow("an unreadable file") << "unreadable" << QByteArray("Locked\n" + gonePid + " " + host()) << true;
    }

    void lockFoundAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);

        if (kind == "file" || kind == "unreadable")
            writeBytes("lockDb.dat", content);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir("lockDb.dat"));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo("lockDb.dat", 0600), 0);
        if (kind == "unreadable") {
            if (::geteuid() == 0)
                QSKIP("the superuser reads every file");
            QVERIFY(QFile::setPermissions("lockDb.dat", QFileDevice::Permissions()));
        }

        {
            auto window = startWindow();
            QCOMPARE(window->readOnly, readOnly);
            QCOMPARE(window->windowTitle(), QString(readOnly ? "Brevant - READONLY" : "Brevant"));
            if (!readOnly)
                QCOMPARE(bytesOf("lockDb.dat"), ownLock());
        }
        if (!readOnly) {
            QVERIFY(!QFileInfo::exists("lockDb.dat"));
        } else if (kind == "file") {
            QCOMPARE(bytesOf("lockDb.dat"), content);
        } else {
            QVERIFY(QFileInfo::exists("lockDb.dat"));
            QCOMPARE(QFileInfo("lockDb.dat").isDir(), kind == "folder");
        }
    }

    // A start-up file that is a link is not followed: its target stays as it was, byte
    // for byte, and is never created.
    void linkedStartupFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("lockDb.dat leads to a file") << "lockDb.dat" << true;
        QTest::newRow("lockDb.dat leads nowhere") << "lockDb.dat" << false;
        QTest::newRow("lastDb.dat leads to a file") << "lastDb.dat" << true;
        QTest::newRow("lastDb.dat leads nowhere") << "lastDb.dat" << false;
    }

    void linkedStartupFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, targetExists);

        buildDatabase(dbPath, Schema().table("Clienti").title("Nome").row({"Rossi"}));
        QDir().mkdir("altrove");
        const QString target = work->filePath("altrove/bersaglio.txt");
        // The target names a database: a start that followed the link would open it.
        const QByteArray targetContent = dbPath.toLocal8Bit();
        if (targetExists)
            writeBytes(target, targetContent);
        QVERIFY(QFile::link(target, file));

        FakeFileChooser chooser;
        chooser.willReturn(dbPath);
        {
            auto window = startWindow();
            if (file == "lockDb.dat") {
                QVERIFY(window->readOnly);
            } else {
                QVERIFY(!window->readOnly);
                QVERIFY(!window->database->isOpen());
                QVERIFY(window->tableButtons.isEmpty());
                // "Apri Db" replaces the link by a file of its own.
                window->ui->actionOpen_Db->trigger();
                QVERIFY(window->database->isOpen());
                QVERIFY(!QFileInfo("lastDb.dat").isSymLink());
                QCOMPARE(bytesOf("lastDb.dat"), dbPath.toLocal8Bit());
            }
        }
        if (targetExists)
            QCOMPARE(bytesOf(target), targetContent);
        else
            QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir("altrove").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 targetExists ? QStringList({"bersaglio.txt"}) : QStringList());
        if (file == "lockDb.dat")
            QVERIFY(QFileInfo("lockDb.dat").isSymLink());
    }

    // A copy killed as in a crash leaves its lock; the next start takes it over.
    void killedCopysLockIsTakenOver()
    {
        Copy first(work->path());
        QCOMPARE(first.mode(), QString("READWRITE"));
        const qint64 firstPid = first.pid();
        first.kill();
        QCOMPARE(bytesOf("lockDb.dat"), "Locked\n" + QByteArray::number(firstPid) + " " + host() + "\n");

        Copy second(work->path());
        QCOMPARE(second.mode(), QString("READWRITE"));
        QCOMPARE(bytesOf("lockDb.dat"), "Locked\n" + QByteArray::number(second.pid()) + " " + host() + "\n");
        QVERIFY(second.quit());
        QVERIFY(!QFileInfo::exists("lockDb.dat"));
    }

    // A holder killed and not yet reaped by its parent still answers kill(), as a zombie;
    // it runs no more, so the next start takes its lock over.
    void zombieHoldersLockIsTakenOver()
    {
        UnreapedCopy first(work->path());
        QCOMPARE(first.mode(), QString("READWRITE"));
        const QByteArray firstLock = "Locked\n" + QByteArray::number(first.pid()) + " " + host() + "\n";
        QCOMPARE(bytesOf("lockDb.dat"), firstLock);
        QVERIFY(first.killWithoutReaping());
        const QByteArray stat = bytesOf(QStringLiteral("/proc/%1/stat").arg(first.pid()));
        QVERIFY2(stat.contains(") Z "), stat.constData()); // a zombie indeed

        {
            auto window = startWindow();
            QVERIFY(!window->readOnly);
            QCOMPARE(bytesOf("lockDb.dat"), ownLock());
        }
        QVERIFY(!QFileInfo::exists("lockDb.dat"));
        const int status = first.reap();
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // What /proc/<pid>/stat tells of a holder: the state follows the name in parentheses,
    // which may hold anything.
    void holderStateFromProc_data()
    {
        QTest::addColumn<QByteArray>("stat");
        QTest::addColumn<bool>("ended");
        QTest::newRow("running") << QByteArray("300 (brevant) R 1 300 300 0 -1") << false;
        QTest::newRow("sleeping") << QByteArray("300 (brevant) S 1 300 300 0 -1") << false;
        QTest::newRow("stopped") << QByteArray("300 (brevant) T 1 300 300 0 -1") << false;
        QTest::newRow("a zombie") << QByteArray("300 (brevant) Z 1 300 300 0 -1") << true;
        QTest::newRow("being removed") << QByteArray("300 (brevant) X 1 300 300 0 -1") << true;
        QTest::newRow("a running name that shows a zombie") << QByteArray("300 (a) Z (b) S 1 300") << false;
        QTest::newRow("a zombie with parentheses in its name") << QByteArray("300 (a) S (b) Z 1 300") << true;
        QTest::newRow("nothing read") << QByteArray() << false;
        QTest::newRow("no name") << QByteArray("300 Z 1") << false;
    }

    void holderStateFromProc()
    {
        QFETCH(QByteArray, stat);
        QFETCH(bool, ended);
        QCOMPARE(LockFile::statShowsEnded(stat), ended);
    }

    void runningCopyKeepsTheLock()
    {
        Copy writer(work->path());
        QCOMPARE(writer.mode(), QString("READWRITE"));
        const QByteArray lock = bytesOf("lockDb.dat");
        Copy reader(work->path());
        QCOMPARE(reader.mode(), QString("READONLY"));
        QVERIFY(reader.quit());
        QCOMPARE(bytesOf("lockDb.dat"), lock);
        QVERIFY(writer.quit());
        QVERIFY(!QFileInfo::exists("lockDb.dat"));
    }

    // Two copies started at the same moment: the check and the write are one step, so
    // exactly one of them writes, every time.
    void simultaneousStartsLeaveOneWriter()
    {
        for (int round = 0; round < 20; ++round) {
            const QString folder = work->filePath(QStringLiteral("coppia%1").arg(round));
            QVERIFY(QDir().mkdir(folder));
            Copy one(folder);
            Copy other(folder);
            QVERIFY(one.ready());
            QVERIFY(other.ready());
            one.startedByHand();
            other.startedByHand();
            one.go();
            other.go();
            const QStringList modes{one.mode(), other.mode()};
            QCOMPARE(modes.count("READWRITE"), 1);
            QCOMPARE(modes.count("READONLY"), 1);
            QVERIFY(one.quit());
            QVERIFY(other.quit());
            QVERIFY2(!QFileInfo::exists(folder + "/lockDb.dat"), qPrintable(folder));
        }
    }
};

BREVANT_TEST_MAIN(TestStartupFiles)
#include "tst_startupfiles.moc"
