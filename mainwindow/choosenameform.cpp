/*
 * Runs the queued uses of the name dialog one at a time: done() ends the current use, and
 * startWaitingUse() opens the next one whose receiver still lives.
 */
#include "mainwindow/choosenameform.h"

#include "mainwindow/lineinput.h"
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
    LineInput::fill(ui->leName, text);
}

QString chooseNameForm::takeName()
{
    disconnect(currentUse);
    return name();
}

void chooseNameForm::done(int result)
{
    // QDialog::done() emits accepted() first, so the current handler runs before its connection is
    // cut.
    QDialog::done(result);
    disconnect(currentUse);
    if (!open)
        return; // shown outside a use
    open = false;
    startWaitingUse();
    if (!open)
        emit askingChanged(false);
}

void chooseNameForm::startWaitingUse()
{
    // A use whose receiver is gone returns false, so the loop tries the next.
    while (!open && !waiting.isEmpty())
        open = waiting.dequeue()();
}
