/*
 * Turns a column's value into what its box shows and back again, with one switch over the box's
 * kind for each direction. Neither function keeps state or touches the database, so stored rows
 * can be converted without a window.
 */
#include "pages/main/rowcodec.h"

#include "shell/checks.h"

#include <cstdlib>

namespace pages {

BoxValue shownValue(const BoxDef& box, const vb::Variant& column)
{
    BoxValue shown;
    switch (box.kind) {
    case BoxKind::Tick:
        // A Yes/No column is never Null in a row the engine wrote; one that is counts unticked.
        shown.tick = column.isNull() ? 0 : std::abs(int(column.toInteger()));
        break;
    case BoxKind::Date:
        shown.text = kelbase::vDateToText(column);
        break;
    case BoxKind::Amount:
    case BoxKind::Number:
    case BoxKind::Text:
    case BoxKind::Memo:
        shown.text = kelbase::vNullToText(column);
        break;
    case BoxKind::Label:
        break;
    }
    return shown;
}

vb::Variant storedValue(const BoxDef& box, const BoxValue& shown)
{
    switch (box.kind) {
    case BoxKind::Tick:
        // The sign is not restored: a stored -1 shows as 1 and goes back as 1.
        return vb::Variant(std::int16_t(shown.tick));
    case BoxKind::Date:
        return kelbase::vGetDateText(kelbase::TextBox(shown.text));
    case BoxKind::Amount:
    case BoxKind::Number:
    case BoxKind::Text:
    case BoxKind::Memo:
        // Such a text box borrows the date conversion, which gives Null for an empty box.
        if (box.emptyAsNull)
            return kelbase::vGetDateText(kelbase::TextBox(shown.text));
        return vb::Variant(shown.text);
    case BoxKind::Label:
        break;
    }
    return vb::Variant(vb::Null);
}

} // namespace pages
