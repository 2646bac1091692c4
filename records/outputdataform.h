#ifndef OUTPUTDATAFORM_H
#define OUTPUTDATAFORM_H

#include "datastore/namecodec.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class Ui_outputDataForm;

// One read-only row of the record view: a field's name and its value, shown by the
// field's type, with the buttons the type calls for. Files and addresses are opened
// here; moves to other records and tables are only asked for by signal.
class outputDataForm : public QWidget
{
    Q_OBJECT

public:
    explicit outputDataForm(QWidget *parent = nullptr);
    ~outputDataForm() override;

    // Back to the state the constructor left, signals connected as they were: the row can
    // be set up for another record, which costs far less than building a row anew.
    void reset();

    void setRecordId(int id);
    void setTable(const QString &tableName);
    void setRecordTitle(const QString &title);
    void setLinkedRecord(const QString &tableName, int id);
    void setGoToVisible(bool visible);
    void setDbFolder(const QString &folder);

    void setLabel(bool show, const QString &name);
    void showCheck(bool show, bool checked, const QString &text);
    void showUrl(bool show, const QString &url);
    void showImage(bool show, const QString &file);
    void display(FieldType type, const QVariant &value);
    // The same by short type, as fieldTypeOfShort() reads it.
    void display(const QString &shortType, const QVariant &value);

signals:
    void goToList(QString listName, int Id);
    void goToSubList(QString listName);
    void goToFilter(QString listName, int Id);

private slots:
    void viewImageBox();
    void viewPdf();
    void goToX();
    void sendMail();
    void callSubTable();
    void linkActivated(const QString &link);
    void callLink();

private:
    void openStoredFile(const QString &storedPath);
    void hideValueWidgets();
    void setButtonTexts();

    Ui_outputDataForm *ui;
    QString imageFile;
    QString pdfFile;
    QString linkedTable;
    QString linkTarget;
    QString table;
    QString recordTitle;
    QString dbFolder;
    int linkedId = 0;
    int recordId = 0;
    NameCodec codec;
    // What the form gives the widgets that showing a value changes beyond their texts.
    struct FormState
    {
        Qt::FocusPolicy checkFocus;
        Qt::TextFormat urlFormat;
        Qt::TextInteractionFlags urlFlags;
        QSize imageMinimum;
        QSize imageMaximum;
    } formState;
};

#endif // OUTPUTDATAFORM_H
