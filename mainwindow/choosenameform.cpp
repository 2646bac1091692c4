#include "mainwindow/choosenameform.h"

#include "ui_choosenameform.h"

chooseNameForm::chooseNameForm(QWidget *parent) : QDialog(parent), ui(new Ui_chooseNameForm)
{
    ui->setupUi(this);
}

chooseNameForm::~chooseNameForm()
{
    delete ui;
}

QString chooseNameForm::name() const
{
    return ui->leName->text();
}

void chooseNameForm::clear()
{
    ui->leName->clear();
}

void chooseNameForm::setName(const QString &text)
{
    ui->leName->setText(text);
}

QString chooseNameForm::takeName()
{
    disconnect(currentUse);
    return name();
}
