// Full partnership page 4: additional information, one text that fills the page's only part.
#include "pages/partnership/pages.h"

namespace pages {

namespace {

// The page's one part leaves the toolbar's tooltips as the page before set them.
constexpr PartDef Parts[] = {
    {.caption = "Additional Information", .tooltip = "Partnership Page 4, Additional Information",
     .back = Unchanged, .next = Unchanged},
};

constexpr BoxDef Boxes[] = {
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo},
};

constexpr PageDef Page = {
    .name = "frmPF4",
    .caption = "Partnership Full - Page 4",
    .table = "_PF4",
    .rows = Rows::PerCopy,
    .report = "pf4.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (full) - Page 4",
};

} // namespace

// The text box is as tall as the page's part lets it be.
frmPF4::frmPF4(QWidget* parent) : PageBase(Page, parent)
{
    if (QWidget* box = control(Name("txtAdd_Inf")))
        box->setFixedHeight(213);
}

} // namespace pages
