#ifndef STRUCTUREFILE_H
#define STRUCTUREFILE_H

#include "datastore/columndefinition.h"
#include "exchange/linefile.h"
#include "exchange/thinprogress.h"

#include <QString>
#include <QStringList>

class DbAccess;

// A table-structure file: line 1 the table's icon path, then one line per column but the
// Id, its name followed by "###text".
class StructureFileWriter
{
public:
    StructureFileWriter(const DbAccess &database, const QString &fileName);

    bool open();
    void write(const QString &table, const QStringList &columns, const ProgressReport &progress);
    bool commit();

private:
    const DbAccess &database;
    LineFileWriter file;
};

struct TableStructure
{
    QString iconPath;
    ColumnDefinitionList columns;
};

// Reads a structure file in two steps, so that the caller can test the table name and
// show its progress between them.
class StructureFileReader
{
public:
    bool load(const QString &fileName);
    // The columns of the table the file describes, the Id included; known once it is loaded.
    int columnCount() const;
    // Reports (lines read, lines in all) before each column line.
    TableStructure read(const ProgressReport &progress);

private:
    LineFileReader file;
};

// The base name a structure file proposes for its table: the text after the path's last
// "/" up to its first ".tsc".
QString structureBaseName(const QString &path);

#endif // STRUCTUREFILE_H
