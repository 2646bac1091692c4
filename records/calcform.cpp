#include "records/calcform.h"

#include "datastore/storedvalues.h"
#include "mainwindow/lineinput.h"
#include "records/columntotals.h"
#include "ui_calcform.h"

calcForm::calcForm(QWidget *parent) : QWidget(parent), ui(new Ui_calcForm)
{
    ui->setupUi(this);
    // Column names come from the database file: never let them be read as markup.
    ui->lbName->setTextFormat(Qt::PlainText);
    ui->lbType->hide();
}

calcForm::~calcForm()
{
    delete ui;
}

void calcForm::setName(const QString &column)
{
    columnName = column;
    ui->lbName->setText(codec.fieldNameOf(column));
}

void calcForm::setType(const QString &type)
{
    if (fieldTypeOfName(type) != FieldType::Money)
        return;
    isMoney = true;
    ui->lbType->setText(QStringLiteral("\u20AC")); // the euro sign
    ui->lbType->show();
}

QString calcForm::name() const
{
    return columnName;
}

bool calcForm::moneyFormat() const
{
    return isMoney;
}

int calcForm::operation() const
{
    if (ui->pbPlus->isChecked())
        return ColumnTotals::Add;
    if (ui->pbMinus->isChecked())
        return ColumnTotals::Subtract;
    return ColumnTotals::Leave;
}

void calcForm::resetValue()
{
    LineInput::fill(ui->leResult, QStringLiteral("0"));
}

void calcForm::addValue(double v)
{
    showTotal(StoredValues::numberOrZero(ui->leResult->text()) + v);
}

void calcForm::showTotal(double total)
{
    LineInput::fill(ui->leResult, ColumnTotals::totalText(total, isMoney));
}
