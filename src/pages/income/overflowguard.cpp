/*
 * Copies the text of each amount box before the page's recalculation runs, so that an overflow
 * part way through cannot leave some boxes with new sums and others with old ones.
 */
#include "pages/income/overflowguard.h"

#include "pages/main/boxcontrols.h"

#include "forms/msgbox.h"
#include "shell/kelbase.h"
#include "vb/error.h"

#include <utility>
#include <vector>

namespace pages {

namespace {

// The amount boxes of the page with their texts as they stand.
std::vector<std::pair<QWidget*, QString>> amountTexts(const PageBase& page)
{
    std::vector<std::pair<QWidget*, QString>> texts;
    for (const BoxDef& def : page.boxes()) {
        if (def.kind != BoxKind::Amount)
            continue;
        // A box definition without a control on the page is skipped, so the copy holds no null
        // widgets.
        if (QWidget* box = page.control(def.array(), def.index))
            texts.emplace_back(box, textOf(box));
    }
    return texts;
}

} // namespace

bool refuseOverflow(const PageBase& page, const BoxDef& box, const std::function<void()>& work)
{
    const auto before = amountTexts(page);
    try {
        work();
        return true;
    } catch (const vb::Error& e) {
        // The bare throw passes other errors on unchanged; an overflow alone reaches the restoring
        // below.
        if (e.number() != vb::err::Overflow)
            throw;
    }
    for (const auto& [widget, text] : before)
        setTextOf(widget, text);
    kelbase::gsMsgTitle = QStringLiteral("Check Currency");
    kelbase::gsMsgText = QStringLiteral("Data entered too long.");
    kelbase::giMsgStyle = forms::mb::Critical;
    kelbase::ShowMessage();
    if (QWidget* left = page.control(box.array(), box.index))
        left->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace pages
