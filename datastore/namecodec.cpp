/*
 * Builds and reads the encoded names of the data store. A column name is a flag letter, a type
 * word ending in "FORMAT_", and a visible name that may carry a repeat number; relation columns
 * instead encode the related table and column. Sub-table names join parent, field and owner with
 * fixed markers. Configuration and filter row titles add a numbered marker. ColumnName and
 * SubTableName parse a name into parts and rebuild it with toString. NameCodec holds the string
 * helpers built on the same markers, including the display form with "#" and "->" and its reverse.
 */
#include "datastore/namecodec.h"

#include "datastore/schemanames.h"

#include <algorithm>

namespace SchemaNames {

namespace {
// QLatin1String(const char *) counts with strlen, which clang does not take as constant.
template <int N>
constexpr QLatin1String fixed(const char (&text)[N])
{
    // N counts the terminating NUL of the literal, so N - 1 is the text's own length.
    return QLatin1String(text, N - 1);
}
} // namespace

constexpr QLatin1String idColumn = fixed("RINTEGERFORMAT_Id");
constexpr QLatin1String userPathColumn = fixed("NLONGSTRINGFORMAT_UserPath");

constexpr QLatin1String settingsTable = fixed("settings");
constexpr QLatin1String settingsTableNameColumn = fixed("RSTRINGFORMAT_tableName");
constexpr QLatin1String settingsIconPathColumn = fixed("RSTRINGFORMAT_iconPath");

constexpr QLatin1String filtersTable = fixed("filters");
constexpr QLatin1String filterNameColumn = fixed("RSTRINGFORMAT_filterName");
constexpr QLatin1String filterTableNameColumn = fixed("NSTRINGFORMAT_filterTableName");
constexpr QLatin1String filterFieldNameColumn = fixed("NSTRINGFORMAT_filterFieldName");
constexpr QLatin1String filterFieldValueColumn = fixed("NSTRINGFORMAT_filterFieldValue");
constexpr QLatin1String filterFieldTypeColumn = fixed("NSTRINGFORMAT_filterFieldType");
constexpr QLatin1String filterFieldConditionColumn = fixed("NSTRINGFORMAT_filterFieldCondition");
constexpr QLatin1String filterFieldConditionAndOrColumn = fixed("NSTRINGFORMAT_filterFieldConditionAndOr");

constexpr QLatin1String configsTable = fixed("subtablesconfigs");
constexpr QLatin1String configNameColumn = fixed("RSTRINGFORMAT_subConfigName");
constexpr QLatin1String configFieldNameColumn = fixed("NSTRINGFORMAT_subConfigFieldName");
constexpr QLatin1String configFieldTypeColumn = fixed("NSTRINGFORMAT_subConfigFieldType");

} // namespace SchemaNames

namespace {

// Literals, not namespace-scope strings: these run from other files' static initialisers too.
QString hiddenMarker() { return QStringLiteral("HIDDENTABLE_"); }
QString parentEnd() { return QStringLiteral("_XSBTX_"); }
QString ownerStart() { return QStringLiteral("_XSBTUSRX_"); }
QString subTableType() { return QStringLiteral("SUBTABLEFORMAT"); }
QString typeEnd() { return QStringLiteral("FORMAT_"); }
QString formatWord() { return QStringLiteral("FORMAT"); }
QString relationMarker() { return QStringLiteral("_XDTX_"); }
QString repeatMarker() { return QStringLiteral("_XMLTYX_"); }
QString configRowMarker() { return QStringLiteral("_XSBCONFX_"); }
QString filterRowMarker() { return QStringLiteral("_XFLTRX_"); }
QString arrow() { return QStringLiteral("->"); }

struct TypeEntry
{
    FieldType type;
    const char *shortType;
};

// In the order the field-definition row offers them; LONGSTRING is the document column's only.
const TypeEntry typeTable[] = {
    {FieldType::String, "STRING"}, {FieldType::Date, "DATE"},     {FieldType::Integer, "INTEGER"},
    {FieldType::Real, "REAL"},     {FieldType::Money, "MONEY"},   {FieldType::Image, "IMAGE"},
    {FieldType::Pdf, "PDF"},       {FieldType::Bool, "BOOL"},     {FieldType::Mail, "MAIL"},
    {FieldType::Link, "LINK"},     {FieldType::Url, "URL"},       {FieldType::SubTable, "SUBTABLE"},
    {FieldType::LongString, "LONGSTRING"},
};

// The text between the n-th and the next occurrence of sep (n = 0: before the first);
// empty when there are fewer than n occurrences.
QString part(const QString &text, const QString &sep, int n)
{
    // For example, part("aXbXc", "X", 1) gives "b", and n beyond the last separator gives an empty
    // string.
    return text.section(sep, n, n);
}

// The text after the first `marker`, up to a second one if any; empty without one.
QString textAfterFirst(const QString &text, const QString &marker)
{
    // With no second marker, indexOf returns -1 and left(-1) keeps all of `rest`.
    const int start = text.indexOf(marker);
    if (start < 0)
        return QString();
    const QString rest = text.mid(start + marker.size());
    return rest.left(rest.indexOf(marker));
}

// Splits "Nome_XMLTYX_2" into "Nome" and 2. A suffix that is not one plain number stays in
// the name, so that readers of such a name see it exactly as before.
void splitRepeat(const QString &text, QString *name, int *repeat)
{
    *name = text;
    *repeat = 0;
    const int at = text.indexOf(repeatMarker());
    if (at < 0)
        return;
    const QString number = text.mid(at + repeatMarker().size());
    // A leading zero or an empty tail keeps the whole text as the name, so only a canonical number
    // such as "2" splits off. A number too large for int also fails toInt and is left whole.
    if (number.isEmpty() || number.at(0) == QLatin1Char('0'))
        return;
    for (QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok)
        return;
    *name = text.left(at);
    *repeat = value;
}

// A sub-table name's owner: all of its tail after the owner marker that follows the type
// word. A record title may hold any marker, the owner marker too, and it comes last.
QString ownerPart(const QString &name)
{
    // The search starts at the sub-table type word, or at 0 without one, so an owner marker inside
    // the parent's name is skipped. Everything after the marker is returned, even text that holds
    // further markers.
    const int ownerAt = name.indexOf(ownerStart(), std::max(name.indexOf(subTableType()), 0));
    return ownerAt < 0 ? QString() : name.mid(ownerAt + ownerStart().size());
}

QString repeatSuffix(int repeat)
{
    // Repeat 0 means the first occurrence and adds no suffix.
    return repeat > 0 ? repeatMarker() + QString::number(repeat) : QString();
}

} // namespace

// ---- field types ----

QString typeNameOf(FieldType type)
{
    // For example, Date gives "DATEFORMAT". Relations and unknown types have no type name.
    if (type == FieldType::Relation || type == FieldType::Unknown)
        return QString();
    return shortTypeOf(type) + formatWord();
}

QString shortTypeOf(FieldType type)
{
    if (type == FieldType::Relation)
        return relationMarker();
    for (const TypeEntry &entry : typeTable) {
        if (entry.type == type)
            return QLatin1String(entry.shortType);
    }
    return QString();
}

FieldType fieldTypeOfName(const QString &typeName)
{
    if (!typeName.endsWith(formatWord()))
        return FieldType::Unknown;
    const FieldType type = fieldTypeOfShort(typeName.chopped(formatWord().size()));
    // A relation is never recognised from a type name. Only ColumnName::parse's flag makes one.
    return type == FieldType::Relation ? FieldType::Unknown : type;
}

FieldType fieldTypeOfShort(const QString &shortType)
{
    if (shortType == relationMarker())
        return FieldType::Relation;
    for (const TypeEntry &entry : typeTable) {
        if (shortType == QLatin1String(entry.shortType))
            return entry.type;
    }
    return FieldType::Unknown;
}

const QVector<FieldType> &offeredFieldTypes()
{
    static const QVector<FieldType> offered = [] {
        QVector<FieldType> types;
        for (const TypeEntry &entry : typeTable) {
            // LongString stays out because only the documents column uses it, as the typeTable
            // comment notes.
            if (entry.type != FieldType::LongString)
                types << entry.type;
        }
        return types;
    }();
    return offered;
}

// ---- column names ----

ColumnName ColumnName::parse(const QString &name)
{
    ColumnName column;
    // An empty name leaves a null flag and an empty rest, which parse as an Unknown type.
    column.flag = name.isEmpty() ? QChar() : name.at(0);
    const QString rest = name.mid(1);

    if (column.flag == QLatin1Char('X')) {
        column.type = FieldType::Relation;
        // The table is the text before the first relation marker. The related column lies between
        // that marker and the next, and its numeric repeat suffix becomes `repeat`.
        column.relationTable = rest.left(rest.indexOf(relationMarker()));
        splitRepeat(textAfterFirst(rest, relationMarker()), &column.relationColumn, &column.repeat);
        // Readers of a relation use the related column cut at its first suffix.
        column.relationColumn = NameCodec().withoutRepeatSuffix(column.relationColumn);
        column.visibleName = ColumnName::parse(column.relationColumn).visibleName;
        return column;
    }

    // Example: "RDATEFORMAT_Nascita" gives flag 'R', type word "DATE" and visible name "Nascita".
    // part(name, ..., 1) stops at a second "FORMAT_", if there is one.
    const QString typeWord = part(rest, typeEnd(), 0);
    column.type = fieldTypeOfShort(typeWord);
    if (column.type == FieldType::Relation)
        column.type = FieldType::Unknown; // only the flag makes a relation
    // An unknown type word is kept as it was found, so toString writes the same word back.
    if (column.type == FieldType::Unknown)
        column.otherType = typeWord;
    splitRepeat(part(name, typeEnd(), 1), &column.visibleName, &column.repeat);
    return column;
}

ColumnName ColumnName::field(FieldType type, const QString &visibleName, bool required)
{
    // Example: Integer, "Eta" and required give "RINTEGERFORMAT_Eta", which is then parsed so all
    // fields are filled the same way as when reading.
    return parse((required ? QStringLiteral("R") : QStringLiteral("N")) + typeNameOf(type) + QLatin1Char('_')
                 + visibleName);
}

ColumnName ColumnName::relation(const QString &table, const QString &column)
{
    return parse(QLatin1Char('X') + table + relationMarker() + column);
}

QString ColumnName::toString() const
{
    if (type == FieldType::Relation)
        return QLatin1Char('X') + relationTable + relationMarker() + relationColumn + repeatSuffix(repeat);
    const QString typeWord = type == FieldType::Unknown ? otherType : shortTypeOf(type);
    const QString flagText = flag.isNull() ? QString() : QString(flag);
    // A null flag writes no letter, so a name parsed from an empty string rebuilds to just the
    // type end.
    return flagText + typeWord + typeEnd() + storedVisibleName();
}

bool ColumnName::isSystem() const
{
    const ColumnName shown = shownColumn();
    // A relation is judged by the column it shows. A repeated "Id" or "UserPath" counts as an
    // ordinary field.
    return shown.repeat == 0
           && (shown.visibleName == QLatin1String("Id") || shown.visibleName == QLatin1String("UserPath"));
}

bool ColumnName::isDocumentsFolder() const
{
    const ColumnName shown = shownColumn();
    return shown.repeat == 0 && shown.visibleName == QLatin1String("UserPath");
}

QString ColumnName::storedVisibleName() const
{
    if (type == FieldType::Relation)
        return shownColumn().storedVisibleName();
    return visibleName + repeatSuffix(repeat);
}

QString ColumnName::label() const
{
    return NameCodec().labelOf(storedVisibleName());
}

QString ColumnName::sqlType() const
{
    // Relation columns hold integers. LongString returns an empty type, and every other field is
    // declared "text".
    if (type == FieldType::Relation)
        return QStringLiteral("Integer");
    if (type == FieldType::LongString)
        return QString();
    return QStringLiteral("text");
}

ColumnName ColumnName::shownColumn() const
{
    if (type != FieldType::Relation)
        return *this;
    // The repeat number belongs to the relation column, so it is moved onto the parsed related
    // column.
    ColumnName shown = parse(relationColumn);
    shown.repeat = repeat;
    return shown;
}

bool ColumnName::operator==(const ColumnName &other) const
{
    return flag == other.flag && type == other.type && visibleName == other.visibleName && repeat == other.repeat
           && relationTable == other.relationTable && relationColumn == other.relationColumn
           && otherType == other.otherType;
}

// ---- sub-table names ----

bool SubTableName::isSubTable(const QString &table)
{
    // Any occurrence of the sub-table type word counts, wherever it stands in the name.
    return table.contains(subTableType());
}

SubTableName SubTableName::parse(const QString &table)
{
    SubTableName name;
    // toString always writes a hidden marker in front, so one leading marker is removed first. A
    // second marker means the parent itself is hidden.
    QString parentPart = part(table, parentEnd(), 0);
    if (parentPart.startsWith(hiddenMarker()))
        parentPart.remove(0, hiddenMarker().size());
    name.hidden = parentPart.startsWith(hiddenMarker());
    name.parent = name.hidden ? parentPart.mid(hiddenMarker().size()) : parentPart;
    // The field lies after the type word and before the owner marker. Its first character is the
    // '_' that toString writes after the type word.
    name.field = part(textAfterFirst(table, subTableType()), ownerStart(), 0).mid(1);
    name.owner = ownerPart(table);
    return name;
}

SubTableName SubTableName::of(const QString &parentTable, const QString &field, const QString &owner)
{
    SubTableName name;
    name.hidden = parentTable.startsWith(hiddenMarker());
    name.parent = name.hidden ? parentTable.mid(hiddenMarker().size()) : parentTable;
    name.field = field;
    name.owner = owner;
    return name;
}

SubTableName SubTableName::ofColumn(const QString &parentTable, const QString &subTableColumn, const QString &owner)
{
    const int typeAt = subTableColumn.indexOf(typeEnd());
    // The field is the column's text after its first "FORMAT_". A column without one gives an
    // empty field.
    return of(parentTable, typeAt < 0 ? QString() : subTableColumn.mid(typeAt + typeEnd().size()), owner);
}

QString SubTableName::toString() const
{
    // The owner comes last, after its marker, which is why ownerPart keeps all of the tail.
    return hiddenMarker() + parentTable() + parentEnd() + subTableType() + QLatin1Char('_') + field + ownerStart()
           + owner;
}

QString SubTableName::ofRecord(const QString &table, const QString &fieldLabel, const QString &title)
{
    // The title is simplified on its own too, so blanks in front of it add no "_".
    const QString field = QString(fieldLabel).replace(QLatin1Char(' '), QLatin1Char('_'));
    // Example: label "Data consegna" and title "  Mario  Rossi " give the field "Data_consegna"
    // and the owner "Mario_Rossi".
    return of(table, field, title.simplified()).toString().simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString SubTableName::parentTable() const
{
    return hidden ? hiddenMarker() + parent : parent;
}

QString SubTableName::configName() const
{
    // This gives the same text as MetaTables' join of the parent and the column's field name, so
    // definition rows and sub-tables meet under one configuration name.
    return NameCodec().joinUnderscore(parentTable(), field);
}

bool SubTableName::operator==(const SubTableName &other) const
{
    return parent == other.parent && hidden == other.hidden && field == other.field && owner == other.owner;
}

// ---- NameCodec ----

NameCodec::NameCodec() = default;

QString NameCodec::displayName(QString internal) const
{
    // A sub-table name shows as "parent->owner->field". Hidden markers are shown as "#".
    internal.replace(hiddenMarker(), QStringLiteral("#"));
    if (!internal.contains(parentEnd()))
        return internal;

    const QString parent = part(internal, parentEnd(), 0);
    const QString owner = ownerPart(internal);
    return parent + arrow() + owner + displayNameEnd(internal);
}

QString NameCodec::displayNameEnd(QString internal) const
{
    internal.replace(hiddenMarker(), QStringLiteral("#"));
    if (!internal.contains(parentEnd()))
        return QString();
    // The field is taken from the text after the type word and before the owner marker, dropping
    // its leading '_'.
    return arrow() + part(part(internal, subTableType(), 1), ownerStart(), 0).mid(1);
}

QString NameCodec::internalName(QString display) const
{
    // A name without arrows is a plain table, so only "#" is turned back into the hidden marker.
    if (!display.contains(arrow()))
        return display.replace(QStringLiteral("#"), hiddenMarker());

    display.remove(QStringLiteral("#"));
    display.remove(hiddenMarker());
    // The parts are in display order, parent, owner and field, and are passed to `of` as parent,
    // field and owner.
    return SubTableName::of(part(display, arrow(), 0), part(display, arrow(), 2), part(display, arrow(), 1))
        .toString();
}

QString NameCodec::fieldNameOf(QString columnName) const
{
    return part(columnName, typeEnd(), 1);
}

QString NameCodec::typeOf(QString typeName) const
{
    return part(typeName, formatWord(), 0);
}

QString NameCodec::columnType(QString columnName) const
{
    // The flag letter is dropped. Example: "RDATEFORMAT_X" gives "DATEFORMAT".
    return part(columnName.mid(1), typeEnd(), 0) + formatWord();
}

QString NameCodec::stripFormat(QString text) const
{
    return text.remove(formatWord());
}

// The argument is ignored, and every column type maps to "text".
QString NameCodec::sqlTypeOf(QString) const
{
    return QStringLiteral("text");
}

bool NameCodec::isMetaTable(QString table) const
{
    return table == SchemaNames::settingsTable || table == SchemaNames::filtersTable
        || table == SchemaNames::configsTable;
}

QString NameCodec::joinUnderscore(QString first, QString second) const
{
    return first + QStringLiteral("_") + second;
}

bool NameCodec::isHiddenTable(QString table) const
{
    return table.contains(hiddenMarker());
}

QString NameCodec::hiddenTableName(QString name) const
{
    return hiddenMarker() + name;
}

bool NameCodec::isBlankTableName(QString table) const
{
    // Only one leading hidden marker is removed, so a name made of the marker alone counts as
    // blank.
    if (table.startsWith(hiddenMarker()))
        table.remove(0, hiddenMarker().size());
    return table.trimmed().isEmpty();
}

bool NameCodec::isBlankFieldName(QString columnName) const
{
    const ColumnName column = ColumnName::parse(columnName);
    // An encoded name is judged by its label, so "NSTRINGFORMAT_ " is blank. A raw name is judged
    // by itself.
    if (column.isRelation() || columnName.contains(typeEnd()))
        return column.label().trimmed().isEmpty();
    return columnName.trimmed().isEmpty();
}

QString NameCodec::fieldColumnName(FieldType type, QString visibleName, bool required) const
{
    return (required ? QStringLiteral("R") : QStringLiteral("N")) + typeNameOf(type) + QLatin1Char('_') + visibleName;
}

QString NameCodec::relationColumnName(QString table, QString column) const
{
    return QLatin1Char('X') + table + relationMarker() + column;
}

QString NameCodec::withoutRepeatSuffix(QString columnName) const
{
    return columnName.left(columnName.indexOf(repeatMarker()));
}

QString NameCodec::repeatedColumnName(QString columnName, int earlier) const
{
    // Example: one earlier use gives suffix 2. Columns containing "LINKFORMAT" and first uses keep
    // their name unchanged.
    if (earlier < 1 || columnName.contains(QLatin1String("LINKFORMAT")))
        return columnName;
    return columnName + repeatSuffix(earlier + 1);
}

QString NameCodec::labelOf(QString visibleName) const
{
    // The text before and after the first repeat marker is joined, so a repeated name shows its
    // number right after the label. Underscores become spaces: "Data_Consegna" gives "Data
    // Consegna".
    QString joined = part(visibleName, repeatMarker(), 0) + part(visibleName, repeatMarker(), 1);
    return joined.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString NameCodec::documentsFolderName(const QString &table, const QString &title) const
{
    QString name = table + QLatin1Char('_') + title;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

QString NameCodec::withoutSubTableMarkers(QString name) const
{
    if (!name.contains(subTableType()))
        return name;
    // Each marker is removed, except the owner marker, which becomes "_" so the parent or field
    // stays apart from the owner.
    name.remove(hiddenMarker());
    name.remove(subTableType());
    name.remove(configRowMarker());
    name.replace(ownerStart(), QStringLiteral("_"));
    name.remove(parentEnd());
    return name;
}

QString NameCodec::configRowTitle(QString configName, int row) const
{
    return configName + configRowMarker() + QString::number(row);
}

bool NameCodec::belongsToConfig(QString rowTitle, QString configName) const
{
    if (!rowTitle.startsWith(configName))
        return false;
    // Example with "Clienti_Ordini": the name itself and configRowTitle(name, 3) belong;
    // "Clienti_Ordini2" and the name with a bare marker and no digits do not.
    if (rowTitle.size() == configName.size())
        return true;
    const QStringRef rest = rowTitle.midRef(configName.size());
    if (!rest.startsWith(configRowMarker()) || rest.size() == configRowMarker().size())
        return false;
    for (QChar c : rest.mid(configRowMarker().size()))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString NameCodec::filterRowTitle(QString filterName, int row) const
{
    return filterName + filterRowMarker() + QString::number(row);
}

bool NameCodec::isFilterHeadRow(QString rowTitle) const
{
    return !rowTitle.contains(filterRowMarker());
}

QString NameCodec::filterOfRowTitle(QString rowTitle) const
{
    return part(rowTitle, filterRowMarker(), 0);
}

bool NameCodec::holdsFilterRowMarker(QString name) const
{
    // Case is ignored here, unlike the other marker tests.
    return name.contains(filterRowMarker(), Qt::CaseInsensitive);
}

FieldType NameCodec::totalTypeOf(QString columnName) const
{
    // Money is checked before Real, and Integer is checked last. A name containing "Id", such as
    // the Id column "RINTEGERFORMAT_Id", gives Unknown.
    for (FieldType type : {FieldType::Money, FieldType::Real}) {
        if (columnName.contains(typeNameOf(type)))
            return type;
    }
    if (columnName.contains(typeNameOf(FieldType::Integer)) && !columnName.contains(QLatin1String("Id")))
        return FieldType::Integer;
    return FieldType::Unknown;
}
