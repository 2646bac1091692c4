#ifndef TITLECACHE_H
#define TITLECACHE_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The normalised titles of the tables whose title test has run, so that the test of a new
// record does not read the whole table again. DbAccess reads them and keeps them in step
// with its own writes; this class holds them and says when they may be trusted.
class TitleCache
{
public:
    // One table's titles: how many rows hold each normalised title, by its key (see key()).
    // The titles of a whole read are kept as sorted keys, 8 bytes a row instead of a hashed
    // string; the writes since then as counts by key, until there are many of them (an
    // import of a million records): then they join the sorted keys.
    struct Titles
    {
        QString titleColumn; // empty: the table has no column 1, hence no titles
        QHash<quint64, int> counts; // change of each key's rows since the read or the last joining

        bool contains(const QString &normalisedTitle) const { return rows(normalisedTitle) > 0; }
        void add(const QStringList &normalisedTitles);
        void remove(const QStringList &normalisedTitles);
        // Rows read, and added or removed since: every row has one title.
        qint64 rowCount() const;
        // The keys (see key()) of every row's title, in any order.
        void setRead(std::vector<quint64> keys);
        void clear();

    private:
        int rows(const QString &normalisedTitle) const;
        void joinCounts();
        void indexRead();
        std::vector<quint64> read; // sorted
        // Where the keys of each value of their top bits start in `read`: a look-up goes
        // straight to a dozen keys instead of halving a million from memory.
        std::vector<quint32> starts;
        int startShift = 64;
    };

    // How titles are compared: without regard to case and to surrounding or repeated white space.
    static QString normalised(const QString &text);
    // A 64-bit hash of normalised(text), made without building it for ASCII texts. Two
    // titles of a million share one with a chance of about one in 10^13.
    static quint64 key(const QString &text);

    // Whether a table's titles may be kept: only while no trigger exists and the table's own
    // statement holds no conflict clause that replaces rows, no generated column and is no
    // virtual table; any of these could change titles behind the data store's writes.
    static bool trusts(int triggerCount, const QVariant &tableStatement);

    // Drops every table's titles when the database's data version is not the one they were
    // read at: another connection has committed since.
    void checkVersion(qlonglong dataVersion);
    void clear();

    Titles *find(const QString &table);
    Titles *insert(const QString &table, Titles titles);
    void drop(const QString &table);

private:
    QHash<QString, Titles> tables; // keyed by the table name with ASCII letters lower-cased
    qlonglong version = -1;
};

#endif // TITLECACHE_H
