/*
 * Builds a dialog of page tick boxes from a fixed table of eleven parts, then sends the ticked
 * pages one by one to Reports. showPrintForms checks for a current person, the constructor turns
 * kForms and kPlaces into frames, and loading enables the frames whose column is set in the
 * person's PERSONS row. Clicks on the boxes lead to CountTicked, which governs the preview button.
 * Print and Preview share PrintTicked and differ only in a flag handed down to Reports.
 */
#include "shell/frmforms.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "reports/template.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "vb/error.h"
#include "vb/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// One row per part of the return. The code is the stem of derived names: "TR" with page 1 gives
// the table _TR1 and the template TR1.rpt. The caption goes on a frame, where "&&" shows as a
// single ampersand, so the window title has its own plain name.
struct FormEntry
{
    const char* code;
    const char* caption;
    const char* name;
    int pages;
    const char* flag;
};

// In the order a run prints them.
constexpr std::array<FormEntry, frmForms::FormCount> kForms{{
    {"TR", "Tax Return", "Tax Return", 8, ""},
    {"EP", "Employment", "Employment", 2, "EMPLOYMENT"},
    {"SS", "Share Schemes", "Share Schemes", 2, "SHARE_SCHEMES"},
    {"SE", "Self Employment", "Self Employment", 4, "SELF_EMPLOYMENT"},
    {"PS", "Partnership Short", "Partnership (Short)", 2, "PART_SHORT"},
    {"PF", "Partnership Full", "Partnership (Full)", 4, "PART_FULL"},
    {"LP", "Land && Property", "Land and Property", 2, "LAND_PROPERTY"},
    {"FR", "Foreign", "Foreign", 4, "FOREIGN"},
    {"TS", "Trusts etc", "Trusts etc", 2, "TRUSTS"},
    {"NR", "Non Resident", "Non Resident", 2, "NON_RESIDENCE"},
    {"CG", "Capital Gains", "Capital Gains", 2, "CAPITAL_GAINS"},
}};

// Where each frame stands in the dialog: row, column and rows spanned.
constexpr std::array<std::array<int, 3>, frmForms::FormCount> kPlaces{{
    {0, 0, 2},
    {0, 1, 1},
    {0, 2, 1},
    {0, 3, 1},
    {1, 1, 1},
    {1, 2, 1},
    {1, 3, 1},
    {2, 0, 1},
    {2, 1, 1},
    {2, 3, 1},
    {2, 2, 1},
}};

// Null and empty count as No, so a part without an answer stays disabled; toBool sees only a real
// value.
bool isTrue(const vb::Variant& value)
{
    return !value.isNull() && !value.isEmpty() && value.toBool();
}

forms::PictureButton* pictureButton(const char* name, const char* caption, const char* tip, QWidget* parent)
{
    auto* button = new forms::PictureButton(u8(caption), parent);
    button->setObjectName(u8(name));
    button->setToolTip(u8(tip));
    return button;
}

} // namespace

void showPrintForms()
{
    if (!kelbase::CurrentPerson::instance().hasPerson()) {
        kelbase::gsMsgText = u8("There is no tax return to print. Please choose a person first.");
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = u8("Print Tax Forms");
        kelbase::ShowMessage();
        return;
    }
    // Stays on while the dialog is built and loaded; formActivate resets it.
    kelbase::SetHourglass();
    frmForms dialog;
    dialog.showModal();
}

frmForms::frmForms(QWidget* parent) : forms::Form(parent)
{
    setObjectName(u8("frmForms"));
    setCaption(u8("Print Tax Forms"));
    auto* outer = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    for (int i = 0; i < FormCount; ++i) {
        // One index serves kForms, kPlaces and frames, so the three must keep the same order.
        // Entry 9, NR, is placed in column 3 of the last row and entry 10, CG, in column 2, so the
        // screen shows these two the other way round from the tables.
        FormFrame& f = frames[static_cast<std::size_t>(i)];
        const FormEntry& entry = kForms[static_cast<std::size_t>(i)];
        f.code = u8(entry.code);
        f.name = u8(entry.name);
        f.pages = entry.pages;
        f.flag = u8(entry.flag);
        f.fra = new forms::Frame(u8(entry.caption), this);
        buildFrame(f);
        const auto& place = kPlaces[static_cast<std::size_t>(i)];
        grid->addWidget(f.fra, place[0], place[1], place[2], 1, Qt::AlignTop);
    }
    buildButtons();
    auto* panel = new QVBoxLayout;
    outer->addLayout(panel);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNone, cmdAll, lblCopy, hsbCopy, txtCopy, cmdPrint,
                                                      cmdPreview, cmdClose})
        panel->addWidget(w);
    panel->addStretch(1);
    panel->addWidget(prgStatus);
}

frmForms::~frmForms() = default;

void frmForms::buildFrame(FormFrame& f)
{
    f.fra->setObjectName(u8("fra") + f.code);
    // Disabled until EnableForms has found the person's row; a disabled frame also blocks the
    // boxes and buttons inside it.
    f.fra->setEnabled(false);
    auto* column = new QVBoxLayout(f.fra);
    for (int i = 0; i < f.pages; ++i) {
        auto* tick = f.chk.add(i, new forms::CheckBox(QStringLiteral("Page %1").arg(i + 1), f.fra));
        tick->setObjectName(QStringLiteral("chk%1%2").arg(f.code).arg(i));
        column->addWidget(tick);
    }
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    // The position is also the tick value a button sets: None is 0 and All is 1.
    const char* const captions[] = {"None", "All"};
    for (int i = 0; i < 2; ++i) {
        auto* button = f.cmd.add(i, new forms::PictureButton(u8(captions[i]), f.fra));
        button->setObjectName(QStringLiteral("cmd%1%2").arg(f.code).arg(i));
        row->addWidget(button);
    }
    f.chk.bind([this](forms::CheckBox& box, int) { box.onClick = [this] { CountTicked(); }; });
    // Capturing f by reference works because frames is a fixed array inside the form, so its
    // elements do not move while the buttons exist.
    f.cmd.bind([this, &f](forms::PictureButton& button, int index) {
        button.onClick = [this, &f, index] { frameButton_Click(f, index); };
    });
}

void frmForms::buildButtons()
{
    cmdNone = pictureButton("cmdNone", "&None  ", "Clear all pages on all forms", this);
    cmdAll = pictureButton("cmdAll", "A&ll  ", "Select all pages on all forms", this);
    lblCopy = new forms::Label(u8("Copies"), this);
    hsbCopy = new forms::ScrollBar(Qt::Horizontal, this);
    hsbCopy->setObjectName(u8("hsbCopy"));
    hsbCopy->setMin(1);
    hsbCopy->setMax(99);
    hsbCopy->setValue(1);
    txtCopy = new forms::MaskedEdit(this);
    txtCopy->setObjectName(u8("txtCopy"));
    txtCopy->setText(u8("1"));
    // Closed to typing, so the number comes from the scroll bar and stays within 1 to 99.
    txtCopy->setEnabled(false);
    cmdPrint = pictureButton("cmdPrint", "&Print  ", "Print the selected pages", this);
    cmdPreview = pictureButton("cmdPreview", "Pre&view  ", "Preview the selected page", this);
    cmdClose = pictureButton("cmdClose", "&Cancel  ", "Close the Print Tax Forms window", this);
    prgStatus = new forms::ProgressBar(this);
    prgStatus->setObjectName(u8("prgStatus"));

    cmdNone->onClick = [this] { allFrames(0); };
    cmdAll->onClick = [this] { allFrames(1); };
    hsbCopy->change = [this] { txtCopy->setText(vb::str(double(hsbCopy->value()))); };
    cmdPrint->onClick = [this] { PrintTicked(false); };
    cmdPreview->onClick = [this] { PrintTicked(true); };
    cmdClose->onClick = [this] { unload(); };
}

frmForms::FormFrame& frmForms::frame(const QString& code)
{
    for (FormFrame& f : frames)
        if (f.code.compare(code, Qt::CaseInsensitive) == 0)
            return f;
    vb::raise(vb::err::SubscriptOutOfRange);
}

void frmForms::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::Forms, this);
    EnableForms();
}

void frmForms::formActivate()
{
    kelbase::ResetBusy();
}

void frmForms::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(kelbase::kind::Forms);
}

// Without a database or a row for the person, the frames keep the disabled state from buildFrame,
// the main return included. With a row, TR is enabled by its empty flag; a person with only
// EMPLOYMENT set gets TR and EP.
void frmForms::EnableForms()
{
    jet::Database* db = kelbase::gdbTax();
    if (!db)
        return;
    jet::Recordset rs = db->OpenRecordset(u8("select * from PERSONS where REFNO = ?"),
                                          {kelbase::CurrentPerson::instance().refNo()});
    if (rs.Eof())
        return;
    for (FormFrame& f : frames)
        f.fra->setEnabled(f.flag.isEmpty() || isTrue(rs.Field(f.flag)));
}

// Counts afresh over every frame instead of keeping a running total, so the result does not depend
// on which box or button caused the change.
void frmForms::CountTicked()
{
    int ticked = 0;
    for (const FormFrame& f : frames)
        for (int i : f.chk.indexes())
            ticked += f.chk[i]->value() == 1 ? 1 : 0;
    cmdPreview->setEnabled(ticked == 1);
}

// index goes straight into the boxes, 0 to clear and 1 to tick. The recount is left to each box's
// own onClick.
void frmForms::frameButton_Click(FormFrame& f, int index)
{
    for (int i : f.chk.indexes())
        f.chk[i]->setValue(index);
}

void frmForms::allFrames(int index)
{
    // The order of the frames on the paper return: capital gains before non-residence. All ticks
    // the pages of the person's own parts, whose frames are enabled; None clears every page.
    for (const char* code : {"TR", "EP", "SS", "SE", "PS", "PF", "LP", "FR", "TS", "CG", "NR"}) {
        FormFrame& f = frame(u8(code));
        if (index == 0 || f.fra->isEnabledTo(this))
            frameButton_Click(f, index);
    }
}

void frmForms::PrintTicked(bool preview)
{
    const int copies = int(vb::val(txtCopy->text()));
    // Cleared for each run, so a template that is still missing is reported again the next time.
    m_missingReported.clear();
    // PagePositions is the sum of the page counts in kForms, 34, so 3 copies give 102. Unticked
    // pages advance the bar too, and the floor of 1 keeps a usable range should copies come out as
    // 0.
    prgStatus->setMax(std::max(copies * PagePositions, 1));
    prgStatus->setValue(0);
    // Copies come out collated: EP1 and SE2 ticked with 2 copies go as EP1, SE2, EP1, SE2.
    for (int copy = 1; copy <= copies; ++copy) {
        for (const FormFrame& f : frames) {
            for (int page = 1; page <= f.pages; ++page) {
                prgStatus->setValue(prgStatus->value() + 1);
                PrintPage(f, page, preview);
            }
        }
    }
    prgStatus->setValue(0);
}

void frmForms::PrintPage(const FormFrame& f, int page, bool preview)
{
    if (f.chk[page - 1]->value() != 1)
        return;
    // For page 2 of EP this leads to the table _EP2, a selection on {_EP2.PERSONNO}, the template
    // EP2.rpt and the title "Employment - Page 2". gsSQL is shared by the program and is
    // overwritten for each ticked page.
    const QString table = u8("_") + f.code + QString::number(page);
    kelbase::gsSQL =
        u8("{") + table + u8(".PERSONNO} =") + vb::str(double(kelbase::CurrentPerson::instance().refNo()));
    QString reportFile = f.code + QString::number(page) + u8(".rpt");
    // A template that is not there is reported by Reports the first time only; the later copies
    // of the run pass over it.
    if (reports::findReportFile(kelbase::sAddPath(kelbase::gsReportsPath, reportFile)).isEmpty()) {
        if (m_missingReported.contains(reportFile))
            return;
        // With 3 copies of a page whose template is absent, the first pass records it here and
        // goes on to Reports; the other two return above.
        m_missingReported.insert(reportFile);
    }
    kelbase::Reports(reportFile, f.name + u8(" - Page ") + QString::number(page), kelbase::gsSQL,
                     vb::Variant(preview));
}
