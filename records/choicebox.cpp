/*
 * A combo box over a ChoiceListModel that is made only by the first prepend. Until then choices()
 * answers with one shared empty list, so lookups find nothing and currentKey is empty. selectKey
 * and selectText search the ChoiceList and change the current index only on a match.
 */
#include "records/choicebox.h"

#include "records/choicelistmodel.h"

#include <QListView>

namespace {

const ChoiceList noChoices;

} // namespace

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
    // The width comes from a fixed count of 20 characters, not from the widest item.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // With uniform sizes the list view measures one row, not every choice.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
}

void ChoiceBox::prepend(const ChoiceList &more)
{
    if (!model) {
        model = new ChoiceListModel(this);
        setModel(model);
    }
    model->prepend(more);
}

const ChoiceList &ChoiceBox::choices() const
{
    return model ? model->choices() : noChoices;
}

void ChoiceBox::selectKey(const QString &key)
{
    const int found = choices().lastWithKey(key);
    if (found >= 0)
        setCurrentIndex(found);
}

void ChoiceBox::selectText(const QString &text)
{
    const int found = choices().indexOf(text);
    if (found >= 0)
        setCurrentIndex(found);
}

QString ChoiceBox::currentKey() const
{
    const int index = currentIndex();
    // currentIndex is -1 with nothing listed; the bounds check also covers an index past the list.
    return index >= 0 && index < choices().size() ? choices().keyAt(index).toString() : QString();
}
