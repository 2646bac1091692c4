/*
 * Takes apart the lines of the structured exchange files at "###", with no escaping.
 * forEachSeparator finds the separators as a leftmost, non-overlapping cut, and separatorCount
 * counts that same cut. RecordLineCut keeps its own copy of the line plus each section's start and
 * length, and reads name/value pairs from those bounds, skipping any pair whose name is empty.
 * cutStructureLine reads a column line by its first "###" instead, and readsBackBetweenSeparators
 * tells whether a text survives being written between separators.
 */
#include "exchange/linesplits.h"

namespace {

const QLatin1String separator("###");

// Calls `found` with the position of each "###" a cut takes out, leftmost first.
template <typename Found>
void forEachSeparator(const QString &line, Found found)
{
    const QChar *text = line.constData();
    const int size = line.size();
    // The loop jumps from one '#' to the next, and the bound i + 3 <= size stops it once no full
    // "###" fits. For "a####b" the match is at 1; then i = 4 has only one '#' left, so the cut
    // gives "a" and "#b".
    for (int i = line.indexOf(QLatin1Char('#')); i >= 0 && i + 3 <= size;) {
        if (text[i + 1] == QLatin1Char('#') && text[i + 2] == QLatin1Char('#')) {
            found(i);
            i += 3;
        } else {
            ++i;
        }
        if (i < size && text[i] != QLatin1Char('#'))
            i = line.indexOf(QLatin1Char('#'), i);
    }
}

} // namespace

RecordLineCut::RecordLineCut(const QString &text) : line(text)
{
    bounds.reserve(32);
    int start = 0;
    // Each separator closes the section before it, and the last section runs to the line's end, so
    // m separators give m + 1 sections, empty ones included.
    forEachSeparator(line, [&](int at) {
        bounds << qMakePair(start, at - start);
        start = at + 3;
    });
    bounds << qMakePair(start, line.size() - start);
}

RecordLineCut cutRecordLine(const QString &line)
{
    return RecordLineCut(line);
}

QStringRef RecordLineCut::section(int index) const
{
    return QStringRef(&line, bounds.at(index).first, bounds.at(index).second);
}

FieldValueList RecordLineCut::pairs() const
{
    FieldValueList list;
    // Pairs run (S0,S1), (S2,S3), and so on; for "a###b###c" only (a, b) forms, and "c" is left
    // unpaired.
    for (int j = 0; j + 1 < bounds.size(); j += 2) {
        if (!section(j).isEmpty())
            list << FieldValue(section(j).toString(), section(j + 1).toString());
    }
    return list;
}

bool RecordLineCut::namesAre(const QStringList &columns) const
{
    int named = 0;
    for (int j = 0; j + 1 < bounds.size(); j += 2) {
        if (section(j).isEmpty())
            continue;
        if (named == columns.size() || section(j) != columns.at(named))
            return false;
        ++named;
    }
    return named == columns.size();
}

QStringList RecordLineCut::values() const
{
    QStringList list;
    list.reserve(bounds.size() / 2);
    for (int j = 0; j + 1 < bounds.size(); j += 2) {
        if (!section(j).isEmpty())
            list << section(j + 1).toString();
    }
    return list;
}

QString RecordLineCut::value(int index) const
{
    int named = 0;
    for (int j = 0; j + 1 < bounds.size(); j += 2) {
        if (section(j).isEmpty())
            continue;
        // index counts only named pairs, so a pair with an empty name is skipped; past the last
        // named pair the result is an empty QString.
        if (named++ == index)
            return section(j + 1).toString();
    }
    return QString();
}

int separatorCount(const QString &line)
{
    int count = 0;
    forEachSeparator(line, [&count](int) { ++count; });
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
        // A run of '#' is counted and reset by any other character. A run still open at the end
        // means a trailing '#', so "a#b" passes and "a##" fails.
        hashes = c == QLatin1Char('#') ? hashes + 1 : 0;
        if (hashes == 3)
            return false;
    }
    return hashes == 0;
}
