#ifndef FILTERDRIVER_H
#define FILTERDRIVER_H

#include "support/rowpagedriver.h"

#include <QString>
#include <QStringList>

// The filter page and the saved-filter strip as a user works them: each row's value,
// comparison and join, then the filter put in force, saved under a name or chosen again.
class FilterDriver : public RowPageDriver
{
public:
    explicit FilterDriver(Brevant *window);

    void open();   // "Filtri" of the record list
    void ok();     // "Attiva"
    void cancel(); // "Annulla"
    void reset();  // "Resetta"
    bool isOpen() const;
    // Whether "Filtri" shows the lit lamp (a filter in force) or the dark one.
    bool isLit() const;
    bool isDark() const;

    // Presses a comparison button: "<", ">", "=", "!=", or "" for the blank one.
    void compare(const QString &label, const QString &comparison);
    void join(const QString &label, const QString &word); // "And" or "Or"

    // "Salva Filtro", then the name typed into the name dialog and Ok.
    void saveAs(const QString &name);
    // "Salva Filtro", then Cancel in the name dialog.
    void saveCancelled();

    QStringList filterButtons() const; // the saved-filter strip's labels, in order
    void use(const QString &filterName); // pushes the filter's button
    void deleteChosen();                 // "Elimina filtro"
};

#endif // FILTERDRIVER_H
