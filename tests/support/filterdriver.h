#ifndef FILTERDRIVER_H
#define FILTERDRIVER_H

#include <QDate>
#include <QString>
#include <QStringList>

class Brevant;
class inputDataForm;

// The gestures of the filter page and of the saved-filter strip, made on the window's
// buttons and the rows' inputs as a user would. A gesture that cannot be made (a disabled
// or missing button, no such row or input) fails the test.
class FilterDriver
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

    // The labels of the rows on the page, in order.
    QStringList pageLabels() const;
    // The row with that label, on the page or off it.
    inputDataForm *row(const QString &label) const;

    void type(const QString &label, const QString &text);
    void setDate(const QString &label, const QDate &date);
    void check(const QString &label, bool on);
    void setNumber(const QString &label, int value);
    void choose(const QString &label, const QString &item);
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

private:
    Brevant *window;
};

#endif // FILTERDRIVER_H
