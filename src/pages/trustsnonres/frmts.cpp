/*
 * Describes the two trusts pages as constant tables and builds a window from each. The first sets
 * out amounts in three columns over two parts and ends with a memo; the second is a single memo.
 * Neither page definition has tick groups, and no box here is worked out from others, so a taxable
 * amount is entered like the rest. Each constructor hands its own definition to PageBase.
 */
#include "pages/trustsnonres/pages.h"

#include "pages/main/boxmakers.h"

namespace pages {

namespace {

// Boxes1 names these entries by position, counted from 1.
constexpr PartDef TrustParts[] = {
    {.caption = "Q 7.1 to 7.6", .tooltip = "Trust etc Page 1, Q 7.1 - 7.6"},
    {.caption = "Q 7.7 to 7.19", .tooltip = "Trust etc Page 1, Q 7.7 - 7.19"},
};

// The three columns each part sets its amounts out in.
constexpr LabelDef Heads1[] = {
    {.array = ctl::lblHead, .index = 0, .text = "Income receivable", .look = Look::Note},
    {.array = ctl::lblHead, .index = 1, .text = "Tax paid", .look = Look::Note},
    {.array = ctl::lblHead, .index = 2, .text = "Taxable amount", .look = Look::Note},
};
// The indexes go on from 3 because both sets of headings belong to the same lblHead array on one
// page; starting again at 0 would give two labels the same place in it.
constexpr LabelDef Heads2[] = {
    {.array = ctl::lblHead, .index = 3, .text = "Income receivable", .look = Look::Note},
    {.array = ctl::lblHead, .index = 4, .text = "Tax paid", .look = Look::Note},
    {.array = ctl::lblHead, .index = 5, .text = "Taxable amount", .look = Look::Note},
};

// Box 7.k is mtxAmount(k - 1) in column 7_k; the first box of a line carries the line's question,
// the others stand beside it.
using make::amount;

// The boxes come in threes that fill the columns under the headings: 7.1 starts a line with its
// question, and 7.2 and 7.3 stand beside it. 7.19 is a single amount, so it skips one column to
// land under "Tax paid", as its question says; without the skip it would stand under "Income
// receivable".
constexpr BoxDef Boxes1[] = {
    {.question = {.index = 0, .text = " Income from trusts and settlements", .look = Look::Heading}},
    {.question = {.index = 1, .text = "Income taxed at"}, .heads = Heads1},
    amount(0, "7_1", "7.1", 1,
           {.index = 2, .text = "basic rate or the 'rate applicable to trusts'", .tag = "basic rate"}),
    amount(1, "7_2", "7.2", 1).beside(),
    amount(2, "7_3", "7.3", 1).beside(),
    amount(3, "7_4", "7.4", 1, {.index = 3, .text = "the lower rate"}),
    amount(4, "7_5", "7.5", 1).beside(),
    amount(5, "7_6", "7.6", 1).beside(),

    {.part = 2,
     .question = {.index = 4, .text = " Income from the estates of deceased persons", .look = Look::Heading}},
    {.part = 2, .question = {.index = 5, .text = "Income bearing"}, .heads = Heads2},
    amount(6, "7_7", "7.7", 2, {.index = 6, .text = "basic rate tax", .tag = "Basic rate"}),
    amount(7, "7_8", "7.8", 2).beside(),
    amount(8, "7_9", "7.9", 2).beside(),
    amount(9, "7_10", "7.10", 2, {.index = 7, .text = "lower rate tax"}),
    amount(10, "7_11", "7.11", 2).beside(),
    amount(11, "7_12", "7.12", 2).beside(),
    amount(12, "7_13", "7.13", 2, {.index = 8, .text = "non-repayable lower rate tax"}),
    amount(13, "7_14", "7.14", 2).beside(),
    amount(14, "7_15", "7.15", 2).beside(),
    amount(15, "7_16", "7.16", 2, {.index = 9, .text = "non-repayable basic rate tax", .tag = "Basic rate"}),
    amount(16, "7_17", "7.17", 2).beside(),
    amount(17, "7_18", "7.18", 2).beside(),
    amount(18, "7_19", "7.19", 2,
           {.index = 10, .text = "Total foreign tax for which tax credit relief not claimed (in the Tax paid "
                                 "column)"})
        .skip(1),
    {.part = 2, .question = {.index = 11, .text = "Additional information"}},
    {.column = "ADD_INF", .kind = BoxKind::Memo, .part = 2},
};

constexpr PageDef Trusts1 = {
    .name = "frmTS1",
    .caption = "Trusts etc - Page 1",
    .table = "_TS1",
    .report = "ts1.rpt",
    .parts = TrustParts,
    .boxes = Boxes1,
};

// The one part of page 2 leaves the toolbar's tooltips as the page before set them.
constexpr PartDef TrustParts2[] = {
    {.caption = "Additional information",
     .tooltip = "Trust etc Page 2, Additional information",
     .back = Unchanged,
     .next = Unchanged},
};

// The column has the same name as the memo of page 1 but lies in this page's own table, so the two
// texts are separate.
constexpr BoxDef Boxes2[] = {
    {.question = {.index = 12, .text = "Additional information"}},
    {.column = "ADD_INF", .kind = BoxKind::Memo},
};

constexpr PageDef Trusts2 = {
    .name = "frmTS2",
    .caption = "Trusts etc - Page 2",
    .table = "_TS2",
    .report = "ts2.rpt",
    .parts = TrustParts2,
    .boxes = Boxes2,
};

} // namespace

frmTS1::frmTS1(QWidget* parent) : PageBase(Trusts1, parent) {}

frmTS2::frmTS2(QWidget* parent) : PageBase(Trusts2, parent) {}

} // namespace pages
