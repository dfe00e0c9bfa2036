/*
 * Runs the three-tab dialog that creates a person's tax return, or amends the current person's
 * when giCreateMode is not 0. The constructor builds the pages and toolbar and then binds the
 * events; formLoad resets the per-part state and, when amending, fills the boxes from the
 * database. From then on the tick and count handlers keep iSuppleState, the counts on entry and
 * the counts held in step with what the user does. Finish gathers the boxes and that state into
 * one ReturnDetails for persons::saveReturn, and the dialog unloads only when the save succeeds.
 */
#include "persons/frmcreatenew.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/text.h"

#include <QColor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <optional>

using persons::CountBox;
using persons::Part;
namespace supple = persons::supple;

namespace {

// The dialog that is loaded now: set by formLoad, cleared by formUnload and by the destructor, and
// null the rest of the time.
frmCreateNew* g_instance = nullptr;
// Shared by every instance of the dialog. An empty showGuide falls back to kelbase::ShowGuide, and
// an empty returnSaved is skipped.
frmCreateNew::Hooks g_hooks;

// Tab numbers start at 1 while fraMain and kHelp are indexed from 0, so showTab subtracts 1: the
// forms tab, 3, shows fraMain[2] and kHelp[2].
constexpr int TabPersonal = 1;
constexpr int TabCover = 2;
constexpr int TabForms = 3;

// One text for each tab, in tab order.
const char* const kHelp[] = {
    "Lodgeon needs to know some personal details about yourself (and your spouse), in order to make a "
    "more accurate assessment of your tax liability. Please enter these here, then press Next.",
    "Please enter all the details contained on the front of your tax return form exactly as they "
    "appear on the form as pre-printed by the Inland Revenue.",
    "Choose the type of form to be completed by clicking on the relevant option above. This should "
    "match the form sent to you by the Inland Revenue.",
};

// The front page: each box's label (lblMain index, -1 for none) and its width in characters.
struct CoverBox
{
    int label;
    const char* caption;
    // Both the longest text the box takes and the basis of its width; the date box uses it for its
    // width only.
    int length;
};
// The position in this table is the box's index in mtxTR1 and in ReturnDetails::frontPage, so
// entries cannot be reordered alone. Entries 0 to 10 go to the left of the page and 11 to 18 to
// the right, and buildCoverTab knows the two short boxes as 9 and 16.
constexpr std::array<CoverBox, persons::FrontPageBoxCount> kCover{{
    {0, "Official use", 15},
    {1, "Tax Reference", 15},
    {2, "Employer Reference", 15},
    {3, "Date", 10},
    {4, "Tax Office address", 40},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 10},
    {5, "Telephone", 20},
    {7, "Issue address", 30},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 40},
    {-1, "", 10},
    {6, "For", 40},
    {16, "Reference", 15},
}};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// A count as the count boxes hold one: a whole number of 16 bits; nothing for any other text.
std::optional<std::int16_t> countValue(const QString& text)
{
    // Blank text is turned away here as well, so that an empty box gives nothing and not a count
    // of 0.
    if (!vb::isNumeric(vb::Variant(text)) || text.trimmed().isEmpty())
        return std::nullopt;
    const double value = vb::Variant(text).toDouble();
    // The cast drops any fraction, so 2.5 becomes 2, differs and gives nothing; 40000 is whole but
    // above 32767 and gives nothing too.
    if (value != static_cast<double>(static_cast<long long>(value)) || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Used as a box gets the focus, so that typing replaces what it holds.
void selectAll(forms::MaskedEdit* box)
{
    box->setSelStart(0);
    box->setSelLength(int(box->text().size()));
}

// Enter moves on to the next control, as Tab does.
void enterMovesOn(forms::Control& control)
{
    control.keys.keyPress = [](int& keyAscii) {
        if (keyAscii == 13) {
            // Zeroing the code uses up the Enter key, so the box itself does not also act on it.
            keyAscii = 0;
            forms::sendTab();
        }
    };
}

// The text, style and title travel in kelbase globals, so all three are set before ShowMessage and
// whatever they held before is lost. The result is the button chosen, compared by callers with
// forms::answer values.
std::int16_t message(const QString& text, std::int16_t style, const QString& title)
{
    kelbase::gsMsgText = text;
    kelbase::giMsgStyle = style;
    kelbase::gsMsgTitle = title;
    return kelbase::ShowMessage();
}

forms::MaskedEdit* dateBox(QWidget* parent)
{
    auto* box = new forms::MaskedEdit(parent);
    box->setMask(u8("##/##/####"));
    box->setFormat(u8("dd/mm/yyyy"));
    return box;
}

} // namespace

// Builds every control before bindEvents, which reaches into all the pages and the toolbar and
// would otherwise meet null pointers. Nothing is read from the database here; that waits for
// formLoad.
frmCreateNew::frmCreateNew(QWidget* parent) : Form(parent)
{
    setObjectName(u8("frmCreateNew"));
    setCaption(u8("Tax Form Details"));
    setWindowFlag(Qt::Dialog);
    // At least the designed client area, and as large as the largest tab needs.
    setMinimumSize(8670 / 15, 5115 / 15);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    tabMain = new forms::TabStrip(this);
    tabMain->setObjectName(u8("tabMain"));
    tabMain->addTab(u8("Personal Details"));
    tabMain->addTab(u8("Cover Details"));
    tabMain->addTab(u8("Tax Return Forms"));
    left->addWidget(tabMain);
    auto* pages = new QGridLayout;
    left->addLayout(pages, 1);
    for (int i = 0; i < 3; ++i) {
        fraMain[i] = new forms::Frame(QString(), this);
        fraMain[i]->setObjectName(QStringLiteral("fraMain%1").arg(i));
        // All three frames share one grid cell, stacked on top of each other; showTab makes one
        // visible at a time.
        pages->addWidget(fraMain[i], 0, 0);
    }
    lblHelp = new forms::Label(QString(), this);
    lblHelp->setObjectName(u8("lblHelp"));
    lblHelp->setWordWrap(true);
    // Without this the label would not paint its own background, and the white set in the palette
    // below would not show.
    lblHelp->setAutoFillBackground(true);
    QPalette palette = lblHelp->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 100, 0));
    lblHelp->setPalette(palette);
    QFont bold = lblHelp->font();
    bold.setBold(true);
    lblHelp->setFont(bold);
    left->addWidget(lblHelp);
    buildPersonalTab();
    buildCoverTab();
    buildFormsTab();
    buildToolbar();
    outer->addWidget(picToolbar);
    bindEvents();
    // Every tab keeps the room of the largest, so changing tabs never clips a page.
    QSize largest;
    // The size starts out invalid, as -1 by -1, so the first frame's hint replaces it and later
    // ones can only enlarge it.
    for (forms::Frame* frame : fraMain)
        largest = largest.expandedTo(frame->sizeHint());
    for (forms::Frame* frame : fraMain)
        frame->setMinimumSize(largest);
    // The layout's own wish, but never less than the minimum set above, which works out at 578 by
    // 341.
    resize(sizeHint().expandedTo(minimumSize()));
}

frmCreateNew::~frmCreateNew()
{
    // A dialog loaded later may have taken the pointer over; only the one it still names may clear
    // it.
    if (g_instance == this)
        g_instance = nullptr;
}

frmCreateNew* frmCreateNew::instance()
{
    return g_instance;
}

void frmCreateNew::setHooks(Hooks hooks)
{
    // Replaces the whole set, so a default Hooks brings the built-in behaviour back.
    g_hooks = std::move(hooks);
}

// In mtxDate, index 0 is the person's own date of birth and index 1 the spouse's; the checks, the
// loading and details() all rely on this.
void frmCreateNew::buildPersonalTab()
{
    auto* grid = new QGridLayout(fraMain[0]);
    Label3 = new forms::Label(u8("Your name"), fraMain[0]);
    mtxName = new forms::MaskedEdit(fraMain[0]);
    mtxName->setObjectName(u8("mtxName"));
    mtxName->setMaxLength(40);
    Label1 = new forms::Label(u8("Your date of &birth"), fraMain[0]);
    mtxDate.add(0, dateBox(fraMain[0]))->setObjectName(u8("mtxDate0"));
    chkFemale = new forms::CheckBox(u8("Tick if you are &Female"), fraMain[0]);
    chkFemale->setObjectName(u8("chkFemale"));
    chkMarried = new forms::CheckBox(u8("&Married"), fraMain[0]);
    chkMarried->setObjectName(u8("chkMarried"));
    Label2 = new forms::Label(u8("Your spouse`s date of birth"), fraMain[0]);
    mtxDate.add(1, dateBox(fraMain[0]))->setObjectName(u8("mtxDate1"));
    // The label's mnemonic, Alt+B, needs a buddy to move the focus to.
    Label1->setBuddy(mtxDate[0]);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(mtxName, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(mtxDate[0], 1, 1);
    grid->addWidget(chkFemale, 2, 1);
    grid->addWidget(chkMarried, 3, 1);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(mtxDate[1], 4, 1);
    // The empty row below the last one takes the spare height, so the rows stay together at the
    // top.
    grid->setRowStretch(5, 1);
}

// The front page as the paper shows it: on the left the references and the date with their labels
// beside them, then the tax office's address with its short last box on the line of the fourth
// line and the telephone; on the right the issue address (its short box likewise), "For" and
// "Reference", each box under its label.
void frmCreateNew::buildCoverTab()
{
    auto* grid = new QGridLayout(fraMain[1]);
    constexpr int RightColumn = 4;
    // The last boxes of the two addresses, short ones that end the line above them.
    constexpr int TaxOfficeShortBox = 9;
    constexpr int IssueShortBox = 16;
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(RightColumn + 1, 1);
    const int charWidth = fontMetrics().averageCharWidth();
    // The next free grid row of the left and right halves, counted apart because the halves fill
    // independently. On the right, box 11 puts its label in row 0 and itself in row 1, boxes 12 to
    // 15 take rows 2 to 5, short box 16 joins row 5, and "For" starts at row 6.
    std::array<int, 2> nextRow{0, 0};
    for (int i = 0; i < persons::FrontPageBoxCount; ++i) {
        const CoverBox& c = kCover[static_cast<std::size_t>(i)];
        const bool right = i > 10;
        const int base = right ? RightColumn : 0;
        // A reference, so that each row++ below moves on the counter of the half this box belongs
        // to.
        int& row = nextRow[right ? 1 : 0];
        forms::MaskedEdit* box =
            i == persons::FrontPageDateBox ? dateBox(fraMain[1]) : new forms::MaskedEdit(fraMain[1]);
        box->setObjectName(QStringLiteral("mtxTR1%1").arg(i));
        // The date box gets its length from its mask instead.
        if (i != persons::FrontPageDateBox)
            box->setMaxLength(c.length);
        // Room for at most 24 average characters, plus 8 pixels; a box of 40 characters starts no
        // wider than that and relies on the column stretch for more.
        box->setMinimumWidth(charWidth * std::min(c.length, 24) + 8);
        mtxTR1.add(i, box);
        forms::Label* label =
            c.label >= 0 ? lblMain.add(c.label, new forms::Label(u8(c.caption), fraMain[1])) : nullptr;
        const bool shortLast = i == TaxOfficeShortBox || i == IssueShortBox;
        if (label && i <= persons::FrontPageDateBox) {
            label->setBuddy(box);
            grid->addWidget(label, row, base);
            grid->addWidget(box, row++, base + 1, 1, 2);
        } else if (shortLast) {
            // The short box stands at the end of the line above.
            grid->addWidget(box, row - 1, base + 2);
        } else {
            // The label takes a row of its own across the half, and the box follows in the next
            // one.
            if (label)
                grid->addWidget(label, row++, base, 1, 3);
            // The box before a short one spans two columns instead of three, leaving the third for
            // the short box.
            const bool beforeShort = i + 1 == TaxOfficeShortBox || i + 1 == IssueShortBox;
            grid->addWidget(box, row++, base, 1, beforeShort ? 2 : 3);
        }
    }
    grid->setRowStretch(std::max(nextRow[0], nextRow[1]), 1);
}

// Lays out one row per part at its index plus 1, row 0 being the heading over the counts. A part
// whose countBox is None gets a tick but no label or box, so code that looks up a count must test
// for None first.
void frmCreateNew::buildFormsTab()
{
    auto* grid = new QGridLayout(fraMain[2]);
    grid->setVerticalSpacing(0);
    auto* copiesLabel = lblMain.add(8, new forms::Label(u8("No. of copies/pages required"), fraMain[2]));
    grid->addWidget(copiesLabel, 0, 1, 1, 2);
    for (const Part& p : persons::parts()) {
        const QColor colour(p.colour.red, p.colour.green, p.colour.blue);
        auto* tick = chkSupple.add(p.index, new forms::CheckBox(QString(p.caption), fraMain[2]));
        tick->setObjectName(QStringLiteral("chkSupple%1").arg(p.index));
        QPalette palette = tick->palette();
        palette.setColor(QPalette::WindowText, colour);
        tick->setPalette(palette);
        // Lets eventFilter see a mouse press before the check box does, which is the only point
        // where the guide can take the place of the click.
        tick->installEventFilter(this);
        grid->addWidget(tick, p.index + 1, 0);
        if (p.countBox == CountBox::None)
            continue;
        auto* label = lblMain.add(p.countLabel, new forms::Label(QString(p.countCaption), fraMain[2]));
        label->setPalette(palette);
        auto* box = new forms::MaskedEdit(fraMain[2]);
        box->setFormat(u8("0"));
        const bool number = p.countBox == CountBox::Number;
        box->setObjectName(
            QStringLiteral("%1%2").arg(number ? u8("mtxNumber") : u8("mtxPages")).arg(p.countBoxIndex));
        (number ? mtxNumber : mtxPages).add(p.countBoxIndex, box);
        grid->addWidget(label, p.index + 1, 1);
        grid->addWidget(box, p.index + 1, 2);
    }
    // The main return is always part of a return.
    chkSupple[0]->setValue(1);
    chkSupple[0]->setEnabled(false);
}

void frmCreateNew::buildToolbar()
{
    picToolbar = new QWidget(this);
    picToolbar->setObjectName(u8("picToolbar"));
    auto* column = new QVBoxLayout(picToolbar);
    cmdClose = new forms::PictureButton(u8("&Cancel  "), picToolbar);
    cmdClose->setObjectName(u8("cmdClose"));
    cmdClose->setToolTip(u8("Close create wizard"));
    cmdNext = new forms::PictureButton(u8("&Next     "), picToolbar);
    cmdNext->setObjectName(u8("cmdNext"));
    cmdNext->setToolTip(u8("Move to next tab"));
    cmdSave = new forms::PictureButton(u8("&Finish    "), picToolbar);
    cmdSave->setObjectName(u8("cmdSave"));
    cmdSave->setToolTip(u8("Save the form details and create sections"));
    // Finish stays hidden until showTab reaches the forms tab, where it takes the place of Next.
    cmdSave->hide();
    prgStatus = new forms::ProgressBar(picToolbar);
    prgStatus->setObjectName(u8("prgStatus"));
    prgStatus->setMin(0);
    prgStatus->setMax(100);
    column->addWidget(cmdClose);
    column->addWidget(cmdNext);
    column->addWidget(cmdSave);
    column->addStretch(1);
    column->addWidget(prgStatus);
}

// Connects the controls to the handlers. The lambdas hold the index by value and look the box up
// again when they run, or hold a reference to a box that belongs to this form.
void frmCreateNew::bindEvents()
{
    tabMain->onClick = [this] { tabMain_Click(); };
    cmdNext->onClick = [this] { cmdNext_Click(); };
    cmdClose->onClick = [this] { cmdClose_Click(); };
    cmdSave->onClick = [this] { cmdSave_Click(); };
    chkMarried->onClick = [this] { chkMarried_Click(); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkFemale, chkMarried, mtxName})
        enterMovesOn(*c);
    mtxName->focusEvents.gotFocus = [this] { selectAll(mtxName); };
    mtxDate.bind([this](forms::MaskedEdit& box, int index) {
        enterMovesOn(box);
        box.focusEvents.gotFocus = [&box] { selectAll(&box); };
        box.focusEvents.lostFocus = [this, index] { mtxDate_LostFocus(index); };
    });
    mtxTR1.bind([this](forms::MaskedEdit& box, int index) {
        enterMovesOn(box);
        box.focusEvents.gotFocus = [&box] { selectAll(&box); };
        // Of the front page boxes, only the date is checked when it is left.
        if (index == persons::FrontPageDateBox)
            box.focusEvents.lostFocus = [this, index] { mtxTR1_LostFocus(index); };
    });
    chkSupple.bind([this](forms::CheckBox& box, int index) {
        box.onClick = [this, index] { chkSupple_Click(index); };
        box.keys.keyPress = [this, index](int& keyAscii) {
            // Codes from 32 up are the printable characters, the space that ticks a box among
            // them; Enter and Tab lie below and pass through. A box already ticked needs no guide.
            if (keyAscii >= 32 && chkSupple[index]->value() == 0) {
                offerGuide(index);
                // The guide has answered for the box; the key does not tick it again.
                if (kelbase::giUserLevel == 1)
                    keyAscii = 0;
            }
        };
    });
    for (CountBox kind : {CountBox::Number, CountBox::Pages}) {
        // The reference serves only this pass of the loop; the lambdas keep the kind instead and
        // go through countBox.
        auto& boxes = kind == CountBox::Number ? mtxNumber : mtxPages;
        boxes.bind([this, kind](forms::MaskedEdit& box, int index) {
            enterMovesOn(box);
            box.focusEvents.gotFocus = [this, kind, index] { count_GotFocus(kind, index); };
            box.focusEvents.lostFocus = [this, kind, index] { count_LostFocus(kind, index); };
        });
    }
}

// Load.

void frmCreateNew::formLoad()
{
    g_instance = this;
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::CreateNew, this);
    // Must come before loadPerson, which sets the ticks while each part still counts as NotHeld
    // and only then works out the real states.
    resetFormsState();
    showTab(TabPersonal);
    if (kelbase::giCreateMode == 0)
        return;
    // loadPerson and what it calls dereference gdbTax without a test of their own, so a missing
    // database stops here.
    if (!kelbase::CurrentPerson::instance().hasPerson() || !kelbase::gdbTax()) {
        // There is nobody to amend.
        unload();
        return;
    }
    loadPerson();
}

// The starting point for a new return: no part held and no copies to protect. The on-entry values
// are what count_LostFocus puts back when a box had no valid count as it was entered.
void frmCreateNew::resetFormsState()
{
    iSuppleState.fill(supple::NotHeld);
    iNumberHeld.fill(0);
    iPagesHeld.fill(0);
    iNumberOnEntry.fill(1);
    iPagesOnEntry = {1, 1, 0};
}

// Fills the dialog from the stored person in a fixed order: ticks, counts, limits on the counts,
// then the states and held counts derived from the boxes. The personal details and front page come
// last and depend on none of these.
void frmCreateNew::loadPerson()
{
    lPersonNo = kelbase::CurrentPerson::instance().refNo();
    const auto person = persons::readPerson(*kelbase::gdbTax(), lPersonNo);
    if (!person) {
        unload();
        return;
    }
    mtxName->setText(person->name);
    // Ticks go in before the counts: for a NotHeld part chkSupple_Click writes 0 or 1 into the
    // count box, and the stored count has to be what remains.
    for (int k = 1; k < persons::PartCount; ++k)
        chkSupple[k]->setValue(person->ticks[static_cast<std::size_t>(k)] ? 1 : 0);
    for (int i = 0; i < persons::NumberBoxCount; ++i)
        mtxNumber[i]->setText(kelbase::vNullToText(person->numberCounts[static_cast<std::size_t>(i)]));
    for (int i = 0; i < persons::PagesBoxCount; ++i)
        mtxPages[i]->setText(kelbase::vNullToText(person->pagesCounts[static_cast<std::size_t>(i)]));
    // Has to run before the loop below, which takes the held counts from the text of the boxes.
    limitStoredCounts();
    for (const Part& p : persons::parts()) {
        const bool ticked = chkSupple[p.index]->value() != 0;
        iSuppleState[static_cast<std::size_t>(p.index)] = ticked ? supple::Held : supple::NotHeld;
        if (p.countBox == CountBox::None)
            continue;
        // A part the return does not hold has no copies to keep: its copies start at 1 when ticked.
        const auto count = countValue(countBox(p.countBox, p.countBoxIndex)->text());
        // The fewest copies count_LostFocus will accept later. A ticked part with a stored 3 gives
        // 3, so 2 is refused; an unticked part, or text that is no count, gives 0.
        const std::int16_t lowest = ticked && count ? std::max<std::int16_t>(*count, 0) : 0;
        held(p.countBox, p.countBoxIndex) = lowest;
    }
    ReadPerson();
    ReadFrontPage();
}

// Compares each stored count with the range 0 to MaxCopies and replaces one outside it with the
// number of copies found in the person's sections. Everything replaced is gathered into one
// message at the end.
void frmCreateNew::limitStoredCounts()
{
    // A count another program stored above what the box can hold, or below none, shows as the copies
    // the return holds, and is named, so that Finish adds no copies and keeps no count the user did
    // not ask for.
    QStringList named;
    for (const Part& p : persons::parts()) {
        if (p.countBox == CountBox::None)
            continue;
        forms::MaskedEdit* box = countBox(p.countBox, p.countBoxIndex);
        const QString text = box->text();
        // Blank or non-numeric text is left as it stands; countValue gives nothing for it, so
        // loadPerson holds 0 copies.
        if (!vb::isNumeric(vb::Variant(text)) || vb::trim(text).isEmpty())
            continue;
        // Compared as a double, so a stored value too large for 16 bits is still judged by its
        // true size.
        if (const double stored = vb::Variant(text).toDouble(); stored >= 0 && stored <= persons::MaxCopies)
            continue;
        const int copies = persons::copiesInSections(*kelbase::gdbTax(), lPersonNo, p);
        // A stored -1 with 2 copies in the sections is listed as the caption followed by "-1
        // stored, 2 held".
        named.append(QString(p.countCaption) + u8(": ") + vb::trim(text) + u8(" stored, ") +
                     QString::number(copies) + u8(" held"));
        box->setText(QString::number(copies));
    }
    if (!named.isEmpty())
        forms::msgBox(u8("A count stored for this person is not a number of copies a return can have, and the "
                         "copies the return holds are shown in its place:\n") +
                          named.join(QLatin1Char('\n')),
                      forms::mb::Exclamation, u8("Forms"));
}

void frmCreateNew::ReadPerson()
{
    // Reads the row again rather than taking loadPerson's copy; if the person is not found, the
    // personal boxes are left alone.
    const auto person = persons::readPerson(*kelbase::gdbTax(), lPersonNo);
    if (!person)
        return;
    // A stored date another program wrote may be no date the box can hold: the box stays empty
    // and the user is told once, and the details are shown all the same.
    const auto showDate = [](forms::MaskedEdit* box, const vb::Variant& value, bool unreadable) {
        if (!unreadable) {
            // Covers both the conversion to text and the box's acceptance of it, as a vb::Error
            // from either means the date cannot be shown.
            try {
                box->setText(kelbase::vDateToText(value));
                return true;
            } catch (const vb::Error&) {
            }
        }
        box->setText(kelbase::vDateToText(vb::Null));
        return false;
    };
    // Both dates are tried before either message, so a bad date of birth does not keep the
    // spouse's date from being filled in. If both fail, only the date of birth is mentioned.
    const bool birthShown = showDate(mtxDate[0], person->birthDate, person->birthDateUnreadable);
    const bool spouseShown = showDate(mtxDate[1], person->spouseBirthDate, person->spouseBirthDateUnreadable);
    if (!birthShown)
        forms::msgBox(u8("The date of birth stored for this person cannot be shown."), forms::mb::Exclamation);
    else if (!spouseShown)
        forms::msgBox(u8("The spouse's date of birth stored for this person cannot be shown."),
                      forms::mb::Exclamation);
    // Only ever ticks a box, never clears one; it relies on the boxes being unticked as they are
    // in a new dialog.
    if (person->female)
        chkFemale->setValue(1);
    if (person->married)
        chkMarried->setValue(1);
}

void frmCreateNew::ReadFrontPage()
{
    // Entries start as null strings, and the loop below skips those still null, which tells a
    // value that was not read from one read as empty.
    std::array<QString, persons::FrontPageBoxCount> boxes;
    try {
        const bool found = persons::readFrontPage(*kelbase::gdbTax(), lPersonNo, boxes);
        if (!found) {
            forms::msgBox(u8("An error has occured"), forms::mb::OKOnly);
            return;
        }
    } catch (const vb::Error& e) {
        // There is no return here: after an error the loop still runs and shows whatever entries
        // were filled before it.
        forms::msgBox(u8("Error number: ") + QString::number(e.number()) + u8(" has occured"),
                      forms::mb::Exclamation, u8("ERROR"));
    }
    for (int i = 0; i < persons::FrontPageBoxCount; ++i) {
        // Caught box by box, so one text that does not fit does not stop the others.
        try {
            if (!boxes[static_cast<std::size_t>(i)].isNull())
                mtxTR1[i]->setText(boxes[static_cast<std::size_t>(i)]);
        } catch (const vb::Error&) {
            // A stored text that does not fit the box leaves the box empty.
        }
    }
}

void frmCreateNew::formActivate()
{
    // The name box takes the focus only on the first tab, so activating the window on another tab
    // does not move the cursor there.
    if (tabMain->selectedTab() == TabPersonal) {
        lblHelp->setCaption(u8(kHelp[0]));
        mtxName->setFocus();
    }
    kelbase::ResetBusy();
}

// The close box and Alt+F4 are Cancel: they ask its question, and No keeps what was typed.
void frmCreateNew::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // Only the control menu's way out asks here; cmdClose_Click puts the question itself before it
    // unloads.
    if (mode == forms::UnloadMode::ControlMenu && !closeAgreed())
        cancel = true;
}

void frmCreateNew::formUnload(bool& /*cancel*/)
{
    // Balances the FormOpened call made in formLoad.
    kelbase::FormClosed(kelbase::kind::CreateNew);
    if (g_instance == this)
        g_instance = nullptr;
}

// Tabs and checks.

void frmCreateNew::showTab(int tab)
{
    // Brings the page, the Next or Finish button, the help text and the strip into line with one
    // tab number from 1 to 3. It makes no checks; those are tabMain_Click's work.
    for (int i = 0; i < 3; ++i)
        fraMain[i]->setVisible(i == tab - 1);
    cmdNext->setVisible(tab != TabForms);
    cmdSave->setVisible(tab == TabForms);
    lblHelp->setCaption(u8(kHelp[tab - 1]));
    // Set only when it differs, so that a call from tabMain_Click does not select the same tab
    // over again.
    if (tabMain->selectedTab() != tab)
        tabMain->setSelectedTab(tab);
}

// The gate to the later tabs: the personal tab opens freely, while the other two open only with a
// name and the needed dates of birth in place. Next goes through the same gate, since it only
// changes the strip's selection.
void frmCreateNew::tabMain_Click()
{
    const int tab = tabMain->selectedTab();
    if (tab == TabPersonal) {
        showTab(TabPersonal);
        fraMain[0]->setEnabled(true);
        mtxName->setFocus();
        return;
    }
    // Both checks run before either result is looked at, so the user hears of a missing name and a
    // missing date in one go.
    const bool named = CheckName();
    const bool dated = CheckBirthDates();
    if (!named || !dated) {
        // The strip has already moved by the time of the click and must be set back;
        // CheckBirthDates may have done so already, hence the test.
        if (tabMain->selectedTab() != TabPersonal)
            tabMain->setSelectedTab(TabPersonal);
        return;
    }
    // The page has to be visible before a box on it can take the focus.
    showTab(tab);
    if (tab == TabCover)
        mtxTR1[0]->setFocus();
    else
        chkSupple[1]->setFocus();
}

bool frmCreateNew::CheckName()
{
    // A name made up only of spaces counts as none.
    if (!vb::trim(mtxName->text()).isEmpty())
        return true;
    message(u8("You must enter a name."), forms::mb::Exclamation, u8("Create Form"));
    return false;
}

// Does not stop at the first fault, so the person's and the spouse's dates can each bring a
// message. The spouse's date is required only while Married is ticked.
bool frmCreateNew::CheckBirthDates()
{
    bool result = true;
    if (!vb::isDate(mtxDate[0]->text())) {
        message(u8("Please enter your date of birth under the Personal Details section."),
                forms::mb::Critical, u8("Personal Details"));
        result = false;
        tabMain->setSelectedTab(TabPersonal);
        // cmdSave_Click disables Next; it is needed again once the user is sent back to the first
        // tab.
        cmdNext->setEnabled(true);
        mtxDate[0]->setFocus();
    }
    if (chkMarried->value() != 0 && !vb::isDate(mtxDate[1]->text())) {
        message(u8("Please enter your spouse's date of birth under the Personal Details section."),
                forms::mb::Critical, u8("Personal Details"));
        result = false;
        tabMain->setSelectedTab(TabPersonal);
    }
    return result;
}

// Only selects the next tab; showing its page is left to tabMain_Click, so the checks there are
// not bypassed.
void frmCreateNew::cmdNext_Click()
{
    const int tab = tabMain->selectedTab();
    if (tab == TabPersonal) {
        tabMain->setSelectedTab(TabCover);
        fraMain[1]->setEnabled(true);
    } else if (tab == TabCover) {
        tabMain->setSelectedTab(TabForms);
        fraMain[2]->setEnabled(true);
    }
}

void frmCreateNew::chkMarried_Click()
{
    // Disabling keeps the text in the box, and details() passes it on together with the married
    // flag.
    mtxDate[1]->setEnabled(chkMarried->value() != 0);
}

void frmCreateNew::mtxDate_LostFocus(int index)
{
    // A date of birth must lie between 1 January 1900 and today; the upper limit is worked out
    // each time a box is left. A date that fails gets the focus back.
    const QString today = vb::formatDate(vb::Date::today(), u8("dd mmm yyyy"));
    if (!kelbase::iCheckDate(*mtxDate[index], u8("01 jan 1900"), today))
        mtxDate[index]->setFocus();
}

void frmCreateNew::mtxTR1_LostFocus(int index)
{
    if (kelbase::iCheckDate(*mtxTR1[index], QString(), QString()))
        return;
    // The focus may have been lost to a click on another tab, so the cover tab is selected again
    // and pending events are handled before the box, visible once more, takes the focus.
    if (tabMain->selectedTab() != TabCover) {
        tabMain->setSelectedTab(TabCover);
        forms::doEvents();
    }
    mtxTR1[index]->setFocus();
}

// Tab 3: the parts and their counts.

forms::MaskedEdit* frmCreateNew::countBox(CountBox box, int index) const
{
    // Anything other than Number is taken as Pages, so callers must rule out None beforehand.
    return box == CountBox::Number ? mtxNumber[index] : mtxPages[index];
}

// Gives the stored count itself, so that callers can assign to it. An index outside the array
// throws std::out_of_range.
std::int16_t& frmCreateNew::onEntry(CountBox box, int index)
{
    const auto i = static_cast<std::size_t>(index);
    return box == CountBox::Number ? iNumberOnEntry.at(i) : iPagesOnEntry.at(i);
}

// The copies the return already holds, below which count_LostFocus lets no count go. Like onEntry
// it returns a reference, through which loadPerson fills the arrays.
std::int16_t& frmCreateNew::held(CountBox box, int index)
{
    const auto i = static_cast<std::size_t>(index);
    return box == CountBox::Number ? iNumberHeld.at(i) : iPagesHeld.at(i);
}

// For a part not held, ticking simply sets its count to 1 and unticking to 0. For one that is
// held, or whose count was raised, unticking asks first: No puts the tick back, Yes moves the part
// to RemovalConfirmed and locks its controls.
void frmCreateNew::chkSupple_Click(int index)
{
    const Part& p = persons::part(index);
    forms::CheckBox* tick = chkSupple[index];
    std::int16_t& state = iSuppleState[static_cast<std::size_t>(index)];
    if (state == supple::NotHeld) {
        if (p.countBox == CountBox::None)
            return;
        onEntry(p.countBox, p.countBoxIndex) = 1;
        countBox(p.countBox, p.countBoxIndex)->setText(tick->value() == 0 ? u8("0") : u8("1"));
        return;
    }
    // Ticking, or a part already confirmed for removal, needs no question.
    if ((state != supple::Held && state != supple::CountRaised) || tick->value() != 0)
        return;
    // DefaultButton2 makes No the default, so a stray Enter removes nothing.
    const std::int16_t answer = message(u8("Remove all ") + QString(p.caption) + u8(" supplement(s) ?"),
                                        forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                                        u8("Remove Tax Form"));
    if (answer != forms::answer::Yes) {
        // Cannot bring the question up again: a click handler run for this change finds the box
        // ticked and returns at the test above.
        tick->setValue(1);
        return;
    }
    // No handler leads out of this state; only resetFormsState clears it. It also makes
    // count_LostFocus accept the 0 set below, which is under the number held.
    state = supple::RemovalConfirmed;
    tick->setEnabled(false);
    if (p.countBox != CountBox::None) {
        onEntry(p.countBox, p.countBoxIndex) = 0;
        countBox(p.countBox, p.countBoxIndex)->setText(u8("0"));
        countBox(p.countBox, p.countBoxIndex)->setEnabled(false);
    }
}

void frmCreateNew::offerGuide(int index)
{
    if (chkSupple[index]->value() != 0)
        return;
    std::int16_t topic = static_cast<std::int16_t>(index);
    // The hook, when set, takes the place of the standard guide and receives the part's index as
    // its topic.
    if (g_hooks.showGuide)
        g_hooks.showGuide(topic);
    else
        kelbase::ShowGuide(topic);
}

bool frmCreateNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int index : chkSupple.indexes()) {
            // A press on a ticked box is left alone, so unticking goes straight to
            // chkSupple_Click.
            if (watched != chkSupple[index] || chkSupple[index]->value() != 0)
                continue;
            offerGuide(index);
            // When the guide was shown it has answered for the box; the click does not tick it again.
            return kelbase::giUserLevel == 1;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmCreateNew::count_GotFocus(CountBox box, int index)
{
    forms::MaskedEdit* edit = countBox(box, index);
    // Remembers the count as the box is entered, for count_LostFocus to compare with or go back
    // to. Text that is no count shows as 0, and the earlier remembered value stays.
    if (const auto count = countValue(edit->text()))
        onEntry(box, index) = *count;
    else
        edit->setText(u8("0"));
    selectAll(edit);
}

void frmCreateNew::count_LostFocus(CountBox box, int index)
{
    // A supplement confirmed for removal keeps no copies to count; any other count is checked each
    // time its box is left.
    if (iSuppleState[static_cast<std::size_t>(persons::partOfCountBox(box, index).index)] ==
        supple::RemovalConfirmed)
        return;
    forms::MaskedEdit* edit = countBox(box, index);
    // With 2 copies held and 2 on entry: "abc" goes back to 2 silently, 1 goes back to 2 with a
    // message, and 3 stands and marks the part CountRaised when amending. With none held the floor
    // is 0, so a negative count is refused too.
    const auto count = countValue(edit->text());
    if (!count) {
        edit->setText(QString::number(onEntry(box, index)));
        return;
    }
    if (*count < held(box, index)) {
        // Corrected before the message opens, so the box already shows a count that can stand
        // while the user reads it.
        edit->setText(QString::number(held(box, index)));
        forms::msgBox(u8("You cannot remove individual instances of forms"), forms::mb::Exclamation,
                      u8("Forms"));
        return;
    }
    if (kelbase::giCreateMode != 0 && *count > onEntry(box, index))
        iSuppleState[static_cast<std::size_t>(persons::partOfCountBox(box, index).index)] =
            supple::CountRaised;
}

// Finishing and closing.

persons::ReturnDetails frmCreateNew::details() const
{
    // A snapshot of the dialog for saveReturn. Dates and counts go as the text in the boxes, with
    // no conversion here, and the state and held arrays go along so that the save can tell new
    // parts from kept and removed ones.
    persons::ReturnDetails d;
    d.editMode = kelbase::giCreateMode != 0;
    d.personNo = lPersonNo;
    d.name = mtxName->text();
    d.birthDate = mtxDate[0]->text();
    d.spouseBirthDate = mtxDate[1]->text();
    d.female = chkFemale->value();
    d.married = chkMarried->value();
    for (int k = 0; k < persons::PartCount; ++k)
        d.ticks[static_cast<std::size_t>(k)] = chkSupple[k]->value();
    for (int i = 0; i < persons::NumberBoxCount; ++i)
        d.numberTexts[static_cast<std::size_t>(i)] = mtxNumber[i]->text();
    for (int i = 0; i < persons::PagesBoxCount; ++i)
        d.pagesTexts[static_cast<std::size_t>(i)] = mtxPages[i]->text();
    d.suppleState = iSuppleState;
    d.numberHeld = iNumberHeld;
    d.pagesHeld = iPagesHeld;
    for (int i = 0; i < persons::FrontPageBoxCount; ++i)
        d.frontPage[static_cast<std::size_t>(i)] = mtxTR1[i]->text();
    return d;
}

// Saves the return and reports whether it was stored; on false the dialog stays open with the
// boxes as typed. The name is checked again here, while the dates were checked by tabMain_Click on
// the way to the forms tab, the one that shows Finish.
bool frmCreateNew::SaveDetails()
{
    if (!CheckName()) {
        tabMain->setSelectedTab(TabPersonal);
        return false;
    }
    const bool create = kelbase::giCreateMode == 0;
    // Only user level 1 is asked to confirm, and only for a new return; level 1 also gets the
    // closing message further down.
    if (create && kelbase::giUserLevel == 1) {
        const QString question = u8("You are about to create a SA100 form for ") + mtxName->text() +
                                 u8(". Are you sure this is correct ?");
        if (message(question, forms::mb::YesNo + forms::mb::Question, u8("Create Form")) !=
            forms::answer::Yes)
            return false;
    }
    kelbase::gbReturnCreated = vb::False;
    kelbase::ShowStatus(QString());
    prgStatus->setValue(0);
    // The callback moves the progress bar while the save is running, on the scale of 0 to 100 set
    // in buildToolbar.
    const persons::Outcome out =
        persons::saveReturn(*kelbase::gdbTax(), details(), [this](int value) { prgStatus->setValue(value); });
    // Cleared before the result is looked at, so the status goes away after a failure as well.
    kelbase::ClearStatus();
    if (!out.ok) {
        prgStatus->setValue(0);
        message(u8("The return details could not be saved, and nothing has been changed:\n") +
                    QString::number(out.error) + u8(" - ") + out.description,
                forms::mb::Critical, u8("Tax Form Details"));
        return false;
    }
    // An empty count was stored as 0, and shows it now.
    for (auto* boxes : {&mtxNumber, &mtxPages}) {
        for (int i : boxes->indexes()) {
            if ((*boxes)[i]->text().isEmpty())
                (*boxes)[i]->setText(u8("0"));
        }
    }
    // Taken from the outcome, because a new return has no person number until it has been saved.
    lPersonNo = out.personNo;
    if (g_hooks.returnSaved)
        g_hooks.returnSaved(lPersonNo, create);
    forms::doEvents();
    if (kelbase::giUserLevel == 1)
        message(u8("Your Tax Return details have been updated."), forms::mb::Information,
                u8("Tax Form Details"));
    // What is shown is now stored; locking the pages keeps further typing from being lost when
    // cmdSave_Click unloads the dialog.
    for (forms::Frame* page : fraMain)
        page->setEnabled(false);
    return true;
}

void frmCreateNew::ReopenPerson()
{
    // The dialog works on the saved person from here on: lPersonNo holds it.
}

void frmCreateNew::cmdSave_Click()
{
    cmdNext->setEnabled(false);
    if (!SaveDetails())
        return;
    ReopenPerson();
    // The diary was seeded in the same transaction as the return.
    unload();
}

bool frmCreateNew::closeAgreed()
{
    // Any answer other than No counts as consent.
    return message(u8("Are you sure ?"), forms::mb::YesNo + forms::mb::Question, u8("Close Create Wizard")) !=
           forms::answer::No;
}

void frmCreateNew::cmdClose_Click()
{
    if (closeAgreed())
        unload();
}
