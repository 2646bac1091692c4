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
