// The checks that every typed amount, number and date goes through when its box loses the focus,
// the converters between boxes and columns, and small rules of the 1996-97 return shared by the
// pages, wizards and calculators. Flags are True (-1) or False (0). Each check sets gsMsgTitle and
// shows its messages through the shared message-box variables.
#pragma once

#include "shell/box.h"
#include "shell/core/checks.h"
#include "vb/currency.h"
#include "vb/date.h"
#include "vb/variant.h"

#include <QString>
#include <cstdint>

namespace kelbase {

// An amount: an empty box becomes "0" and passes; any other text that is not a number is refused
// ("Data entered is not a valid amount.") and kept as typed; more than 10 characters or more
// than 2147483647 is refused ("Data entered too long."), a figure too long to read as a number
// (digits pasted by the thousand) included; a negative amount asks "Value is less than zero. Is
// this correct ?". An amount in brackets, "(300)", is negative: on Yes the box holds
// "-300". Title "Check Currency". Traps its errors ("Kelodge:iCheckMoney"). The question is for a
// figure the user typed: with askNegative false (a figure the program filled in) a negative amount
// passes without it.
std::int16_t iCheckMoney(Box& box, bool askNegative = true);

// What the amount check makes of a text before it asks anything: empty (it becomes "0"), no
// figure, too long (or too large), a negative figure (it asks) or a figure that stands.
enum class AmountText { Empty, NoFigure, TooLong, Negative, Figure };
AmountText amountText(const QString& text);
// Whether iCheckMoney lets the text stand without refusing it: empty, or a figure of either sign
// that is neither too long nor too large.
bool isAmountText(const QString& text);

// A whole number up to `limit` (0: no limit): a text that is not a number becomes "0" and passes;
// more than 9 characters (a figure too long to read as a number included), above the limit or the
// whole-number range ("1e10": "Number too large.") and below 0 are refused with a beep. Title
// "Check Number".
std::int16_t iCheckNumber(Box& box, std::int32_t limit);

// A date between the bounds (texts; one that is not a date becomes "1 jan 1900" or "5 apr 1997" in
// the caller's variable). An empty box passes; a two-digit year typed into the four-digit mask is a
// year of the 1900s; an invalid date is refused and empties the box; a date outside the bounds asks.
// On success the box shows the date as "dd/mm/yyyy". Title "Check Date". Traps its errors
// ("Kelodge:iCheckDate"), skipping 91 and 3265.
std::int16_t iCheckDate(Box& box, QString& lower, QString& upper);
std::int16_t iCheckDate(Box& box, const QString& lower, const QString& upper);

// A date cell of a grid ("dd/mm/yy"): years after 1999 count as 19xx; on or after 6 April 1997, or
// before 1900, asks. The text is not changed. Title "Check Date".
std::int16_t iCheckShortDate(const QString& text);

// Null for an empty date box, else its trimmed text: how a date box is stored into a column.
vb::Variant vGetDateText(const Box& box);
// "__/__/____" for Null, else the date as "dd/mm/yyyy": how a date column is loaded into a box.
QString vDateToText(const vb::Variant& value);
// A box's text through the stored-amount reader cNullToMoney (shell/core/checks.h).
vb::Currency cNullToMoney(const Box& box);
// A text of more than 15 characters or that is not a number becomes "0" (in the caller's
// variable); the result is the text as Currency.
vb::Currency cTextToMoney(QString& text);
vb::Currency cTextToMoney(const QString& text);

// Keeps a net/tax/gross triple of amount boxes in step (whole numbers, halves to even):
// 1 tax = net x the return year's tax at source on the net (0.25), gross = net + tax;
// 2 gross = net + tax; 3 gross = net + tax when it differs; 4 third = first - second; 5 third = first - second when first differs from third + second.
// Modes 3 and 5 answer whether they changed the third box, others True; an unknown mode False.
std::int16_t iCalcTaxCredit(Box& first, Box& second, Box& third, std::int16_t mode);

// The same checks on any control with text() and setText().
template <BoxControl C> std::int16_t iCheckMoney(C& control, bool askNegative = true)
{
    BoxOf<C> box(control);
    return iCheckMoney(box, askNegative);
}
template <BoxControl C> std::int16_t iCheckNumber(C& control, std::int32_t limit)
{
    BoxOf<C> box(control);
    return iCheckNumber(box, limit);
}
template <BoxControl C, class L, class U> std::int16_t iCheckDate(C& control, L&& lower, U&& upper)
{
    BoxOf<C> box(control);
    return iCheckDate(box, std::forward<L>(lower), std::forward<U>(upper));
}
template <BoxControl C> vb::Variant vGetDateText(C& control)
{
    return vGetDateText(BoxOf<C>(control));
}
template <BoxControl C> vb::Currency cNullToMoney(C& control)
{
    return cNullToMoney(BoxOf<C>(control));
}
template <BoxControl A, BoxControl B, BoxControl T>
std::int16_t iCalcTaxCredit(A& first, B& second, T& third, std::int16_t mode)
{
    BoxOf<A> a(first);
    BoxOf<B> b(second);
    BoxOf<T> c(third);
    return iCalcTaxCredit(a, b, c, mode);
}

} // namespace kelbase
