#ifndef WINDOWDRIVER_H
#define WINDOWDRIVER_H

#include <QString>
#include <QStringList>

class Brevant;
class QListWidget;
class Ui_Brevant;
class outputDataForm;

// The gestures that window tests repeat, made on the form's widgets as a user would:
// push a table's button, pick a row of the record list, press next, read the shown fields.
// A gesture that cannot be made (no such button or row) fails the test.
class WindowDriver
{
public:
    explicit WindowDriver(Brevant *window);

    Ui_Brevant *ui() const;

    // Table strip.
    void makeCurrent(const QString &table); // pushes the table's button
    QStringList tableButtons() const;       // the buttons' labels, in strip order

    // Record list.
    QListWidget *list() const;
    QStringList rows() const;
    int currentRow() const;
    QString currentRowText() const;
    void selectRow(int row);
    void next();
    void previous();
    void search(const QString &text); // types the text anew into the search box
    void searchNext();
    void searchPrevious();
    void sortByTitle(bool on); // the A-Z / 1-N button

    // Record view.
    QStringList shownLabels() const;                 // the labels of the shown rows, in order
    outputDataForm *shownRow(const QString &label) const; // the first shown row with that label
    QString shownText(const QString &label) const;   // its value as the line shows it
    void goToRelated(const QString &label);          // "VAI"
    void openSubTable(const QString &label);         // "Apri"
    void findLinked(const QString &label);           // "Trova"
    void goBack();                                   // "Ritorna"

private:
    void pressOnRow(const QString &label, const char *button);

    Brevant *window;
};

#endif // WINDOWDRIVER_H
