#ifndef NEWTABLEELEMENT_H
#define NEWTABLEELEMENT_H

#include "datastore/namecodec.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class Ui_newTableElement;

// One row of the table-definition page: the user's choices for one field, turned into a
// column definition. A sub-table field holds its own columns as indented child rows.
// The row never reads the database: the page gives it the table names and, when it asks
// by signal, the columns of the table it chose.
class newTableElement : public QWidget
{
    Q_OBJECT

public:
    explicit newTableElement(QWidget *parent = nullptr);
    ~newTableElement() override;

    // (column name, SQL type); both empty when the row defines nothing.
    QPair<QString, QString> getElement() const;
    QList<QPair<QString, QString>> getSubElements() const;
    void setTables(const QStringList &tables, const QStringList &linkTables);
    void setExistingFields(const QStringList &columns);
    void removeSubtableType();

signals:
    void addNewElem();
    void changeTable(newTableElement *nTe, QString table);

public slots:
    void sendNewAdd();
    void changeNewFieldType(bool on);
    void changeSelectedTable(QString table);
    void changeElementSelectedSubTable(newTableElement *nTe, QString table);
    void changeFieldType(QString selType);
    void addNewTableElement();

public:
    // Read by the page and its tests, as the other row widgets are.
    Ui_newTableElement *ui;
    QVector<QString> typeNames;
    QVector<QString> sqlTypes;
    QVector<QString> existingFields;
    int typeCount = 0;
    NameCodec codec;
    QVector<newTableElement *> subElements;
    QStringList tables;
    bool isSubElement = false;
    QStringList linkTables;

private:
    void addType(const QString &typeName);
    void addExistingField(const QString &column);
    void clearSubElements();
};

#endif // NEWTABLEELEMENT_H
