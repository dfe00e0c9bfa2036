/*
 * Supplies the foreign wizard's two grids, its finish settings and the address panel on the
 * property tab; WizardBase is driven by the tables below. The address boxes hold one property at a
 * time: GetProperty fills them from _FR4, and leavingCopy or transfer hands them on to be written
 * back. Which property that is comes from the shared kelbase::giCurrentCopy, so a copy has to be
 * written before that number changes and read after it has. Typed items reach the foreign pages
 * through the WIZ_ tables, not directly from the grids.
 */
#include "pages/foreign/property/frmforeign.h"

#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/twips.h"
#include "jet/recordset.h"
#include "pages/wizard/copyscroller.h"
#include "shell/busy.h"
#include "shell/core/checks.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace foreign {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

// The countries offered in the savings grid; any other name is taken as typed.
constexpr const char* Countries[] = {"France",         "Spain",   "Italy",   "Germany", "Australia",
                                     "Austria",        "Bangladesh", "Belgium", "Canada", "China",
                                     "Czech Republic", "Denmark", "Eygpt",   "Greece",  "Hungary",
                                     "India",          "Irish Republic", "Japan", "Luxembourg"};

// The field names are columns of WIZ_FRGN that the transfer reads by the same names, so a change
// here must be matched there. The start of ITEM decides the rows an item lands in: "6_1" goes to
// page 1, "6_3A" and "6_3B" to page 2. COUNTRY accepts 255 characters, but the transfer carries
// only the first 20. AMT_CHARGE may stay blank, in which case the page's own rule works out the
// amount chargeable.
constexpr ColumnDef SavingsColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1350,
     .limit = 10,
     .help = "Enter a date for the transaction (if applicable). Enter as dd/mm/yyyy.",
     .check = CellCheck::DateMask},
    {.caption = "Type",
     .field = "ITEM",
     .width = 1800,
     .limit = 255,
     .help = "Choose the type of transaction. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Country",
     .field = "COUNTRY",
     .width = 1300,
     .limit = 255,
     .help = "Enter a country name.",
     .check = CellCheck::NotBlank,
     .suggestions = Countries},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 1500,
     .limit = 40,
     .help = "Enter a description of the transaction."},
    {.caption = "Unremittable",
     .field = "UNREMIT",
     .width = 1250,
     .help = "Choose Yes if unremittable.  Use Alt-Down or click on the arrow pick Yes or No.",
     .values = wizard::YesNoItems},
    {.caption = "Before Tax",
     .field = "AMT_PRETAX",
     .format = "Currency",
     .width = 1100,
     .help = "Enter the amount of income before tax.",
     .check = CellCheck::Figure},
    {.caption = "UK Tax", .field = "UKTAX", .format = "Currency", .width = 1000, .help = "Enter the amount of UK tax paid.",
     .check = CellCheck::Figure},
    {.caption = "Foreign Tax",
     .field = "FORTAX",
     .format = "Currency",
     .width = 1150,
     .help = "Enter the amount of foreign tax paid.",
     .check = CellCheck::Figure},
    {.caption = "Chargeable",
     .field = "AMT_CHARGE",
     .format = "Currency",
     .width = 1150,
     .help = "Enter the amount chareable to tax.",
     .check = CellCheck::Figure},
    {.caption = "Relief",
     .field = "RELIEF",
     .width = 700,
     .help = "Choose Yes if relief is to be claimed.  Use Alt-Down or click on the arrow pick Yes or No.",
     .values = wizard::YesNoItems},
};

// PutPropertyPage adds up AMOUNT for each of the codes 6_11 to 6_17, so 300 and 450 under one code
// put 750 in that box. A code without items leaves its box as it was.
constexpr ColumnDef PropertyColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1350,
     .limit = 10,
     .help = "Enter a date for the income/expense transaction (if applicable). Enter as dd/mm/yyyy.",
     .check = CellCheck::DateMask},
    {.caption = "Type",
     .field = "ITEM",
     .width = 2600,
     .limit = 255,
     .help = "Choose the type of transaction. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 3000,
     .limit = 40,
     .help = "Enter a description of the transaction."},
    {.caption = "Amount",
     .field = "AMOUNT",
     .format = "Currency",
     .width = 1400,
     .help = "Enter the amount.",
     .check = CellCheck::FigureNotBlank},
};

// The order matters: the code below addresses the property tab as number 2, counting from 1.
// Savings items belong to the person as a whole and are transferred without regard to a copy,
// hence allCopies; property items are summed for one copy.
constexpr wizard::TabDef Tabs[] = {
    {.caption = "Savings, etc",
     .group = "FGN1",
     .grid = "dbgForeign",
     .help = "Enter details of foreign income from savings, pensions and social security benefits.",
     .columns = SavingsColumns,
     .tip = "Savings, etc",
     .showsCopy = false,
     .table = "WIZ_FRGN",
     .data = "datForeign",
     .allCopies = true},
    {.caption = "Foreign Properties",
     .group = "FGN4",
     .grid = "dbgProp",
     .help = "Enter details of foreign properties, and associated income and expenses.",
     .columns = PropertyColumns,
     .tip = "Foreign income",
     .allowDelete = false,
     .table = "WIZ_FPROP",
     .data = "datForProp"},
};

// The savings text repeats the definition's copyCaption; tabEntered swaps the two as the user
// changes tab.
const QString SavingsCaption = QStringLiteral("Foreign Wizard - Savings, etc.");
const QString PropertyCaption = QStringLiteral("Foreign Wizard - Property");

// The totals of pages 1 and 2 and page 4's worked-out boxes are the pages' own.
// A country row's cell by the page, the row and the column's heading ("page 1 row 3 UK tax").
QString rowCell(int page, const QString& column)
{
    static const struct
    {
        const char* prefix;
        const char* suffix;
        const char* heading;
    } cells[] = {{"CO", "_UNREM", "unremittable"}, {"AC", "_RELIEF", "tax credit relief"},
                 {"CO", "", "country"},           {"ABT", "", "amount before tax"},
                 {"UKT", "", "UK tax"},           {"FT", "", "foreign tax"},
                 {"AC", "", "amount chargeable"}};
    // An entry fits only when prefix and suffix match and what lies between them is a number.
    // CO12_UNREM leaves "12" under the first entry; under the plain CO entry it would leave
    // "12_UNREM", which toInt rejects, so it can't be mistaken for a country cell.
    for (const auto& cell : cells) {
        const QString prefix = QString::fromLatin1(cell.prefix);
        const QString suffix = QString::fromLatin1(cell.suffix);
        if (!column.startsWith(prefix, Qt::CaseInsensitive) || !column.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        bool number = false;
        const int row = column.mid(prefix.size(), column.size() - prefix.size() - suffix.size()).toInt(&number);
        if (number)
            return QStringLiteral("page %1 row %2 %3").arg(page).arg(row).arg(QString::fromLatin1(cell.heading));
    }
    // A column that is no row cell is named as a box: "6_1" becomes "6.1".
    return QString(column).replace(QLatin1Char('_'), QLatin1Char('.'));
}
// The boxName entry is a function of the column alone, so each page needs its own to fix the page
// number.
QString page1Cell(const QString& column)
{
    return rowCell(1, column);
}
QString page2Cell(const QString& column)
{
    return rowCell(2, column);
}
// The address lines the Properties tab shows from page 4 and writes back as the user left them there:
// the wizard's own entries.
constexpr const char* Page4Address[] = {"AD1", "AD2", "AD3", "AD4", "AD5", "AD6"};
// These are the three tables SaveToForms writes to; keep the list in step with it.
constexpr wizard::GuardedPage Pages[] = {
    {.table = "_FR1", .boxName = page1Cell},
    {.table = "_FR2", .boxName = page2Cell},
    {.table = "_FR4", .workedOut = Page4Address},
};

// Because copiesOptional lets the wizard open for a return without property pages, tabEntered and
// transfer must both ask hasCopies before relying on a current copy.
constexpr wizard::WizardDef Definition = {
    .name = "frmForeign",
    .caption = "Foreign Wizard",
    .table = "WIZ_FRGN",
    .data = "datUnused",
    .kind = kelbase::kind::Foreign,
    .tabs = Tabs,
    .cancelTitle = "Foreign Wizard",
    .cancelText = "Data will not be transferred to your Foreign pages. Are you sure you want to cancel ?",
    .report = "forinv.rpt",
    .reportTitle = "Foreign Report",
    .closeCaption = "&Close",
    .closeTip = "Close foreign wizard",
    .printTip = "Print foreign income report",
    .nextTip = "Move to next tab",
    .finishTip = "Save details to foreign form",
    .copyCount = "PROPERTIES",
    .copyCaption = "Foreign Wizard - Savings, etc.",
    .copiesOptional = true,
    .transferRoutine = "SaveToForms",
    .transferTitle = "Foreign Wizard",
    .finishText = "Foreign income information has been entered into your foreign supplement.",
    .finishOffer = wizard::FinishOffer::NextOnLastTab,
    .pages = Pages,
};

// The address lines: five of 30 characters in two columns, and the postcode.
constexpr int AddressLength = 30;
constexpr int PostcodeLength = 10;

} // namespace

// The base has to build the tabs from Definition first, since buildPropertyPanel asks for the
// panel of tab 2.
frmForeign::frmForeign(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    buildPropertyPanel();
}

// Stacks a notice and the address panel in one column; tabEntered later shows one and hides the
// other. The boxes go into m_address in the order AD1 to AD6, which GetProperty and address()
// depend on.
void frmForeign::buildPropertyPanel()
{
    QWidget* panel = tabPanel(2);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_noProperty = new forms::Label(QStringLiteral("This return has no foreign property pages."), panel);
    m_noProperty->setObjectName(QStringLiteral("lblNoProperty"));
    m_noProperty->hide();
    column->addWidget(m_noProperty);
    m_addressPanel = new QWidget(panel);
    column->addWidget(m_addressPanel);
    auto* grid = new QGridLayout(m_addressPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* heading = new forms::Label(QStringLiteral("Address of property"), m_addressPanel);
    heading->setObjectName(QStringLiteral("lblProperty(0)"));
    grid->addWidget(heading, 0, 0, 1, 2);
    for (int line = 0; line < 6; ++line) {
        auto* box = new forms::MaskedEdit(m_addressPanel);
        box->setObjectName(QStringLiteral("mtxAddress(%1)").arg(line));
        box->setIndex(line);
        box->setMaxLength(line == 5 ? PostcodeLength : AddressLength);
        box->setMinimumWidth(forms::toPixels(line == 5 ? 1300 : 3000));
        // Selecting the whole text on entry lets typing replace the old line. The lambda copies
        // the pointer, so it does not depend on the loop variable.
        box->focusEvents.gotFocus = [box] { box->selectAll(); };
        m_address[std::size_t(line)] = box;
    }
    for (int line = 0; line < 3; ++line)
        grid->addWidget(m_address[std::size_t(line)], line + 1, 0);
    grid->addWidget(m_address[3], 1, 1, 1, 2);
    grid->addWidget(m_address[4], 2, 1, 1, 2);
    auto* postcode = new forms::Label(QStringLiteral("Postcode"), m_addressPanel);
    postcode->setObjectName(QStringLiteral("lblProperty(1)"));
    grid->addWidget(postcode, 3, 1);
    grid->addWidget(m_address[5], 3, 2);
}

// Takes the lines as they stand in the boxes, including edits not yet stored; index 0 becomes AD1
// and index 5 AD6.
PropertyAddress frmForeign::address() const
{
    PropertyAddress lines;
    for (std::size_t line = 0; line < lines.size(); ++line)
        lines[line] = m_address[line]->text();
    return lines;
}

// Shows the stored address of the current copy, replacing whatever the boxes held.
void frmForeign::GetProperty()
{
    kelbase::ShowStatus(QString());
    // The lines start empty, so a copy without a page 4 row blanks the boxes instead of leaving
    // the previous property's address on show.
    PropertyAddress lines;
    try {
        jet::Recordset rs = kelbase::gdbTax()->OpenRecordset(QStringLiteral("_FR4"), jet::RecordsetType::Table);
        // Seek works on the index chosen here, and its keys must follow that index: person first,
        // then copy.
        rs.SetIndex(QStringLiteral("COPY"));
        rs.Seek(QStringLiteral("="), {vb::Variant(person()), vb::Variant(kelbase::giCurrentCopy)});
        if (!rs.NoMatch())
            for (std::size_t line = 0; line < lines.size(); ++line)
                lines[line] = kelbase::vNullToText(rs.Field(QStringLiteral("AD%1").arg(line + 1)));
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("GetProperty"), e);
    }
    for (std::size_t line = 0; line < lines.size(); ++line)
        m_address[line]->setText(lines[line]);
    kelbase::ClearStatus();
}

// Entering the savings tab changes only the scroller's caption; the property tab also settles what
// is visible and loads the address.
void frmForeign::tabEntered(int tab)
{
    // The scroller is tested for null before use, so the rest still runs without one.
    if (wizard::CopyScroller* scroller = copyScroller())
        scroller->setCaptionPrefix(tab == 2 ? PropertyCaption : SavingsCaption);
    if (tab != 2)
        return;
    // Without a property page there is no copy to list or to type items for.
    const bool properties = hasCopies();
    m_noProperty->setVisible(!properties);
    m_addressPanel->setVisible(properties);
    if (forms::DataGrid* items = grid(2))
        items->setVisible(properties);
    if (properties)
        GetProperty();
}

// The copy left is written to its page 4 before the next one is shown; a failure keeps it.
bool frmForeign::leavingCopy()
{
    // Grid edits must be stored first, because PutPropertyPage sums the items from WIZ_FPROP and
    // would otherwise miss a row still being typed.
    if (!postGrids())
        return false;
    // Copy number and address are taken together before the transfer starts, so the lines go to
    // the property they were typed for.
    const std::int16_t copy = kelbase::giCurrentCopy;
    const PropertyAddress lines = address();
    return runTransfer(
        [&](const wizard::TransferProgress&) { return PutPropertyPage(*kelbase::gdbTax(), person(), copy, lines); },
        false);
}

// GetProperty reads giCurrentCopy, so this has to run once that already names the new copy.
void frmForeign::copyShown()
{
    GetProperty();
    WizardBase::copyShown();
}

// Writes only the property on show; others are written by leavingCopy when the scroller moves off
// them.
wizard::TransferOutcome frmForeign::transfer(const wizard::TransferProgress& progress)
{
    // Copy 0 stands for no property: PutPropertyPage then finds no page 4 row and reports nothing
    // unplaced, while savings, pensions and benefits are still transferred.
    const std::int16_t copy = hasCopies() ? kelbase::giCurrentCopy : std::int16_t(0);
    return SaveToForms(*kelbase::gdbTax(), person(), copy, address(), progress);
}

// The wizard lives on the stack and is destroyed on return, so showModal must last until it
// closes.
void showForeignWizard()
{
    frmForeign wizard;
    wizard.showModal();
}

// The window is registered under the same name as in Definition; until this has run, that name
// does not lead to the wizard.
void registerForeignWizard()
{
    menucommands::setWindow(QStringLiteral("frmForeign"), showForeignWizard);
}

} // namespace foreign
