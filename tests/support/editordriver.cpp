/*
 * Drives the record editor page of a Brevant window. It presses the window's add, edit, delete,
 * save and cancel buttons, tells whether the editor page is the page shown, and reads a row's
 * combo box through the label lookup that RowPageDriver provides.
 */
#include "editordriver.h"

#include "mainwindow/brevant.h"
#include "ui_brevant.h"

#include <QComboBox>
#include <QPushButton>

EditorDriver::EditorDriver(Brevant *window)
    : RowPageDriver(window, window->ui->inputDataLayout, window->recordEditorRows, QStringLiteral("no editor row %1"))
{
}

void EditorDriver::add()
{
    pressButton(window->ui->pbNewUser);
}

void EditorDriver::edit()
{
    pressButton(window->ui->pbEditUser);
}

void EditorDriver::remove()
{
    pressButton(window->ui->pbDeleteUser);
}

void EditorDriver::save()
{
    pressButton(window->ui->pbSaveNewUser);
}

void EditorDriver::cancel()
{
    pressButton(window->ui->pbCancelEdit);
}

bool EditorDriver::isOpen() const
{
    return window->ui->stPages->currentWidget() == window->ui->newUserPage;
}

QString EditorDriver::heading() const
{
    return window->ui->lbEdit->text();
}

bool EditorDriver::onPage(const inputDataForm *row) const
{
    // The const_cast is needed only because indexOf takes a non-const pointer. A row that is not
    // in the page layout gives -1, so the result is false.
    return page->indexOf(const_cast<inputDataForm *>(row)) >= 0;
}

QString EditorDriver::chosen(const QString &label) const
{
    const auto *input = inputOf<QComboBox>(row(label), "cboxData");
    // A missing row, or a row without a combo box named cboxData, gives an empty string instead of
    // dereferencing null.
    return input ? input->currentText() : QString();
}

QStringList EditorDriver::choices(const QString &label) const
{
    const inputDataForm *found = row(label);
    return found ? found->choices() : QStringList();
}
