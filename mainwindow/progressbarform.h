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

    // Shows the dialog, its bar at 0, for one long step and hides it when the scope ends,
    // early returns included. Without `title` the caller titles each part as it goes.
    class Shown
    {
    public:
        Shown(progressBarForm &dialog, const QString &formTitle, const QString &title);
        Shown(progressBarForm &dialog, const QString &formTitle);
        ~Shown();
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;

    private:
        Shown(progressBarForm &dialog, const QString &formTitle, const QString *title);

        progressBarForm &dialog;
    };

    Ui_progressBarForm *ui;
};

#endif // PROGRESSBARFORM_H
