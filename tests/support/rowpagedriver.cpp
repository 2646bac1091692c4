/*
 * Finds the rows of an input page by their label and drives their controls by object name, failing
 * the test through QTest::qFail when the row, input or choice a user would need is missing or
 * hidden. Each gesture looks up the row in the window's list, then its input of the right kind
 * through inputOf, then sets it directly or types into it. controlsOutOfView lets pending layout
 * work finish, then scrolls each shown row into view and checks its controls against the viewport.
 */
#include "rowpagedriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

namespace {

// The label is the text of the row's child QLabel named lbTitle.
QString labelOf(const inputDataForm *row)
{
    return row->findChild<QLabel *>(QStringLiteral("lbTitle"))->text();
}

} // namespace

RowPageDriver::RowPageDriver(Brevant *window, QLayout *page, const QList<inputDataForm *> &rows,
                             const QString &missingRow)
    : window(window), page(page), rows(rows), missingRow(missingRow)
{
}

QStringList RowPageDriver::pageLabels() const
{
    QStringList labels;
    // Only layout items that are visible inputDataForm widgets count; spacers and other widgets
    // give null from the cast and are skipped.
    for (int i = 0; i < page->count(); ++i) {
        auto *row = qobject_cast<inputDataForm *>(page->itemAt(i)->widget());
        if (row && !row->isHidden())
            labels << labelOf(row);
    }
    return labels;
}

inputDataForm *RowPageDriver::row(const QString &label) const
{
    // The first row whose label matches is returned.
    for (inputDataForm *row : rows)
        if (labelOf(row) == label)
            return row;
    QTest::qFail(qPrintable(missingRow.arg(label)), __FILE__, __LINE__);
    return nullptr;
}

QStringList RowPageDriver::controlsOutOfView() const
{
    // Layouts settle through posted events.
    QCoreApplication::processEvents();
    QTest::qWait(0);

    QScrollArea *area = nullptr;
    // Walks up from the page's parent widget to the nearest enclosing scroll area.
    for (QWidget *widget = page->parentWidget(); widget && !area; widget = widget->parentWidget())
        area = qobject_cast<QScrollArea *>(widget);
    if (!area) {
        QTest::qFail("the page is not in a scroll area", __FILE__, __LINE__);
        return {};
    }
    QStringList outside;
    // A horizontal scroll range above zero means the page is wider than the viewport.
    if (area->horizontalScrollBar()->maximum() > 0)
        outside << QStringLiteral("the page scrolls sideways");
    const QWidget *viewport = area->viewport();
    for (int i = 0; i < page->count(); ++i) {
        auto *row = qobject_cast<inputDataForm *>(page->itemAt(i)->widget());
        if (!row || row->isHidden())
            continue;
        // With zero margins the row is scrolled just enough to show, so a control still outside
        // the viewport overflows it.
        area->ensureWidgetVisible(row, 0, 0);
        for (const QWidget *control : row->findChildren<QWidget *>()) {
            // Controls hidden within the row are not reported.
            if (!control->isVisibleTo(row))
                continue;
            // The control's rectangle in viewport coordinates, which must lie wholly inside the
            // viewport.
            const QRect shown(control->mapTo(viewport, QPoint()), control->size());
            if (!viewport->rect().contains(shown))
                outside << QStringLiteral("%1: %2").arg(labelOf(row), control->objectName());
        }
    }
    return outside;
}

void RowPageDriver::type(const QString &label, const QString &text)
{
    if (auto *input = inputOf<QLineEdit>(row(label), "leData"))
        input->setText(text);
}

void RowPageDriver::setDate(const QString &label, const QDate &date)
{
    if (auto *input = inputOf<QDateEdit>(row(label), "deData"))
        input->setDate(date);
}

void RowPageDriver::check(const QString &label, bool on)
{
    if (auto *input = inputOf<QCheckBox>(row(label), "cbData"))
        input->setChecked(on);
}

void RowPageDriver::setNumber(const QString &label, int value)
{
    if (auto *input = inputOf<QSpinBox>(row(label), "sbNum"))
        input->setValue(value);
}

void RowPageDriver::typeNumber(const QString &label, const QString &text)
{
    auto *input = inputOf<QSpinBox>(row(label), "sbNum");
    if (!input)
        return;
    // Selecting all and pressing Delete empties the box, so the keys replace the shown text
    // instead of adding to it.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
}

QString RowPageDriver::numberText(const QString &label) const
{
    const auto *input = inputOf<QSpinBox>(row(label), "sbNum");
    return input ? input->text() : QString();
}

void RowPageDriver::choose(const QString &label, const QString &item)
{
    auto *input = inputOf<QComboBox>(row(label), "cboxData");
    if (!input)
        return;
    // findText matches the whole item text; -1 fails the test.
    const int index = input->findText(item);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no choice %1 in %2").arg(item, label)), __FILE__, __LINE__);
        return;
    }
    input->setCurrentIndex(index);
}
