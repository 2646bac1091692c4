/*
 * Works the table-definition page through the window's ui members and its list of field rows:
 * actions open the page, line edits and check boxes are set directly, and buttons go through
 * pressButton so a missing or disabled one fails the test. Types and related tables are picked by
 * their shown text, failing the test when the combo box lacks them.
 */
#include "tabledefinitiondriver.h"

#include "mainwindow/brevant.h"
#include "mainwindow/newtableelement.h"
#include "support/pressbutton.h"
#include "ui_brevant.h"
#include "ui_newtableelement.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace {

void chooseType(newTableElement *row, const QString &type)
{
    const int index = row->ui->cbType->findText(type);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no field type %1").arg(type)), __FILE__, __LINE__);
        return;
    }
    row->ui->cbType->setCurrentIndex(index);
}

} // namespace

TableDefinitionDriver::TableDefinitionDriver(Brevant *window) : window(window) {}

void TableDefinitionDriver::newTable()
{
    window->ui->actionTable->trigger();
}

void TableDefinitionDriver::addFields()
{
    window->ui->actionAdd_Field->trigger();
}

bool TableDefinitionDriver::isOpen() const
{
    // Open means the page stack shows the newTable page.
    return window->ui->stPages->currentWidget() == window->ui->newTable;
}

void TableDefinitionDriver::setName(const QString &name)
{
    window->ui->leTableName->setText(name);
}

void TableDefinitionDriver::setIcon(const QString &path)
{
    window->ui->leIconData->setText(path);
}

void TableDefinitionDriver::chooseIcon()
{
    pressButton(window->ui->pbIconImage);
}

void TableDefinitionDriver::setHidden(bool on)
{
    window->ui->cbHiddenTable->setChecked(on);
}

const QVector<newTableElement *> &TableDefinitionDriver::rows() const
{
    return window->tableElements;
}

newTableElement *TableDefinitionDriver::firstRow() const
{
    if (window->tableElements.isEmpty()) {
        QTest::qFail("the page has no field row", __FILE__, __LINE__);
        return nullptr;
    }
    return window->tableElements.first();
}

newTableElement *TableDefinitionDriver::addRow()
{
    // Rows are added from the last row's "+" button, so there must be one row to start from.
    if (window->tableElements.isEmpty()) {
        QTest::qFail("the page has no field row", __FILE__, __LINE__);
        return nullptr;
    }
    pressButton(window->tableElements.last()->ui->pbAddNew);
    // The new row is read as the last of tableElements once the click has added it.
    return window->tableElements.last();
}

void TableDefinitionDriver::accept()
{
    pressButton(window->ui->bbNewTable->button(QDialogButtonBox::Ok));
}

void TableDefinitionDriver::cancel()
{
    pressButton(window->ui->bbNewTable->button(QDialogButtonBox::Cancel));
}

void TableDefinitionDriver::define(newTableElement *row, const QString &type, const QString &name, bool required)
{
    row->ui->cbRequired->setChecked(required);
    chooseType(row, type);
    row->ui->leName->setText(name);
}

void TableDefinitionDriver::defineSubTable(newTableElement *row, const QString &name, const QStringList &columns)
{
    chooseType(row, QStringLiteral("SUBTABLE"));
    row->ui->leName->setText(name);
    // The first column fills the sub-table's last sub-row as it stands; each later one presses
    // that sub-row's "+" first and fills the sub-row it adds.
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            pressButton(row->subElements.last()->ui->pbAddNew);
        // Every sub-table column is a text field that is not required.
        define(row->subElements.last(), QStringLiteral("STRING"), columns.at(i));
    }
}

void TableDefinitionDriver::relate(newTableElement *row, const QString &shownTable)
{
    // The from-table box is checked first; the table is then picked from cbExistList by its shown
    // text.
    row->ui->cbFromTable->setChecked(true);
    const int index = row->ui->cbExistList->findText(shownTable);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no table %1 to relate to").arg(shownTable)), __FILE__, __LINE__);
        return;
    }
    row->ui->cbExistList->setCurrentIndex(index);
}
