#include "records/calcform.h"

#include "datastore/storedvalues.h"
#include "mainwindow/lineinput.h"
#include "records/columntotals.h"
#include "ui_calcform.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// QLineEdit keeps this much room between its text and its frame on either side.
const int lineEditTextMargin = 2;

// The width at which a read-only line edit shows its whole text without scrolling it.
int widthShowingWhole(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    const QFontMetricsF metrics(box->font());
    const QMargins text = box->textMargins();
    const QMargins around = box->contentsMargins();
    // The line edit scrolls once its text and the cursor after it outgrow the room.
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    const int inside = int(std::ceil(metrics.horizontalAdvance(box->text()))) + 1 + cursor
        + 2 * lineEditTextMargin + text.left() + text.right() + around.left() + around.right();
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, box->height()), box).width();
}

} // namespace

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
    showTotalText(QStringLiteral("0"));
}

void calcForm::addValue(double v)
{
    showTotal(StoredValues::numberOrZero(ui->leResult->text()) + v);
}

void calcForm::showTotal(double total)
{
    showTotalText(ColumnTotals::totalText(total, isMoney));
}

// A total cut to its last digits reads as another number: the box keeps the width of its
// whole text, and the column's name beside it gives way instead.
void calcForm::showTotalText(const QString &text)
{
    LineInput::fill(ui->leResult, text);
    ui->leResult->setMinimumWidth(widthShowingWhole(ui->leResult));
}
