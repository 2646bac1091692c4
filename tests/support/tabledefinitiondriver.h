#ifndef TABLEDEFINITIONDRIVER_H
#define TABLEDEFINITIONDRIVER_H

#include <QString>
#include <QStringList>
#include <QVector>

class Brevant;
class newTableElement;

// The table-definition page as a user works it: opened by "Crea Tabella" or "Aggiungi
// Campo", the table's name, icon and hidden box set, its field rows defined, then Ok or
// Cancel. The gestures on one field row serve a row standing alone as well.
class TableDefinitionDriver
{
public:
    explicit TableDefinitionDriver(Brevant *window);

    void newTable();  // "Crea Tabella"
    void addFields(); // "Aggiungi Campo"
    bool isOpen() const;

    void setName(const QString &name);
    void setIcon(const QString &path); // typed into the icon box
    void chooseIcon();                 // the button beside the icon box
    void setHidden(bool on);

    const QVector<newTableElement *> &rows() const;
    newTableElement *firstRow() const; // failing the test when the page has no row
    newTableElement *addRow();         // "+" of the last row; the new row

    void accept(); // Ok
    void cancel(); // Cancel

    // A field of that type (as the type box lists it) and name, required or not.
    static void define(newTableElement *row, const QString &type, const QString &name, bool required = false);
    // A sub-table field whose columns are text fields of those names, added row by row.
    static void defineSubTable(newTableElement *row, const QString &name, const QStringList &columns);
    // "Inserisci Campo Da Tabella", then the table as the list shows it.
    static void relate(newTableElement *row, const QString &shownTable);

private:
    Brevant *window;
};

#endif // TABLEDEFINITIONDRIVER_H
