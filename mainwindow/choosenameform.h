#ifndef CHOOSENAMEFORM_H
#define CHOOSENAMEFORM_H

#include <QDialog>

class Ui_chooseNameForm;

// Asks for a name without blocking; each use connects its own handler to accepted().
class chooseNameForm : public QDialog
{
    Q_OBJECT

public:
    explicit chooseNameForm(QWidget *parent = nullptr);
    ~chooseNameForm() override;

    QString name() const;
    void clear();
    void setName(const QString &text);

    Ui_chooseNameForm *ui;
};

#endif // CHOOSENAMEFORM_H
