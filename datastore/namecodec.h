#ifndef NAMECODEC_H
#define NAMECODEC_H

#include <QString>

// The naming grammar of tables and columns: the database keeps its whole data
// model in these names, so every reader takes them apart the same way.
class NameCodec
{
public:
    NameCodec();

    QString displayName(QString internal) const;
    QString internalName(QString display) const;
    QString fieldNameOf(QString columnName) const;
    QString typeOf(QString typeName) const;
    QString columnType(QString columnName) const;
    QString stripFormat(QString text) const;
    QString sqlTypeOf(QString typeName) const;
    bool isMetaTable(QString table) const;
    QString joinUnderscore(QString first, QString second) const;
};

#endif // NAMECODEC_H
