#ifndef READABLEEXPORTWRITER_H
#define READABLEEXPORTWRITER_H

#include "exchange/linefile.h"
#include "exchange/thinprogress.h"

#include <QHash>
#include <QString>
#include <QStringList>

class DbAccess;

// Writes readable exports: each field labelled with its visible name, each relation field
// shown by the title (column 1) of the linked record, or by the stored value when no
// record of the linked table has that Id.
class ReadableExportWriter
{
public:
    ReadableExportWriter(const DbAccess &database, const QString &fileName);

    bool open();
    // Every record of `table`: one line each, every column as label, ";", value, ";".
    void writeTable(const QString &table, const ProgressReport &progress);
    // The record `id` of `table`: one line per column, label "=" value; nothing when no
    // record has that Id.
    void writeRecord(const QString &table, int id, const ProgressReport &progress);
    bool commit();

    int columnCount() const { return columns.size(); }

    // The visible name after the type word; a relation column reads as its linked column.
    static QString labelOf(const QString &column);

private:
    void startTable(const QString &table);
    QString linkedTitle(int column, const QVariant &stored);
    QString linkedTitleByLookup(int column, const QVariant &stored) const;

    const DbAccess &database;
    LineFileWriter file;
    QStringList columns;
    QStringList labels;
    QVector<bool> isRelation;
    QStringList linkedTables; // per relation column: the table it links to
    QHash<QString, QHash<int, QString>> titlesByTable;
};

#endif // READABLEEXPORTWRITER_H
