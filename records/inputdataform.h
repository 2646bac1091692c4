#ifndef INPUTDATAFORM_H
#define INPUTDATAFORM_H

#include "datastore/namecodec.h"
#include "records/choicelist.h"
#include "records/filtercondition.h"

#include <QDate>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class ImageBox;
class Ui_inputDataForm;

// One editable line for one column: the record editor sets it up with the column's type
// and stored value and reads the value back as the text to store. Images and PDF files
// picked here are copied into the record's documents folder. On the filter page the same
// row, in filter mode, is one condition: a value, a comparison and a join (those members are
// in inputdataformfilter.cpp). The row never touches the database.
class inputDataForm : public QWidget
{
    Q_OBJECT

public:
    explicit inputDataForm(QWidget *parent = nullptr);
    ~inputDataForm() override;

    // Setting up.
    void setup(FieldType type, const QVariant &value);
    void setLabel(bool show, const QString &name);
    // Where the row's input starts with the label at its own width, and a place to start
    // it at: the rows of a page line up their inputs at the largest of them.
    int inputIndent() const;
    void setInputIndent(int indent);
    void setColumnName(const QString &name);
    QString columnName() const;
    FieldType type() const;
    // False until setup() has run: such a row has no input and takes no part in the
    // required-field test.
    bool isSetUp() const;
    // What the record holds in the row's column, kept apart from what the input can show of
    // it, and whether the user has changed the input since the row was made: a save keeps
    // the stored value of a field left alone. Any change of an input but the row's own
    // setters' counts (typing, pasting, a click, a choice, a picked file).
    void setStoredValue(const QString &value);
    QString storedValue() const;
    bool isEdited() const;
    void setUserPath(const QString &path);
    void setDbFolder(const QString &folder);

    // The inputs, each also usable alone.
    void setTextInput(bool show, const QString &text);
    void showTextInput(const QString &text);
    void setCheckInput(bool show, bool checked, const QString &text);
    void setChoices(bool show, const QStringList &items);
    void setChoices(bool show, const ChoiceList &items);
    void setDateInput(bool show, const QDate &date);
    void setNumberInput(bool show, int value);
    void selectChoice(const QString &key);
    void setChoiceText(const QString &text);

    // Reading.
    QString valueText();
    bool isTextInputVisible() const;
    bool isCheckInputVisible() const;
    bool isChoiceVisible() const;
    bool isDateInputVisible() const;
    bool isNumberInputVisible() const;
    QString dateText() const;
    bool isChecked() const;
    QString checkText() const;
    int numberValue() const;
    QStringList choices() const;
    // The same without a text object per choice.
    const ChoiceList &choiceList() const;
    int choiceCount() const;
    double numberFromText();

    // Whether the row's value was changed or a comparison chosen.
    bool isActive() const;

    // Filter mode: the comparison and join buttons show, and reading the value never
    // warns (the filter page warns once, before it applies the rows).
    void setFilterMode(bool on);
    // For restoring a row: activeness is kept with the rows, not left to change signals.
    void setActive(bool on);
    QString condition() const; // "Equal", "Disequal", "Major", "Minor" or "NoCondition"
    QString andOr() const;     // "And" or "Or"
    void setCondition(const QString &word); // any other word checks the blank button
    void setAndOr(const QString &word);     // any other word leaves the join
    Comparison comparison() const;
    Join join() const;
    // Whether one record value of a column of `type` passes the row.
    bool matches(FieldType type, const QVariant &value);
    // The row's condition, its entered value read once.
    FilterCondition filterCondition() const;
    FilterRowState filterState();
    // Sets the row up with the state's value, then its comparison, join and activeness.
    void applyFilterState(const FilterRowState &state);
    // An active real or money row whose text is no number, and its warning.
    bool hasInvalidNumber() const;
    void warnInvalidNumber();
    // A number the row would store as 0, or as the last one read, without its being what
    // was typed: an active real or money row whose text is no number, or a whole-number
    // row whose box holds a text it cannot read. A save refuses such a row.
    bool holdsInvalidNumber() const;

private slots:
    void viewImageBox();
    void addPdf();
    void setNewImage(QString fileName);
    void refuseFile(const QString &picked, const QString &reason);
    void activated();
    void cbActivated(int pos);
    void activatedByButton();
    void deactivatedByButton();
    void intPlus();
    void intMinus();

private:
    void noteEdit();
    void warn(const QString &text);
    void showInputs(bool text, bool check, bool number, bool date);
    void showWholeNumber(const QString &text);
    bool readTextNumber(double *number) const;
    QString choiceKey() const;
    int spacingBeforeInput() const;

    Ui_inputDataForm *ui;
    QString column;
    FieldType fieldType = FieldType::Unknown;
    bool textInputVisible = false;
    bool checkInputVisible = false;
    bool choiceVisible = false;
    bool dateInputVisible = false;
    bool numberInputVisible = false;
    QString imagePath;
    QString pdfPath;
    ImageBox *imageBox = nullptr; // made by the first viewImageBox()
    QString userPath;
    QString dbFolder;
    bool active = false;
    NameCodec codec;
    QMessageBox messageBox;
    QString linkTarget;

    bool setUp = false;
    bool filterMode = false;
    // A stored whole number beyond the number box's range: the box shows its end, and the
    // row hands the number back while the box stays there, so that saving keeps it.
    QString wideNumber;

    QString storedText;
    bool edited = false;
    bool filling = false; // the row's own setters are at work
};

#endif // INPUTDATAFORM_H
