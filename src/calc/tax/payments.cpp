/*
 * Works out what is owed or overpaid, then the two payments on account, in that order, because the
 * second part needs the partnership share, the coding choice and the amount coded out. A full run
 * does both parts; a click on the tick box repeats only the second, on figures a run has left in
 * the sheet and working fields. Box names come from tables chosen by calculator, where an empty
 * name means that the sheet lacks that box.
 */
#include "calc/tax/payments.h"

#include "calc/rules/arithmetic.h"
#include "calc/tax/boxes.h"
#include "calc/tax/show.h"
#include "shell/core/checks.h"

namespace calc::tax {

namespace {

constexpr double FifthOfLiability = 0.2;

// Holds references to the caller's sheet, fields and coding choice, so whatever the two parts
// write lands there directly.
struct Payments
{
    Calculator calculator;
    Sheet& sheet;
    WorkingFields& fields;
    Shower show;
    CodingChoice& coding;
    const AccountBoxes& account;
    const PaymentBoxes& b;
    const kelbase::TaxYear& year;

    // On a sheet without a box for it the amount lives in the working fields; going through here
    // keeps reads and writes on the same place.
    std::int32_t& codedOut() { return b.codedOut.empty() ? fields.lCodedOut : sheet[b.codedOut]; }
    vb::Currency& second()
    {
        return b.secondPayment.empty() ? fields.cSecondPayment : sheet.money(b.secondPayment);
    }

    // Passes the amount itself to the record, since the Shower looks figures up by box name and
    // this one may have no box.
    void showSecond(Repaint repaint)
    {
        show.record().show("mskCalc", 40, second());
        if (repaint == Repaint::After)
            show.record().repaint();
    }
};

// Steps 1 to 8: the tax owed or overpaid for the year and the offer of coding out.
void owedOrOverpaid(Payments& p)
{
    Sheet& sheet = p.sheet;
    const AccountBoxes& a = p.account;
    const PaymentBoxes& b = p.b;
    p.show.calc(a.box17_1, 30);
    p.show.calc(a.box18_4, 31);
    sheet[b.owedSide] = plus(plus(sheet[a.totalDue], sheet[a.box17_1]), sheet[a.box18_4]);
    p.show.calc(b.owedSide, 32);
    p.show.calc(a.box18_5, 33);
    p.show.calc(a.paymentsMade, 34);
    sheet[b.paidSide] = plus(sheet[a.box18_5], sheet[a.paymentsMade]);
    p.show.calc(b.paidSide, 35);
    // At most one of the two is above 0: 1,200 owed against 1,500 paid gives 0 owed and 300
    // overpaid.
    sheet[b.taxOwed] = notBelow0(minus(sheet[b.owedSide], sheet[b.paidSide]));
    sheet[b.taxOverpaid] = notBelow0(minus(sheet[b.paidSide], sheet[b.owedSide]));
    p.show.tax(b.taxOwed, 14);
    p.show.tax(b.taxOverpaid, 15);
    p.show.tax(b.partnershipShare, 16);

    p.coding.offered = sheet[b.taxOwed] > 0 && sheet[b.taxOwed] < p.year.codingOutLimit;
    // Must come before the coded-out amount is set, or a stale tick would code out a tax that is
    // no longer on offer.
    if (!p.coding.offered)
        p.coding.ticked = false;
    p.codedOut() = p.coding.ticked ? sheet[b.taxOwed] : 0;
}

// Steps 9 to 14: the net payable on account and the two payments.
void onAccount(Payments& p)
{
    Sheet& sheet = p.sheet;
    const AccountBoxes& a = p.account;
    const PaymentBoxes& b = p.b;
    p.show.record().show("mskTax", 17, p.codedOut());
    p.show.record().repaint();
    std::int32_t net = plus(sheet[a.totalDue], sheet[b.partnershipShare]);
    net = minus(net, p.codedOut());
    if (!b.netBeforeGainsTax.empty())
        sheet[b.netBeforeGainsTax] = net;
    // Capital gains tax does not count towards the payments on account, so sheets that have it
    // take it off again here.
    if (!b.gainsTaxCopy.empty()) {
        sheet[b.gainsTaxCopy] = sheet[a.gainsTax];
        net = minus(net, sheet[b.gainsTaxCopy]);
    }
    sheet[b.netPayable] = notBelow0(net);
    p.show.tax(b.netPayable, 18);

    // A tick stops the payments however large the net payable is. Every line is zeroed so that
    // figures from an earlier working do not remain.
    if (sheet[b.netPayable] < p.year.paymentsThreshold || p.coding.ticked) {
        for (std::string_view box : {b.incomeTaxLine, b.class4Line, b.liability, b.fifth})
            sheet[box] = 0;
        sheet.money(b.firstPayment) = 0;
        p.second() = 0;
        p.show.calc(b.incomeTaxLine, 36, Repaint::Later);
        p.show.calc(b.class4Line, 37, Repaint::Later);
        p.show.calc(b.liability, 38, Repaint::Later);
        p.show.tax(b.fifth, 19, Repaint::Later);
        p.show.calc(b.firstPayment, 39, Repaint::Later);
        p.showSecond(Repaint::Later);
        return;
    }
    sheet[b.incomeTaxLine] = sheet[a.incomeTaxDue];
    p.show.calc(b.incomeTaxLine, 36);
    sheet[b.class4Line] = sheet[a.class4];
    p.show.calc(b.class4Line, 37);
    sheet[b.liability] = plus(plus(sheet[b.partnershipShare], sheet[b.incomeTaxLine]), sheet[b.class4Line]);
    p.show.calc(b.liability, 38);
    sheet[b.fifth] = atRate(sheet[b.liability], FifthOfLiability);
    p.show.tax(b.fifth, 19);

    // More than four fifths of the liability already paid at source: nothing on account.
    if (sheet[b.netPayable] < sheet[b.fifth]) {
        sheet.money(b.firstPayment) = 0;
        p.second() = 0;
    } else {
        // Halved as currency, not whole pounds, so 1,001 gives 500.50 twice. Taking the second as
        // the remainder makes the two add up to the net payable.
        const vb::Currency payable(sheet[b.netPayable]);
        sheet.money(b.firstPayment) = vb::Currency::fromRaw(payable.raw() / 2);
        p.second() = payable - sheet.money(b.firstPayment);
    }
    p.show.calc(b.firstPayment, 39);
    p.showSecond(Repaint::After);
}

} // namespace

void CalcPayments(RunState& state)
{
    // Stands in when the run carries no coding choice. It has to outlive the Payments below, which
    // keeps a reference to it.
    CodingChoice opened;
    Payments p{state.calculator,
               state.sheet,
               state.fields,
               Shower(state.sheet, state.record),
               state.coding ? *state.coding : opened,
               accountBoxes(state.calculator),
               paymentBoxes(state.calculator),
               state.year};
    owedOrOverpaid(p);
    onAccount(p);
}

void chkCode_Click(Calculator calculator, Sheet& sheet, WorkingFields& fields, RunRecord& record,
                   CodingChoice& coding, bool ticked, const kelbase::TaxYear& year)
{
    Payments p{calculator,
               sheet,
               fields,
               Shower(sheet, record),
               coding,
               accountBoxes(calculator),
               paymentBoxes(calculator),
               year};
    // The offer is the one left by the last run, as the part that sets it is not repeated here.
    coding.ticked = ticked && coding.offered;
    p.codedOut() = coding.ticked ? sheet[p.b.taxOwed] : 0;
    onAccount(p);
}

} // namespace calc::tax
