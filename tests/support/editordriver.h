#ifndef EDITORDRIVER_H
#define EDITORDRIVER_H

#include <QDate>
#include <QString>
#include <QStringList>

class Brevant;
class inputDataForm;

// The gestures of the record editor, made on the window's buttons and the rows' inputs as a
// user would. A gesture that cannot be made (a disabled button, no such row or input)
// fails the test.
class EditorDriver
{
public:
    explicit EditorDriver(Brevant *window);

    void add();    // "Aggiungi" of the record list
    void edit();   // "Modifica" of the record view
    void remove(); // "Elimina" of the record view
    void save();   // "Salva"
    void cancel(); // "Annulla"

    bool isOpen() const;     // the editor page is the page shown
    QString heading() const; // "Aggiungi" or "Modifica"

    // The labels of the rows on the page, in order, hidden rows left out.
    QStringList pageLabels() const;
    // The row with that label, on the page or off it; failing the test when there is none.
    inputDataForm *row(const QString &label) const;
    bool onPage(const inputDataForm *row) const;

    void type(const QString &label, const QString &text);
    void setDate(const QString &label, const QDate &date);
    void check(const QString &label, bool on);
    void setNumber(const QString &label, int value);
    void choose(const QString &label, const QString &item);
    QString chosen(const QString &label) const;
    QStringList choices(const QString &label) const;

private:
    Brevant *window;
};

#endif // EDITORDRIVER_H
