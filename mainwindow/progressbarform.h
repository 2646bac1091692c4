#ifndef PROGRESSBARFORM_H
#define PROGRESSBARFORM_H

#include <QDialog>

class Ui_progressBarForm;

// The one progress dialog that every long loop of the program shows.
class progressBarForm : public QDialog
{
    Q_OBJECT

public:
    explicit progressBarForm(QWidget *parent = nullptr);
    ~progressBarForm() override;

    void setValue(int value);
    void setTitle(const QString &text);
    void setFormTitle(const QString &text);

    Ui_progressBarForm *ui;
};

#endif // PROGRESSBARFORM_H
