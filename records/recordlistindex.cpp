#include "records/recordlistindex.h"

void RecordListIndex::setRows(const QStringList &texts)
{
    rowTexts = texts;
    rowOfText.clear();
    rowsIndexed = false;
}

void RecordListIndex::clear()
{
    setRows({});
}

int RecordListIndex::firstRowOf(const QString &text) const
{
    if (!rowsIndexed) {
        rowOfText.reserve(rowTexts.size());
        for (int row = rowTexts.size() - 1; row >= 0; --row)
            rowOfText.insert(rowTexts.at(row), row); // the upward walk leaves the first row
        rowsIndexed = true;
    }
    return rowOfText.value(text, -1);
}

void RecordListIndex::titlesChanged()
{
    titleOfId.clear();
    titlesIndexed = false;
}

void RecordListIndex::titleAdded(const QString &title, int id)
{
    if (!titlesIndexed)
        return;
    auto it = titleOfId.find(id);
    if (it == titleOfId.end())
        titleOfId.insert(id, title);
    else if (title < it.value())
        it.value() = title;
}

QString RecordListIndex::firstTitleOf(const QMap<QString, int> &titles, int id) const
{
    if (!titlesIndexed) {
        titleOfId.reserve(titles.size());
        for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
            if (!titleOfId.contains(it.value()))
                titleOfId.insert(it.value(), it.key()); // keys come in ascending order
        }
        titlesIndexed = true;
    }
    return titleOfId.value(id);
}
