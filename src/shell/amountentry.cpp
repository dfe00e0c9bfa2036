#include "shell/amountentry.h"

#include "forms/maskededit.h"
#include "shell/checks.h"

#include <QTimer>

namespace kelbase {

bool AmountEntry::check(forms::MaskedEdit& box)
{
    const auto passed = m_passed.constFind(&box);
    if (passed != m_passed.cend() && *passed == box.text())
        return true;
    if (!iCheckMoney(box))
        return false;
    m_passed.insert(&box, box.text());
    return true;
}

bool AmountEntry::left(forms::MaskedEdit& box)
{
    if (check(box))
        return true;
    // The refusal answers the action that left the box (a click that goes on to a button or a
    // row), and no later one.
    m_refused = &box;
    QTimer::singleShot(0, &box, [this] { m_refused = nullptr; });
    box.setFocus(Qt::OtherFocusReason);
    return false;
}

bool AmountEntry::stand(std::span<forms::MaskedEdit* const> boxes)
{
    for (forms::MaskedEdit* box : boxes) {
        if (!box)
            continue;
        const bool refusedNow = m_refused == box;
        if (refusedNow || (box->typed() && !check(*box))) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

} // namespace kelbase
