/*
 * Wraps the progress form: the setters pass value, label text and window title to its widgets. The
 * nested Shown guard titles the dialog, resets the bar to 0 and shows it when constructed, then
 * hides it when destroyed.
 */
#include "mainwindow/progressbarform.h"

#include "ui_progressbarform.h"

progressBarForm::progressBarForm(QWidget *parent) : QDialog(parent), ui(new Ui_progressBarForm)
{
    ui->setupUi(this);
}

progressBarForm::~progressBarForm()
{
    delete ui;
}

void progressBarForm::setValue(int value)
{
    // Out-of-range values are left to the bar, which ignores them.
    ui->progressBar->setValue(value);
}

void progressBarForm::setTitle(const QString &text)
{
    ui->lbProgressTitle->setText(text);
}

void progressBarForm::setFormTitle(const QString &text)
{
    setWindowTitle(text);
}

progressBarForm::Shown::Shown(progressBarForm &dialog, const QString &formTitle, const QString &title)
    : Shown(dialog, formTitle, &title)
{
}

progressBarForm::Shown::Shown(progressBarForm &dialog, const QString &formTitle) : Shown(dialog, formTitle, nullptr)
{
}

// Both public constructors end here. A null title leaves the label with whatever text it had from
// its last use.
progressBarForm::Shown::Shown(progressBarForm &dialog, const QString &formTitle, const QString *title)
    : dialog(dialog)
{
    if (title)
        dialog.setTitle(*title);
    dialog.setFormTitle(formTitle);
    dialog.setValue(0);
    dialog.show();
}

progressBarForm::Shown::~Shown()
{
    dialog.hide();
}
