// The amount box lines of the page tables, made the same way on every page. make::amount, called
// with a box's place, makes a plain typed amount line; the place is always given in the same order:
// the element of the control array, the column, the box number, the part and the question label.
// The calls after it name what differs:
//
//     make::amount(9, "3_13", "3.13", 2, {.index = 14, .text = "Net profit"}).recalc().derived()
//
// is mtxAmount(9) in column 3_13, box 3.13 on the second part, greyed for the page to work out and
// marked to run the page's recalculation when left. A page whose amount boxes share a setting says
// so once, and makes its boxes from that:
//
//     constexpr make::Box amount = make::amount.recalc(); // every box works the page out when left
//     ...
//     amount(B3_58, "3_58", "3.58", 1, {.index = 1, .text = "Motor cars"}),
#pragma once

#include "pages/main/boxes.h"

namespace pages::make {

class Box
{
    // Defined before the members that call it: otherwise clang has not instantiated it yet when it
    // works out the constant page tables.
    template <typename Field, typename Value>
    constexpr Box with(Field BoxDef::*field, Value value) const
    {
        Box changed = *this;
        changed.m_def.*field = value;
        return changed;
    }

public:
    constexpr explicit Box(const BoxDef& def) : m_def(def) {}
    constexpr operator BoxDef() const { return m_def; }

    // The line of the box at this place, with everything else as this one has it.
    constexpr Box operator()(int index, const char* column, const char* number, int part = 1,
                             LabelDef question = {}) const
    {
        Box placed = *this;
        placed.m_def.index = index;
        placed.m_def.column = column;
        placed.m_def.number = number;
        placed.m_def.part = part;
        placed.m_def.question = question;
        return placed;
    }

    // Leaving the box runs the page's recalculation.
    constexpr Box recalc() const { return with(&BoxDef::recalc, Recalc::OnLeave); }
    // A box the page works out: greyed, not typed.
    constexpr Box derived() const { return with(&BoxDef::enabled, false); }
    // The line stands on the same line as the one before it, to its right.
    constexpr Box beside() const { return with(&BoxDef::flow, Flow::Beside); }
    // Box columns left empty before the box.
    constexpr Box skip(int columns) const { return with(&BoxDef::skip, columns); }
    // The most characters the user may type.
    constexpr Box maxLength(int characters) const { return with(&BoxDef::maxLength, characters); }
    // The display format while the box has no focus ("": none).
    constexpr Box format(const char* shown) const { return with(&BoxDef::format, shown); }
    // An empty box is stored as Null.
    constexpr Box emptyAsNull(bool null = true) const { return with(&BoxDef::emptyAsNull, null); }
    // The box is an element of this control array, not of the kind's own.
    constexpr Box control(Name array) const { return with(&BoxDef::control, array); }

private:
    BoxDef m_def;
};

// A typed amount box, the kind's own control array, format and length, with no recalculation.
inline constexpr Box amount{BoxDef{.kind = BoxKind::Amount}};

} // namespace pages::make
