#include "datastore/namecodec.h"

namespace {

const QString hiddenMarker = QStringLiteral("HIDDENTABLE_");
const QString parentEnd = QStringLiteral("_XSBTX_");
const QString ownerStart = QStringLiteral("_XSBTUSRX_");
const QString subTableType = QStringLiteral("SUBTABLEFORMAT");
const QString typeEnd = QStringLiteral("FORMAT_");
const QString arrow = QStringLiteral("->");

// The text between the n-th and the next occurrence of sep (n = 0: before the first);
// empty when there are fewer than n occurrences.
QString part(const QString &text, const QString &sep, int n)
{
    return text.section(sep, n, n);
}

} // namespace

NameCodec::NameCodec() = default;

QString NameCodec::displayName(QString internal) const
{
    internal.replace(hiddenMarker, QStringLiteral("#"));
    if (!internal.contains(parentEnd))
        return internal;

    const QString parent = part(internal, parentEnd, 0);
    const QString owner = part(internal, ownerStart, 1);
    const QString field = part(part(internal, subTableType, 1), ownerStart, 0).mid(1);
    return parent + arrow + owner + arrow + field;
}

QString NameCodec::internalName(QString display) const
{
    if (!display.contains(arrow))
        return display.replace(QStringLiteral("#"), hiddenMarker);

    display.remove(QStringLiteral("#"));
    display.remove(hiddenMarker);
    const QString parent = part(display, arrow, 0);
    const QString owner = part(display, arrow, 1);
    const QString field = part(display, arrow, 2);
    return hiddenMarker + parent + parentEnd + subTableType + QStringLiteral("_") + field + ownerStart + owner;
}

QString NameCodec::fieldNameOf(QString columnName) const
{
    return part(columnName, typeEnd, 1);
}

QString NameCodec::typeOf(QString typeName) const
{
    return part(typeName, QStringLiteral("FORMAT"), 0);
}

QString NameCodec::columnType(QString columnName) const
{
    return part(columnName.mid(1), typeEnd, 0) + QStringLiteral("FORMAT");
}

QString NameCodec::stripFormat(QString text) const
{
    return text.remove(QStringLiteral("FORMAT"));
}

QString NameCodec::sqlTypeOf(QString) const
{
    return QStringLiteral("text");
}

bool NameCodec::isMetaTable(QString table) const
{
    return table == QLatin1String("settings") || table == QLatin1String("filters")
        || table == QLatin1String("subtablesconfigs");
}

QString NameCodec::joinUnderscore(QString first, QString second) const
{
    return first + QStringLiteral("_") + second;
}
