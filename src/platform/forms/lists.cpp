/*
 * Keeps each entry's code as the item data of a QComboBox and turns Qt's signals into callbacks.
 * While entries are added or cleared, m_filling holds back the change callback.
 */
#include "forms/lists.h"

#include "vb/error.h"

#include <QLineEdit>

namespace forms {

ComboBox::ComboBox(QWidget* parent) : Kit<QComboBox>(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    const auto changed = [this] {
        if (!m_filling && change)
            change();
    };
    connect(this, &QComboBox::currentIndexChanged, this, changed);
    connect(this, &QComboBox::editTextChanged, this, changed);
    connect(this, &QComboBox::activated, this, [this] {
        if (onClick)
            onClick();
    });
}

void ComboBox::addItem(const QString& text, const QString& code)
{
    m_filling = true;
    QComboBox::addItem(text, code);
    // Qt chooses the first entry put into an empty list that cannot be typed into; this undoes it
    // while m_filling still silences the signal.
    if (count() == 1 && !isEditable())
        setCurrentIndex(-1);
    m_filling = false;
}

void ComboBox::clear()
{
    m_filling = true;
    QComboBox::clear();
    m_filling = false;
}

QString ComboBox::itemCode(int index) const
{
    return itemData(index).toString();
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        vb::raise(vb::err::InvalidPropertyValue);
    setCurrentIndex(index);
}

void ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // The match is exact and case-sensitive; among duplicates the first is chosen.
    const int found = findText(text);
    if (found < 0)
        vb::raise(vb::err::InvalidPropertyValue);
    setCurrentIndex(found);
}

QString ComboBox::code() const
{
    const int index = currentIndex();
    // Typing can leave the index on the old entry, so its code counts only while the text still
    // matches.
    if (index < 0 || (isEditable() && currentText() != QComboBox::itemText(index)))
        return QString();
    return itemCode(index);
}

} // namespace forms
