#include "pages/main/frmtr1.h"

namespace pages {

namespace {

// The one part is both the first and the last.
constexpr PartDef Parts[] = {{.caption = "Tax Details", .tooltip = "Page 1", .back = "Move to Previous"}};

// Left column: the references, the date of issue and the tax office; right column: the taxpayer's
// name and address as issued and the personal representative.
constexpr BoxDef Boxes[] = {
    {.index = 0,
     .column = "OFF_USE",
     .kind = BoxKind::Text,
     .question = {.index = 0, .text = "Official use"},
     .maxLength = 15},
    {.index = 1,
     .column = "TAX_REF",
     .kind = BoxKind::Text,
     .question = {.index = 1, .text = "Tax Reference"},
     .maxLength = 15},
    {.index = 2,
     .column = "EMP_REF",
     .kind = BoxKind::Text,
     .question = {.index = 2, .text = "Employer Reference", .tag = "Employer Reference"},
     .maxLength = 15},
    // The date of issue lies between 1 January 1900 and today.
    {.index = 0,
     .column = "ISS_DATE",
     .kind = BoxKind::Date,
     .question = {.index = 3, .text = "Date"},
     .upper = Today},
    {.question = {.index = 4, .text = "Tax Office address", .look = Look::Heading}},
    {.index = 3, .column = "ISS_BY", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 4, .column = "ISS_AD1", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 5, .column = "ISS_AD2", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 6, .column = "ISS_AD3", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 7, .column = "ISS_AD4", .kind = BoxKind::Text, .maxLength = 40},
    {.index = 8, .column = "ISS_AD5", .kind = BoxKind::Text, .maxLength = 10, .flow = Flow::Beside},
    {.index = 9,
     .column = "TELEPHONE",
     .kind = BoxKind::Text,
     .question = {.index = 5, .text = "Telephone"},
     .maxLength = 20},

    {.question = {.index = 6, .text = "Issue address", .look = Look::Heading}, .pane = Pane::Right},
    {.index = 10, .column = "NAME", .kind = BoxKind::Text, .maxLength = 30, .pane = Pane::Right},
    {.index = 11, .column = "AD1", .kind = BoxKind::Text, .maxLength = 40, .pane = Pane::Right},
    {.index = 12, .column = "AD2", .kind = BoxKind::Text, .maxLength = 40, .pane = Pane::Right},
    {.index = 13, .column = "AD3", .kind = BoxKind::Text, .maxLength = 40, .pane = Pane::Right},
    {.index = 14, .column = "AD4", .kind = BoxKind::Text, .maxLength = 40, .pane = Pane::Right},
    {.index = 15,
     .column = "AD5",
     .kind = BoxKind::Text,
     .maxLength = 10,
     .flow = Flow::Beside,
     .pane = Pane::Right},
    {.question = {.index = 7, .text = "For", .look = Look::Heading}, .pane = Pane::Right},
    {.index = 16, .column = "PERS_REP", .kind = BoxKind::Text, .maxLength = 40, .pane = Pane::Right},
    {.question = {.index = 8, .text = "Reference", .look = Look::Heading}, .pane = Pane::Right},
    {.index = 17, .column = "REP_REF", .kind = BoxKind::Text, .maxLength = 15, .pane = Pane::Right},
};

constexpr PageDef Page = {
    .name = "frmTR1",
    .caption = "Tax Return - Page 1",
    .table = "_TR1",
    .report = "tr1.rpt",
    .parts = Parts,
    .boxes = Boxes,
};

} // namespace

frmTR1::frmTR1(QWidget* parent) : PageBase(Page, parent) {}

// Page 1 takes its checksum and clears the busy state; it selects no part, so the toolbar keeps
// its tooltips until the tab reports a click.
void frmTR1::formActivate()
{
    takeChecksum();
}

} // namespace pages
