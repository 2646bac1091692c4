#ifndef EXCHANGEFILEWRITER_H
#define EXCHANGEFILEWRITER_H

#include "exchange/linefile.h"
#include "exchange/thinprogress.h"

#include <QString>
#include <QStringList>

class DbAccess;

// Where the first name or value stands that an exchange file cannot give back as it
// was written (see readsBackBetweenSeparators).
struct UnreadableField
{
    QString table;
    int recordId = 0;
    QString column;

    bool found() const { return !column.isNull(); }
};

// Writes exchange files: line 1 the table's name, then one line per record, each column
// as its name, "###", the value as text, "###".
class ExchangeFileWriter
{
public:
    ExchangeFileWriter(const DbAccess &database, const QString &fileName);

    bool open();
    // Every record of `table`, in table order, each line ending in a line end.
    void writeTable(const QString &table, const ProgressReport &progress);
    // The record `id` of `table` without a line end after it; line 1 alone when no
    // record has that Id.
    void writeRecord(const QString &table, int id, const ProgressReport &progress);
    bool commit();

    int columnCount() const { return columns.size(); }
    const UnreadableField &firstUnreadable() const { return unreadable; }

private:
    void startTable(const QString &table);
    void writeField(int column, const QString &value, const QVariant &recordId);

    const DbAccess &database;
    LineFileWriter file;
    QString table;
    QStringList columns;
    QVector<bool> columnReadsBack;
    int idColumn = -1;
    UnreadableField unreadable;
};

#endif // EXCHANGEFILEWRITER_H
