#include "records/inputdataform.h"

#include "ui_inputdataform.h"

// The row in filter mode: its comparison and join, whether it is in force, and its state as
// the filter page keeps it.

bool inputDataForm::isActive() const
{
    return active;
}

void inputDataForm::setFilterMode(bool on)
{
    filterMode = on;
    // A condition reads its whole number as the box holds it: keys that make none are refused.
    ui->sbNum->setKeepsAnyText(!on);
    ui->compareFrame->setVisible(on);
    ui->buttonFrame2->setVisible(on);
}

void inputDataForm::setActive(bool on)
{
    active = on;
}

Comparison inputDataForm::comparison() const
{
    if (ui->pbEqual->isChecked())
        return Comparison::Equal;
    if (ui->pbDiff->isChecked())
        return Comparison::Disequal;
    if (ui->pbMajor->isChecked())
        return Comparison::Major;
    if (ui->pbMinor->isChecked())
        return Comparison::Minor;
    return Comparison::None;
}

Join inputDataForm::join() const
{
    return ui->pbOr->isChecked() && !ui->pbAnd->isChecked() ? Join::Or : Join::And;
}

QString inputDataForm::condition() const
{
    return comparisonWord(comparison());
}

QString inputDataForm::andOr() const
{
    return joinWord(join());
}

void inputDataForm::setCondition(const QString &word)
{
    // Checked from code: no press, so activeness stays as it is.
    switch (comparisonOfWord(word)) {
    case Comparison::Equal:
        ui->pbEqual->setChecked(true);
        break;
    case Comparison::Disequal:
        ui->pbDiff->setChecked(true);
        break;
    case Comparison::Major:
        ui->pbMajor->setChecked(true);
        break;
    case Comparison::Minor:
        ui->pbMinor->setChecked(true);
        break;
    case Comparison::None:
        ui->pbNoFilter->setChecked(true);
        break;
    }
}

void inputDataForm::setAndOr(const QString &word)
{
    if (!isJoinWord(word))
        return;
    (joinOfWord(word) == Join::Or ? ui->pbOr : ui->pbAnd)->setChecked(true);
}

bool inputDataForm::matches(FieldType type, const QVariant &value)
{
    if (!active)
        return true;
    fieldType = type;
    return filterCondition().matches(type, value);
}

FilterRowState inputDataForm::filterState()
{
    return FilterRowState{column, fieldType, valueText(), comparison(), join(), active};
}

void inputDataForm::applyFilterState(const FilterRowState &state)
{
    setup(state.type, state.value);
    setCondition(comparisonWord(state.comparison));
    setAndOr(joinWord(state.join));
    setActive(state.active);
}

void inputDataForm::activated()
{
    active = true;
    ui->pbEqual->setChecked(true);
}

void inputDataForm::cbActivated(int pos)
{
    // The first item is "---": no choice, no condition.
    active = pos >= 1;
    (active ? ui->pbEqual : ui->pbNoFilter)->setChecked(true);
}

void inputDataForm::activatedByButton()
{
    active = true;
}

void inputDataForm::deactivatedByButton()
{
    active = false;
}
