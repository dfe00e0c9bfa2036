// Combo box with entries of a text and a code.
#pragma once

#include "forms/control.h"

#include <QComboBox>

namespace forms {

// Combo box (cbo): each entry has the text it shows and a code. Text is the shown text; Code the
// code of the chosen entry (empty when none is chosen). Change runs when the chosen entry or the
// typed text changes, by the user or from code.
class ComboBox : public Kit<QComboBox>
{
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void addItem(const QString& text, const QString& code = QString());
    void clear();
    int listCount() const { return count(); }
    QString itemText(int index) const { return QComboBox::itemText(index); }
    QString itemCode(int index) const;

    // ListIndex: the chosen entry, -1 for none. An index outside the list raises error 380.
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString text() const { return currentText(); }
    // Sets the text; in a list that cannot be typed into, chooses the entry with that text or, with
    // none, raises error 380.
    void setText(const QString& text);
    QString code() const;

    std::function<void()> change;

private:
    bool m_filling = false;
};

} // namespace forms
