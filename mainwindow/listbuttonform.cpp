/*
 * Shows one left-strip entry built from its form, with the codec's display name on the label. A
 * click reaches pushed, which emits the signal for whichever kind of entry was stored: a table
 * name or a filter with its table.
 */
#include "mainwindow/listbuttonform.h"

#include "ui_listbuttonform.h"

ListButtonForm::ListButtonForm(QWidget *parent) : QWidget(parent), ui(new Ui_ListButtonForm)
{
    ui->setupUi(this);
    // Table and filter names are the database's: show them, never interpret them.
    ui->lbListName->setTextFormat(Qt::PlainText);
    connect(ui->pbList, &QPushButton::clicked, this, &ListButtonForm::pushed);
}

ListButtonForm::~ListButtonForm()
{
    delete ui;
}

void ListButtonForm::setListName(const QString &tableName)
{
    listName = tableName;
    ui->lbListName->setText(codec.displayName(tableName));
}

void ListButtonForm::setFilter(const QString &filterName, const QString &tableName)
{
    savedFilterName = filterName;
    savedFilterTable = tableName;
    ui->lbListName->setText(codec.displayName(filterName));
    // Never reset. Once setFilter has run, a later setListName still leaves every click emitting
    // changeListAndFilter.
    isFilter = true;
}

void ListButtonForm::setIcon(const QIcon &icon)
{
    ui->pbList->setIcon(icon);
}

void ListButtonForm::pushed()
{
    if (isFilter)
        emit changeListAndFilter(savedFilterTable, savedFilterName);
    else
        emit changeList(listName);
}
