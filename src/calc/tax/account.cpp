/*
 * Works out the total due for the year, from the income tax due down to the balance after tax
 * already paid. Each subtotal is written to its box and shown before the next one uses it. The
 * sheets differ in the names that accountBoxes supplies and in the Class 4 adjustment. Page 7 is
 * read part way through, before its first figure is needed.
 */
#include "calc/tax/account.h"

#include "calc/rules/arithmetic.h"
#include "calc/tax/boxes.h"
#include "calc/tax/show.h"
#include "vb/error.h"

namespace calc::tax {

namespace {

// Page 7's amounts, each rounded to whole pounds as it is read; nothing there counts as 0. One
// beyond the sheet's range is named.
void readPage7(const AccountBoxes& b, Sheet& sheet, PageSource& pages)
{
    struct Page7Box
    {
        std::string_view box;
        std::string_view column;
        const char* name;
    };
    const Page7Box Page7[] = {
        {b.box18_1, "18_1", "Box 18.1"}, {b.box18_2, "18_2", "Box 18.2"}, {b.box17_1, "17_1", "Box 17.1"},
        {b.box18_4, "18_4", "Box 18.4"}, {b.box18_5, "18_5", "Box 18.5"},
        {b.paymentsMade, "ACCOUNT", "The amount of payments already made on account"},
    };
    // Cleared first, so a person without a page 7 row gets zeros and nothing is left from an
    // earlier run on the same sheet.
    for (const Page7Box& p : Page7)
        sheet[p.box] = 0;
    if (const PageRow* page7 = pages.first("_TR7"))
        for (const Page7Box& p : Page7) {
            try {
                sheet[p.box] = whole(page7->amount(p.column));
            } catch (const vb::Error& error) {
                if (error.number() != vb::err::Overflow)
                    throw;
                // Keeps the overflow number but says which box was at fault; runSequence then
                // carries this text on in its StepError.
                throw vb::Error(vb::err::Overflow, QString::fromLatin1(p.name) +
                                                       QStringLiteral(" on page 7 is too large to calculate."));
            }
        }
}

void paidAtSource(const AccountBoxes& b, Sheet& sheet, Shower& show)
{
    sheet[b.paidTotal] = 0;
    // The nine lines go to elements 19 to 27, the running total to 28, and box 18.2 follows at 29.
    int index = 19;
    for (std::string_view line : b.paidAtSource) {
        show.calc(line, index++, Repaint::Later);
        // The total builds up in its own box and is shown after each line: lines of 100 and 250
        // show 100, then 350.
        sheet[b.paidTotal] = plus(sheet[b.paidTotal], sheet[line]);
        show.calc(b.paidTotal, 28);
    }
    if (!b.paidCopy.empty())
        sheet[b.paidCopy] = sheet[b.paidTotal];
}

} // namespace

void CalcTaxAccount(RunState& state)
{
    const AccountBoxes& b = accountBoxes(state.calculator);
    Sheet& sheet = state.sheet;
    Shower show(sheet, state.record);

    // The basic rate tax kept from covenant and Gift Aid payments is recovered.
    sheet[b.recoverable] = atRate(sheet[b.covenants], kelbase::rateOf(state.year.basicPercent));
    show.show(b.recoverableControl, b.recoverable, b.recoverableIndex);
    // The lump-sum sheets leave the full partnership's share of Class 4 out of their Class 4 line.
    if (state.calculator == Calculator::Both || state.calculator == Calculator::Lump)
        sheet[b.class4] = minus(sheet[b.class4], state.fields.lPFClass4Share);
    show.calc(b.class4, 17);
    // With 5000 income tax due, 24 recoverable and 300 Class 4 this is 5324; a box 18.1 of 76 then
    // makes the second subtotal 5400.
    sheet[b.firstSubtotal] = plus(plus(sheet[b.incomeTaxDue], sheet[b.recoverable]), sheet[b.class4]);
    show.tax(b.firstSubtotal, 10);

    readPage7(b, sheet, state.pages);
    show.calc(b.box18_1, 18);
    sheet[b.secondSubtotal] = plus(sheet[b.firstSubtotal], sheet[b.box18_1]);
    show.tax(b.secondSubtotal, 11);

    paidAtSource(b, sheet, show);
    show.calc(b.box18_2, 29);
    sheet[b.paidPlus18_2] = plus(sheet[b.paidTotal], sheet[b.box18_2]);
    show.tax(b.paidPlus18_2, 12);

    // Negative when more was paid than is owed. From 5400, with 4800 paid at source and 100 in box
    // 18.2, it is 500.
    const std::int32_t balance = minus(sheet[b.secondSubtotal], sheet[b.paidPlus18_2]);
    if (!b.beforeGainsTax.empty())
        sheet[b.beforeGainsTax] = balance;
    // Gains tax joins after the payments have come off: a balance of 500 with 200 of gains tax
    // gives 700.
    sheet[b.totalDue] = b.gainsTax.empty() ? balance : plus(balance, sheet[b.gainsTax]);
    show.tax(b.totalDue, 13);
}

} // namespace calc::tax
