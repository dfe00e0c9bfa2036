// The conversions between a page's boxes and the columns of its row, by kind of box:
//   tick    column -> box: the absolute value of the column as a whole number (a stored True shows
//           ticked); box -> column: the tick's 0 or 1.
//   amount, text, memo, number
//           column -> box: "" for Null, else the value as text, trimmed; box -> column: the text
//           unchanged, an empty box giving an empty text (Null for a box marked emptyAsNull).
//   date    column -> box: "__/__/____" for Null, else the date as "dd/mm/yyyy"; box -> column:
//           Null for an empty or unfilled box, else the trimmed text.
#pragma once

#include "pages/main/boxes.h"
#include "vb/variant.h"

#include <QString>

namespace pages {

// What a box shows, as the conversions see it: a tick's value or a box's text.
struct BoxValue
{
    int tick = 0;
    QString text{};
};

// The value to show in the box for the column's value.
BoxValue shownValue(const BoxDef& box, const vb::Variant& column);

// The value to store in the column for what the box shows.
vb::Variant storedValue(const BoxDef& box, const BoxValue& shown);

} // namespace pages
