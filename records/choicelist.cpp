/*
 * Keeps all texts in one string, chars, with ends[i] the offset just past text i. Text i runs from
 * startOf(i) to ends[i]. For example, "---" and "12 Rossi" give chars "---12 Rossi" and ends {3,
 * 11}.
 */
#include "records/choicelist.h"

ChoiceList::ChoiceList(const QStringList &texts)
{
    ends.reserve(texts.size());
    for (const QString &text : texts)
        append(text);
}

void ChoiceList::append(QStringView text)
{
    chars.append(text.data(), int(text.size()));
    ends.append(chars.size());
}

void ChoiceList::appendRecord(QStringView id, QStringView title)
{
    // The Id and the blank go straight into chars with no end of their own. append(title) then
    // closes them as a single choice: Id "12" and title "Rossi" add "12 Rossi" and one end.
    if (!id.isEmpty()) {
        chars.append(id.data(), int(id.size()));
        chars.append(QLatin1Char(' '));
    }
    append(title);
}

void ChoiceList::squeeze()
{
    chars.squeeze();
    ends.squeeze();
}

QStringView ChoiceList::textAt(int i) const
{
    const int start = startOf(i);
    return QStringView(chars).mid(start, ends.at(i) - start);
}

QStringView ChoiceList::keyAt(int i) const
{
    const QStringView text = textAt(i);
    // With no blank the whole text is the key, as for "---".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

int ChoiceList::indexOf(QStringView text) const
{
    for (int i = 0; i < size(); ++i) {
        if (textAt(i) == text)
            return i;
    }
    return -1;
}

int ChoiceList::lastWithKey(QStringView key) const
{
    // The search runs backward so that the last choice with the key wins.
    for (int i = size() - 1; i >= 0; --i) {
        if (keyAt(i) == key)
            return i;
    }
    return -1;
}

QStringList ChoiceList::toStringList() const
{
    QStringList texts;
    texts.reserve(size());
    for (int i = 0; i < size(); ++i)
        texts << at(i);
    return texts;
}

ChoiceList ChoiceList::joined(const ChoiceList &front, const ChoiceList &back)
{
    // Returning the other list as it is skips copying any characters.
    if (back.isEmpty())
        return front;
    if (front.isEmpty())
        return back;
    ChoiceList both = front;
    both.chars += back.chars;
    both.ends.reserve(front.size() + back.size());
    // back's ends count from the start of back.chars and are shifted by front's length. Front
    // "---" {3} joined with back "12 Rossi" {8} gives {3, 11}.
    const int shift = front.chars.size();
    for (int end : back.ends)
        both.ends.append(end + shift);
    return both;
}
