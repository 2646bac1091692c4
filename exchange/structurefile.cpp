/*
 * Writes and reads table-structure files through the line-file classes. The writer puts the icon
 * path first, empty when the table has none, then one "name###text" line per column. The reader
 * takes the icon line first and cuts each later line with cutStructureLine, reporting progress
 * through ThinProgress.
 */
#include "exchange/structurefile.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"
#include "exchange/linesplits.h"

StructureFileWriter::StructureFileWriter(const DbAccess &database, const QString &fileName)
    : database(database), file(fileName)
{
}

bool StructureFileWriter::open()
{
    return file.open();
}

bool StructureFileWriter::commit()
{
    return file.commit();
}

void StructureFileWriter::write(const QString &table, const QStringList &columns, const ProgressReport &progress)
{
    file.write(TableIconStore(database).iconPathOf(table).value_or(QString()) + QLatin1Char('\n'));
    ThinProgress steps(progress);
    int written = 0;
    for (const QString &column : columns) {
        // The Id is skipped only on an exact name match, yet it is still counted in the progress
        // total.
        if (column == SchemaNames::idColumn)
            continue;
        file.write(column + QStringLiteral("###text\n"));
        steps.step(written++, columns.size());
    }
    steps.finish();
}

bool StructureFileReader::load(const QString &fileName)
{
    return file.open(fileName);
}

int StructureFileReader::columnCount() const
{
    // Every line after the icon's names a column.
    return qMax(file.lineCount(), 1);
}

TableStructure StructureFileReader::read(const ProgressReport &progress)
{
    TableStructure structure;
    if (!file.next(&structure.iconPath))
        return structure;
    ThinProgress steps(progress);
    // k starts at 1 because the icon line has already been read.
    int k = 1;
    for (QString line; file.next(&line); ++k) {
        steps.step(k, file.lineCount());
        structure.columns << cutStructureLine(line);
    }
    steps.finish();
    return structure;
}

QString structureBaseName(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int extension = name.indexOf(QLatin1String(".tsc"));
    return extension < 0 ? name : name.left(extension);
}
