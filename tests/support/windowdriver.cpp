/*
 * Drives the main window by its ui members and widget lists: table buttons found by listName, the
 * record list, the navigation and search buttons, and the rows shown in datiLayout found by their
 * lbTitle label. Gestures click buttons directly; those on a shown row and the return button fail
 * the test when the row is missing or the button hidden.
 */
#include "windowdriver.h"

#include "mainwindow/brevant.h"
#include "mainwindow/listbuttonform.h"
#include "records/outputdataform.h"
#include "ui_brevant.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

WindowDriver::WindowDriver(Brevant *window) : window(window) {}

Ui_Brevant *WindowDriver::ui() const
{
    return window->ui;
}

void WindowDriver::makeCurrent(const QString &table)
{
    for (ListButtonForm *button : qAsConst(window->tableButtons)) {
        if (button->listName == table) {
            // A table is made current by clicking the pbList button inside its table button.
            button->findChild<QPushButton *>(QStringLiteral("pbList"))->click();
            return;
        }
    }
    // Reached only when no button's listName equals the table.
    QTest::qFail(qPrintable(QStringLiteral("no table button for %1").arg(table)), __FILE__, __LINE__);
}

QStringList WindowDriver::tableButtons() const
{
    QStringList labels;
    // Labels come from each button's lbListName, in the order of tableButtons.
    for (ListButtonForm *button : qAsConst(window->tableButtons))
        labels << button->findChild<QLabel *>(QStringLiteral("lbListName"))->text();
    return labels;
}

QListWidget *WindowDriver::list() const
{
    return window->ui->userListWidget;
}

QStringList WindowDriver::rows() const
{
    QStringList texts;
    for (int row = 0; row < list()->count(); ++row)
        texts << list()->item(row)->text();
    return texts;
}

int WindowDriver::currentRow() const
{
    return list()->currentRow();
}

QString WindowDriver::currentRowText() const
{
    const QListWidgetItem *item = list()->currentItem();
    return item ? item->text() : QString();
}

void WindowDriver::selectRow(int row)
{
    // A row outside 0 to count - 1 fails the test and leaves the current row as it was.
    if (row < 0 || row >= list()->count()) {
        QTest::qFail(qPrintable(QStringLiteral("no row %1 in the record list").arg(row)), __FILE__, __LINE__);
        return;
    }
    list()->setCurrentRow(row);
}

void WindowDriver::next()
{
    window->ui->pbNext->click();
}

void WindowDriver::previous()
{
    window->ui->pbPrev->click();
}

void WindowDriver::search(const QString &text)
{
    // Cleared first, so that typing the same text again searches again.
    window->ui->userSearchEdit->clear();
    window->ui->userSearchEdit->setText(text);
}

void WindowDriver::searchNext()
{
    window->ui->pbUserNext->click();
}

void WindowDriver::searchPrevious()
{
    window->ui->pbUserPrev->click();
}

void WindowDriver::sortByTitle(bool on)
{
    // Sets the sort button's state; nothing toggles when it is already in that state.
    window->ui->pbSort->setChecked(on);
}

QStringList WindowDriver::shownLabels() const
{
    QStringList labels;
    QLayout *layout = window->ui->datiLayout;
    // Every widget in datiLayout is read for its lbTitle label; unlike shownRow, this is not
    // limited to outputDataForm rows.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *row = layout->itemAt(i)->widget())
            labels << row->findChild<QLabel *>(QStringLiteral("lbTitle"))->text();
    return labels;
}

outputDataForm *WindowDriver::shownRow(const QString &label) const
{
    QLayout *layout = window->ui->datiLayout;
    for (int i = 0; i < layout->count(); ++i)
        if (auto *row = qobject_cast<outputDataForm *>(layout->itemAt(i)->widget()))
            if (row->findChild<QLabel *>(QStringLiteral("lbTitle"))->text() == label)
                return row;
    // Null when no outputDataForm in the layout has that label; the first match wins.
    return nullptr;
}

QString WindowDriver::shownText(const QString &label) const
{
    const outputDataForm *row = shownRow(label);
    // An unknown label gives an empty text instead of failing the test.
    return row ? row->findChild<QLineEdit *>(QStringLiteral("leData"))->text() : QString();
}

void WindowDriver::goToRelated(const QString &label)
{
    pressOnRow(label, "pbXView");
}

void WindowDriver::openSubTable(const QString &label)
{
    pressOnRow(label, "pbSubTable");
}

void WindowDriver::findLinked(const QString &label)
{
    pressOnRow(label, "pbLink");
}

void WindowDriver::goBack()
{
    if (window->ui->pbReturn->isHidden()) {
        QTest::qFail("the return button is hidden", __FILE__, __LINE__);
        return;
    }
    window->ui->pbReturn->click();
}

void WindowDriver::pressOnRow(const QString &label, const char *button)
{
    outputDataForm *row = shownRow(label);
    if (!row) {
        QTest::qFail(qPrintable(QStringLiteral("no shown row %1").arg(label)), __FILE__, __LINE__);
        return;
    }
    // The button is looked up by object name among the row's children, e.g. pbXView for
    // goToRelated.
    auto *push = row->findChild<QPushButton *>(QLatin1String(button));
    if (push->isHidden()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 is hidden on row %2").arg(QLatin1String(button), label)), __FILE__,
                     __LINE__);
        return;
    }
    push->click();
}
