// The amount boxes of a window that is not a page (a wizard's boxes, a calculator's): each is
// checked by iCheckMoney when the user leaves it, as the pages' amount boxes are, and checked again
// before the window stores what the boxes hold, so that no text the check refuses is ever stored,
// however the store was started (a button's access key leaves no box).
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <span>

class QWidget;

namespace forms {
class MaskedEdit;
}

namespace kelbase {

class AmountEntry
{
public:
    // Leaving a box. False when the check refused what it holds: the focus is back in the box.
    // A text the check let stand in the box is not questioned again.
    bool left(forms::MaskedEdit& box);
    // Before a store: every box the user typed into holds what the check lets stand, the box still
    // being typed in checked as if it were left. False, with the focus in the first box that does
    // not: its message has been shown (a box refused by the action that led here is not refused
    // twice).
    bool stand(std::span<forms::MaskedEdit* const> boxes);

private:
    bool check(forms::MaskedEdit& box);

    QHash<const QWidget*, QString> m_passed; // the text each box last passed the check with
    QPointer<QWidget> m_refused;             // the box refused by the user's action now running
};

} // namespace kelbase
