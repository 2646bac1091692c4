#ifndef NAMECODEC_H
#define NAMECODEC_H

#include <QString>
#include <QVector>

// The naming grammar of tables and columns: the database keeps its whole data model in
// these names, so every reader takes them apart here and every builder builds them here.
// No other file spells a marker; the fixed names of every database are in schemanames.h.

// The type a column name carries: the thirteen type names, the relation ("X" columns),
// and Unknown for a type word that is none of them (its values show as plain text).
enum class FieldType {
    String,
    Date,
    Integer,
    Real,
    Money,
    Image,
    Pdf,
    Bool,
    Mail,
    Link,
    Url,
    SubTable,
    LongString,
    Relation,
    Unknown,
};

// "STRINGFORMAT" ... "LONGSTRINGFORMAT"; empty for Relation and Unknown.
QString typeNameOf(FieldType type);
// "STRING" ... "LONGSTRING", and "_XDTX_" for Relation; empty for Unknown.
QString shortTypeOf(FieldType type);
// The inverse of the two above; anything else is Unknown.
FieldType fieldTypeOfName(const QString &typeName);
FieldType fieldTypeOfShort(const QString &shortType);
// The twelve types a field-definition row offers, in its order (no LongString).
const QVector<FieldType> &offeredFieldTypes();

// A column name taken apart. parse() reads any text by the grammar's rules and toString()
// writes the name back; for every name the grammar builds, parse(toString(x)) == x.
struct ColumnName
{
    QChar flag = QLatin1Char('N'); // 'R' required, 'N' optional, 'X' relation
    FieldType type = FieldType::String;
    // As typed, blanks as "_", without the repeat suffix. For a relation, the visible name
    // of the related column; toString() writes the related column instead.
    QString visibleName;
    int repeat = 0; // 0: no repeat suffix; k for the k-th column of the name (2, 3, ...)
    QString relationTable;  // relation only: the related table's internal name
    QString relationColumn; // relation only: the related table's whole column name
    QString otherType; // Unknown only: the type word as found, so that toString() keeps it

    static ColumnName parse(const QString &name);
    // A field of the given type; flag "R" when required, else "N".
    static ColumnName field(FieldType type, const QString &visibleName, bool required = false);
    // A relation to `column` (a whole column name) of `table` (an internal name).
    static ColumnName relation(const QString &table, const QString &column);
    QString toString() const;

    bool isRequired() const { return flag == QLatin1Char('R'); }
    bool isRelation() const { return type == FieldType::Relation; }
    // The Id and document columns by their visible names, which only advanced mode shows.
    bool isSystem() const;
    // The system column that holds a record's documents folder, by its visible name.
    bool isDocumentsFolder() const;
    // The visible name with its repeat suffix, as the column name carries it: "Nome_XMLTYX_2".
    QString storedVisibleName() const;
    // What a label shows, NameCodec::labelOf(storedVisibleName()): "Nome2", "Data di nascita".
    QString label() const;
    // The SQL type a column of this kind is created with: "Integer" for a relation, none for
    // the document column, "text" for every other field.
    QString sqlType() const;
    // For a relation, the related column as a column name of its own, carrying this
    // column's repeat number; for any other column, the column itself.
    ColumnName shownColumn() const;

    bool operator==(const ColumnName &other) const;
    bool operator!=(const ColumnName &other) const { return !(*this == other); }
};

// The name of one record's private sub-table:
// "HIDDENTABLE_" + parent table + "_XSBTX_" + "SUBTABLEFORMAT_" + field + "_XSBTUSRX_" + owner.
struct SubTableName
{
    QString parent;      // the parent table's name without the hidden marker
    bool hidden = false; // the parent is a hidden table (its name carries the marker)
    QString field;       // the sub-table field's visible name
    QString owner;       // the owner record's title as the name carries it

    // Whether a table name is read as a sub-table's (it holds "SUBTABLEFORMAT").
    static bool isSubTable(const QString &table);
    static SubTableName parse(const QString &table);
    // The sub-table of `parentTable` (an internal name, hidden or not).
    static SubTableName of(const QString &parentTable, const QString &field, const QString &owner);
    // The same, for the sub-table field's whole column name: the field is its text after
    // the type name.
    static SubTableName ofColumn(const QString &parentTable, const QString &subTableColumn,
                                 const QString &owner);
    QString toString() const;
    // The sub-table that a record's row opens: `fieldLabel` is the field as its label shows it
    // (a blank reads "_"), `title` the record's title as stored; the name keeps no blank.
    static QString ofRecord(const QString &table, const QString &fieldLabel, const QString &title);

    QString parentTable() const; // the parent's internal name
    QString configName() const;  // its configuration name in "subtablesconfigs"

    bool operator==(const SubTableName &other) const;
    bool operator!=(const SubTableName &other) const { return !(*this == other); }
};

// The grammar's operations on plain texts, as every Part names them. Stateless; held by
// value by each class that works on names.
class NameCodec
{
public:
    NameCodec();

    QString displayName(QString internal) const;
    // The end of a sub-table's display name that names the sub-table itself: the arrow and
    // its field ("->Righe"). Empty for any other table.
    QString displayNameEnd(QString internal) const;
    QString internalName(QString display) const;
    QString fieldNameOf(QString columnName) const;
    QString typeOf(QString typeName) const;
    QString columnType(QString columnName) const;
    QString stripFormat(QString text) const;
    QString sqlTypeOf(QString typeName) const;
    bool isMetaTable(QString table) const;
    QString joinUnderscore(QString first, QString second) const;

    // Table names.
    bool isHiddenTable(QString table) const;   // holds "HIDDENTABLE_" anywhere
    QString hiddenTableName(QString name) const; // "HIDDENTABLE_" in front

    // Names that show nothing a user could tell apart, which are refused: a table name that
    // is empty or only white space after its hidden marker; a column name whose label is
    // (a name outside the grammar: whose whole text is).
    bool isBlankTableName(QString table) const;
    bool isBlankFieldName(QString columnName) const;

    // Column names as the field-definition row joins them: the parts exactly as given, so
    // that a typed name holding a marker reaches the table whole (readers then decode it by
    // the grammar). A relation's column is the related table's whole column name.
    QString fieldColumnName(FieldType type, QString visibleName, bool required) const;
    QString relationColumnName(QString table, QString column) const;

    // Repeat suffixes.
    QString withoutRepeatSuffix(QString columnName) const; // cut at the first "_XMLTYX_"
    // The name under which a column is created when `earlier` columns of that name stand
    // before it: the suffix with earlier + 1, except for the first and for link columns.
    QString repeatedColumnName(QString columnName, int earlier) const;
    // A visible name as a label shows it: the texts before and after the first
    // "_XMLTYX_" joined, each "_" read as a blank.
    QString labelOf(QString visibleName) const;

    // A record's documents-folder name: the table and the record's title joined by "_",
    // each blank read as "_".
    QString documentsFolderName(const QString &table, const QString &title) const;
    // A documents-folder name made of a table and a title: a sub-table's markers are taken
    // out ("_XSBTUSRX_" reads "_"); any other name is left as it is.
    QString withoutSubTableMarkers(QString name) const;

    // Row titles of "subtablesconfigs" and "filters" after the head row, which carries the
    // name itself: the name, the marker and the row's number.
    QString configRowTitle(QString configName, int row) const;
    // Row title of configuration `configName`: the name itself or the name, the marker and
    // a number (a containment test would hand "Ordini_Righe2"'s rows to "Ordini_Righe").
    bool belongsToConfig(QString rowTitle, QString configName) const;
    QString filterRowTitle(QString filterName, int row) const;
    bool isFilterHeadRow(QString rowTitle) const;      // holds no "_XFLTRX_"
    QString filterOfRowTitle(QString rowTitle) const; // the text before the first "_XFLTRX_"
    // Whether a name holds the filter-row marker in any letter case: as a saved filter's
    // name it would be read as one of another filter's rows.
    bool holdsFilterRowMarker(QString name) const;

    // The calculator's test of a column, on the whole name: Money, Real or Integer when the
    // name holds that type name anywhere (so a relation to such a column is totalled too),
    // in that order; Unknown for a column it does not total. An Integer name that holds "Id"
    // anywhere, the Id column's among them, is not totalled.
    FieldType totalTypeOf(QString columnName) const;
};

#endif // NAMECODEC_H
