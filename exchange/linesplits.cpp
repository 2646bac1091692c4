#include "exchange/linesplits.h"

#include <QVector>

namespace {

const QLatin1String separator("###");

} // namespace

RecordLineCut cutRecordLine(const QString &line)
{
    RecordLineCut cut;
    const QVector<QStringRef> sections = line.splitRef(separator, Qt::KeepEmptyParts);
    const int m = sections.size() - 1;
    cut.separators = m;
    for (int j = 0; j < m; j += 2) {
        ++cut.pairsFormed;
        if (!sections.at(j).isEmpty())
            cut.pairs << FieldValue(sections.at(j).toString(), sections.at(j + 1).toString());
    }
    cut.unpairedTail = m % 2 == 0 && !sections.at(m).isEmpty();
    return cut;
}

int separatorCount(const QString &line)
{
    int count = 0;
    for (int at = line.indexOf(separator); at >= 0; at = line.indexOf(separator, at + separator.size()))
        ++count;
    return count;
}

ColumnDefinition cutStructureLine(const QString &line)
{
    const int first = line.indexOf(separator);
    if (first < 0)
        return {line, QString()};
    const int typeStart = first + separator.size();
    const int second = line.indexOf(separator, typeStart);
    QString type = second < 0 ? line.mid(typeStart) : line.mid(typeStart, second - typeStart);
    if (type != QLatin1String("text") && type != QLatin1String("Integer") && !type.isEmpty())
        type = QStringLiteral("text");
    return {line.left(first), type};
}

bool readsBackBetweenSeparators(const QString &text)
{
    int hashes = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
        hashes = c == QLatin1Char('#') ? hashes + 1 : 0;
        if (hashes == 3)
            return false;
    }
    return hashes == 0;
}
