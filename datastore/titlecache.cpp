#include "datastore/titlecache.h"

#include <QRegularExpression>

namespace {

// SQLite folds only ASCII letters when it matches table names.
QString asciiLower(QString name)
{
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

} // namespace

void TitleCache::Titles::add(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles)
        ++counts[title];
}

void TitleCache::Titles::remove(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles) {
        auto found = counts.find(title);
        if (found != counts.end() && --found.value() <= 0)
            counts.erase(found);
    }
}

QString TitleCache::normalised(const QString &text)
{
    return text.toLower().simplified();
}

bool TitleCache::trusts(int triggerCount, const QVariant &tableStatement)
{
    if (triggerCount > 0 || tableStatement.isNull())
        return false;
    static const QRegularExpression risky(QStringLiteral("\\b(REPLACE|AS|VIRTUAL)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !tableStatement.toString().contains(risky);
}

void TitleCache::checkVersion(qlonglong dataVersion)
{
    if (dataVersion != version) {
        tables.clear();
        version = dataVersion;
    }
}

void TitleCache::clear()
{
    tables.clear();
    version = -1;
}

TitleCache::Titles *TitleCache::find(const QString &table)
{
    auto found = tables.find(asciiLower(table));
    return found == tables.end() ? nullptr : &found.value();
}

TitleCache::Titles *TitleCache::insert(const QString &table, const Titles &titles)
{
    return &tables.insert(asciiLower(table), titles).value();
}

void TitleCache::drop(const QString &table)
{
    tables.remove(asciiLower(table));
}
