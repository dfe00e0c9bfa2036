// The boxes of the tax account and the payments on account on each sheet. The lines mean the same
// on all four sheets; only their names differ, and a sheet without a line has an empty name.
#pragma once

#include "calc/rules/sheet.h"

#include <array>
#include <string_view>

namespace calc::tax {

struct AccountBoxes
{
    std::string_view covenants;    // the covenants and Gift Aid deduction
    std::string_view incomeTaxDue; // income tax due after allowances and reliefs
    std::string_view recoverable;  // the basic rate (24%) recoverable on the covenants
    int recoverableIndex;          // its element of the control array below
    std::string_view recoverableControl;
    std::string_view class4;
    std::string_view firstSubtotal;
    std::string_view box18_1;
    std::string_view secondSubtotal;
    std::array<std::string_view, 9> paidAtSource;
    std::string_view paidTotal;
    std::string_view paidCopy; // a copy of the total paid at source
    std::string_view box18_2;
    std::string_view paidPlus18_2;
    std::string_view gainsTax;       // capital gains tax due
    std::string_view beforeGainsTax; // the balance before the capital gains tax
    std::string_view totalDue;
    std::string_view box18_4;
    std::string_view box17_1;
    std::string_view box18_5;
    std::string_view paymentsMade;
};

struct PaymentBoxes
{
    std::string_view owedSide;
    std::string_view paidSide;
    std::string_view taxOwed;
    std::string_view taxOverpaid;
    std::string_view partnershipShare;
    std::string_view codedOut; // empty on the lump-sum sheet, which keeps it as a working field
    std::string_view gainsTaxCopy;
    std::string_view netBeforeGainsTax;
    std::string_view netPayable;
    std::string_view incomeTaxLine;
    std::string_view class4Line;
    std::string_view liability;
    std::string_view fifth;
    std::string_view firstPayment;
    std::string_view secondPayment; // empty on the standard sheet, which keeps it as a working field
};

const AccountBoxes& accountBoxes(Calculator calculator);
const PaymentBoxes& paymentBoxes(Calculator calculator);

} // namespace calc::tax
