/*
 * Describes the first employment page as constant tables and leaves the work to PageBase. Each
 * entry of Boxes is a heading, a caption or a box with the _EP1 column it is stored in, and a part
 * number ties it to one of the entries of Parts. Page gathers these tables with the table name,
 * the report, the wizard window and the box that names the copy, and the constructor hands it to
 * the base. A change to the page is therefore a change to a table here, with the column names kept
 * in step with _EP1.
 */
#include "pages/employment/frmep1.h"

#include "pages/main/boxmakers.h"

namespace pages {

namespace {

// Boxes refers to these parts by position, counted from 1: .part = 3 belongs to the third entry, Q
// 1.12 to 1.17. Moving an entry here without renumbering the boxes would put them under the wrong
// caption.
constexpr PartDef Parts[] = {
    {.caption = "Q 1.1 to 1. 5", .tooltip = "Employment Page 1, Q 1.1 to 1.5"},
    {.caption = "Q1 - 1.6 to 1.11", .tooltip = "Employment Page 1, Q 1.6 to 1.11"},
    {.caption = "Q 1.12 to 1.17", .tooltip = "Employment Page 1, Q 1.12 to 1.17"},
    {.caption = "Q 1.18 to 1.23", .tooltip = "Employment Page 1, Q 1.18 to 1.23"},
};

// A heading row in Boxes takes its labels as an array, so even a single caption is an array of
// one. These arrays have to stand before Boxes, which names them in .heads.
constexpr LabelDef BeforeTax[] = {{.array = ctl::lblSmall, .index = 0, .text = "Before Tax", .look = Look::Note}};
constexpr LabelDef TaxDeducted[] = {{.array = ctl::lblSmall, .index = 1, .text = "Tax Deducted", .look = Look::Note}};
// Four of the captions read Amount, but each has its own index in lblSmall, because the labels of
// a control array are told apart by index. Index 2 comes before boxes 1.12 to 1.14 and index 3
// before 1.15 to 1.17.
constexpr LabelDef Amount2[] = {{.array = ctl::lblSmall, .index = 2, .text = "Amount", .look = Look::Note}};
constexpr LabelDef Amount3[] = {{.array = ctl::lblSmall, .index = 3, .text = "Amount", .look = Look::Note}};
constexpr LabelDef Amount4[] = {{.array = ctl::lblSmall, .index = 4, .text = "Amount", .look = Look::Note}};
constexpr LabelDef Amount5[] = {{.array = ctl::lblSmall, .index = 5, .text = "Amount", .look = Look::Note}};

// The amount boxes: mtxAmount(index) holds box 1.(index + 8).
using make::amount;

// Each kind of box counts its own index from 0, so index 1 is the employer's name among the texts,
// the finishing date among the dates and box 1.7 among the ticks. Page.description finds the
// employer's name as mtxText index 1, so renumbering the text boxes means changing it there too.
// Entries without a column store nothing. The vehicle wizard writes to columns 1_16, 1_17 and 1_18
// by name, so those names must stay the same in both places.
constexpr BoxDef Boxes[] = {
    // Part 1: details of the employer.
    {.question = {.index = 0, .text = " Details of employer", .tag = "Employer", .look = Look::Heading}},
    {.index = 0, .column = "1_1", .kind = BoxKind::Text,
     .question = {.index = 1, .text = "Employer's PAYE reference", .tag = "PAYE"}, .number = "1.1",
     .maxLength = 40},
    {.index = 1, .column = "1_2", .kind = BoxKind::Text,
     .question = {.index = 2, .text = "Employer's name", .tag = "Employer"}, .number = "1.2", .maxLength = 40},
    {.index = 0, .column = "1_3", .kind = BoxKind::Date,
     .question = {.index = 3, .text = "Date employment started"}, .number = "1.3", .lower = YearStart,
     .upper = YearEnd},
    {.question = note(6, "(only if between 6 April 1996 and 5 April 1997)")},
    {.index = 1, .column = "1_4", .kind = BoxKind::Date, .question = {.index = 4, .text = "Date Finished"},
     .number = "1.4", .lower = YearStart, .upper = YearEnd},
    {.index = 2, .column = "1_5a", .kind = BoxKind::Text,
     .question = {.index = 5, .text = "Employer's address", .tag = "Employer"}, .number = "1.5", .maxLength = 40},
    {.index = 3, .column = "1_5b", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 4, .column = "1_5c", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 5, .column = "1_5d", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 6, .column = "1_5e", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 7, .column = "1_5f", .kind = BoxKind::Text, .maxLength = 10, .flow = Flow::Beside},
    {.index = 0, .column = "1_6", .kind = BoxKind::Tick,
     .question = {.index = 6, .text = "Tick box 1.6 if you were a director of the company", .tag = "director"},
     .number = "1.6"},
    {.index = 1, .column = "1_7", .kind = BoxKind::Tick,
     .question = {.index = 7, .text = "and tick box 1.7 if it was a close company", .tag = "close company"},
     .number = "1.7"},

    // Part 2: income from the employment.
    {.part = 2,
     .question = {.index = 8, .text = " Income from employment", .tag = "Employment", .look = Look::Heading}},
    {.part = 2, .question = {.index = 9, .text = "Money", .tag = "Money", .look = Look::Heading}},
    {.part = 2, .heads = BeforeTax},
    amount(0, "1_8", "1.8", 2, {.index = 10, .text = "payments from P60 (or P45 or pay slips)", .tag = "P60"}),
    {.part = 2, .question = {.index = 11, .text = "payments not on P60 etc", .tag = "P60"}},
    amount(1, "1_9", "1.9", 2, {.index = 12, .text = "- tips"}),
    amount(2, "1_10", "1.10", 2,
           {.index = 13,
            .text = "- other payments (excluding expenses shown below and lump sums and compensation payments "
                    "or benefits shown overleaf)",
            .tag = "Payments"}),
    {.part = 2, .heads = TaxDeducted},
    amount(3, "1_11", "1.11", 2, {.index = 14, .text = "tax deducted from payments in boxes 1.8 to 1.10"}),

    // Part 3: benefits and expenses.
    {.part = 3, .question = {.index = 15, .text = "Benefits and expenses", .tag = "Benefits", .look = Look::Heading}},
    {.part = 3, .heads = Amount2},
    amount(4, "1_12", "1.12", 3, {.index = 16, .text = "assets transferred/ payments made for you", .tag = "assets"}),
    amount(5, "1_13", "1.13", 3, {.index = 17, .text = "vouchers/credit cards"}),
    amount(6, "1_14", "1.14", 3, {.index = 18, .text = "living accommodation"}),
    {.part = 3, .heads = Amount3},
    amount(7, "1_15", "1.15", 3, {.index = 19, .text = "mileage allowance", .tag = "mileage allowance"}),
    amount(8, "1_16", "1.16", 3, {.index = 20, .text = "company cars", .tag = "company cars"}),
    amount(9, "1_17", "1.17", 3, {.index = 21, .text = "fuel for company cars", .tag = "company cars"}),

    // Part 4: the rest of the benefits and expenses.
    {.part = 4, .heads = Amount4},
    amount(10, "1_18", "1.18", 4, {.index = 22, .text = "vans", .tag = "vans"}),
    amount(11, "1_19", "1.19", 4, {.index = 23, .text = "interest free and low interest loans", .tag = "loans"}),
    amount(12, "1_20", "1.20", 4, {.index = 24, .text = "mobile telephones", .tag = "mobile telephones"}),
    {.part = 4, .heads = Amount5},
    amount(13, "1_21", "1.21", 4, {.index = 25, .text = "private medical or dental insurance", .tag = "insurance"}),
    amount(14, "1_22", "1.22", 4, {.index = 26, .text = "other benefits"}),
    amount(15, "1_23", "1.23", 4,
           {.index = 27, .text = "expenses payments received and balancing charges", .tag = "expenses"}),
};

// The employer's name names both sections of the copy (page 0).
constexpr PageDef Page = {
    .name = "frmEP1",
    .caption = "Employment - Page 1",
    .table = "_EP1",
    .rows = Rows::PerCopy,
    .report = "ep1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .description = {.form = "EP", .control = ctl::mtxText, .index = 1, .page = 0},
    .wizardWindow = "frmEmployment",
};

} // namespace

// Page has static storage and so outlives each window built from it. The class overrides nothing
// of PageBase, so what is special to this page comes from the tables above.
frmEP1::frmEP1(QWidget* parent) : PageBase(Page, parent) {}

} // namespace pages
