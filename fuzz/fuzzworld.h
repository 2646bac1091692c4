#ifndef FUZZWORLD_H
#define FUZZWORLD_H

#include <QByteArray>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class Brevant;
class QApplication;
class QTemporaryDir;

// What one process of a fuzz target works on: an offscreen application, a scratch working
// folder, a fixture database and one window on it. Every box the window would show is
// recorded and answered at once. Before each input the database goes back to its first
// state, so that every input can be replayed alone.
//
// The scratch folder is the working folder only while an input runs (Input), so that
// libFuzzer finds the relative paths it was given and a file the program makes in its
// working folder shows among the scratch folder's files.
class FuzzWorld
{
public:
    struct Box
    {
        QString text;
        bool question = false; // it offered Yes or No
    };

    // A database read back through a connection of its own.
    struct Contents
    {
        QStringList schema;                              // every sqlite_master row
        QMap<QString, QMap<qlonglong, QString>> rows;    // table -> rowid -> every value with its type
        QStringList integrity;                           // PRAGMA integrity_check
    };

    static FuzzWorld &instance();

    // While it lives: the scratch folder is the working folder. The world is as at the start
    // when it begins and again when it ends.
    class Input
    {
    public:
        explicit Input(FuzzWorld &world);
        ~Input();
        Input(const Input &) = delete;
        Input &operator=(const Input &) = delete;

    private:
        FuzzWorld &world;
        QString previous;
    };

    Brevant &window() { return *brevant; }
    QString databasePath() const;
    // Writes the input where the window will read it; its path.
    QString writeInput(const QByteArray &bytes, const QString &suffix);
    // The database, the window's state on it and the record of boxes, as at the start.
    void restore();

    const QList<Box> &boxes() const { return shown; }
    const Contents &start() const { return first; }
    const QByteArray &startBytes() const { return firstBytes; }
    Contents contents() const;
    QByteArray databaseBytes() const;
    // Every file and folder under the working folder but the input.
    QStringList files() const;
    const QStringList &startFiles() const { return firstFiles; }

    // The checks all targets share: no question, the progress dialog hidden, duplicate
    // titles reported again, no file made, a sound database file.
    void checkCommon(const Contents &now) const;

    // Reports a broken rule with what shows it and aborts, so that the input is kept.
    [[noreturn]] static void fail(const char *rule, const QString &detail = QString());

private:
    FuzzWorld();

    std::unique_ptr<QApplication> application;
    std::unique_ptr<QTemporaryDir> scratch;
    Brevant *brevant = nullptr; // lives until the process ends
    QByteArray firstBytes;
    QStringList firstTables; // as the window lists them
    Contents first;
    QStringList firstFiles;
    QList<Box> shown;
    QString inputPath;
};

// Rows gained by a table: the new rowids, after checking that every old row is unchanged.
int rowsAdded(const QMap<qlonglong, QString> &before, const QMap<qlonglong, QString> &after, const QString &table);

#endif // FUZZWORLD_H
