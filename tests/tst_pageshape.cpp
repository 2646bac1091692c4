#include "support/calculatordriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

Schema numbers(int count)
{
    static const FieldType kinds[] = {FieldType::Integer, FieldType::Real, FieldType::Money};
    Schema schema;
    schema.table("Conti").title("Nome");
    for (int i = 0; i < count; ++i)
        schema.field(kinds[i % 3], QStringLiteral("Valore_%1").arg(i + 1));
    schema.userPath();
    QVariantList values{"Conto"};
    for (int i = 0; i < count; ++i)
        values << i + 1;
    return schema.row(values + QVariantList{""});
}

// Layouts settle through posted events, each level's posting the next one's: a window
// grows only after some rounds.
void settle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// What of the window must not move whatever a page holds.
struct Shape
{
    QSize window;
    int listPanel;
    int search;
    int calculatorButton;

    static Shape of(const Brevant *w)
    {
        return {w->size(), w->ui->listFrame->width(), w->ui->userSearchEdit->width(), w->ui->pbCalc->width()};
    }
};

// What the user could not reach at once: the buttons of the list panel and of the page
// shown that do not lie wholly inside the window (a button in a scroll area is scrolled
// into view first, as a user would), and the page's scroll areas that scroll sideways.
QStringList outOfReach(Brevant *w)
{
    QStringList outside;
    const QRect window = w->rect();
    QWidget *page = w->ui->stPages->currentWidget();
    for (QWidget *holder : {static_cast<QWidget *>(w->ui->listFrame), page}) {
        for (QAbstractButton *button : holder->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(w))
                continue;
            for (QWidget *up = button->parentWidget(); up && up != holder; up = up->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(up)) {
                    area->ensureWidgetVisible(button, 0, 0);
                    break;
                }
            }
            if (!window.contains(QRect(button->mapTo(w, QPoint()), button->size())))
                outside << button->objectName() + QLatin1Char(' ') + button->text();
        }
    }
    for (const QScrollArea *area : page->findChildren<QScrollArea *>()) {
        if (area->horizontalScrollBar()->maximum() > 0)
            outside << area->objectName() + QStringLiteral(" scrolls sideways");
    }
    return outside;
}

enum class Page { Calculator, Record };

} // namespace

class TestPageShape : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> shownWindowOn(const QStringList &statements)
    {
        auto w = windowOn(statements);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            QTest::qFail("the window was not shown", __FILE__, __LINE__);
        settle();
        return w;
    }

private slots:
    void windowKeepsItsShape_data();
    void windowKeepsItsShape();
};

void TestPageShape::windowKeepsItsShape_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title"); // the record shown on the record page

    QTest::newRow("calculator with 12 numeric fields") << QStringList(numbers(12)) << int(Page::Calculator) << "";
}

void TestPageShape::windowKeepsItsShape()
{
    QFETCH(QStringList, statements);
    QFETCH(int, page);
    QFETCH(QString, title);

    auto w = shownWindowOn(statements);
    WindowDriver drive(w.get());
    const Shape before = Shape::of(w.get());
    QCOMPARE(outOfReach(w.get()).join("; "), QString());

    CalculatorDriver calculator(w.get());
    if (page == int(Page::Calculator)) {
        calculator.open();
        QCOMPARE(calculator.rows().size(), 12);
    } else {
        drive.selectRow(drive.rows().indexOf(title));
        QCOMPARE(w->ui->lbViewInfo->text(), title);
    }
    settle();

    const Shape after = Shape::of(w.get());
    QCOMPARE(after.window, before.window);
    QCOMPARE(after.listPanel, before.listPanel);
    QCOMPARE(after.search, before.search);
    QCOMPARE(after.calculatorButton, before.calculatorButton);
    QCOMPARE(outOfReach(w.get()).join("; "), QString());

    if (page == int(Page::Calculator)) {
        calculator.leave();
        settle();
        QCOMPARE(w->size(), before.window);
        QCOMPARE(w->ui->listFrame->width(), before.listPanel);
    }
}

BREVANT_TEST_MAIN(TestPageShape)
#include "tst_pageshape.moc"
