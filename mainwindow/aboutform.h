/*
 * Declares the about dialog; ui is public, created in the constructor and deleted in the
 * destructor.
 */
#ifndef ABOUTFORM_H
#define ABOUTFORM_H

#include <QDialog>

class Ui_AboutForm;

class AboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit AboutForm(QWidget *parent = nullptr);
    ~AboutForm() override;

    void setTitle(QString title);
    void setVersion(QString version);

    Ui_AboutForm *ui;

public slots:
    void linkActivated(QString link);
};

#endif // ABOUTFORM_H
