#ifndef EDITORDRIVER_H
#define EDITORDRIVER_H

#include "support/rowpagedriver.h"

#include <QString>
#include <QStringList>

// The record editor as a user works it: opened from the record list or view, its rows
// filled in, then saved or left.
class EditorDriver : public RowPageDriver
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

    bool onPage(const inputDataForm *row) const;

    QString chosen(const QString &label) const;
    QStringList choices(const QString &label) const;
};

#endif // EDITORDRIVER_H
