#include "coder/window/frmtaxcoder.h"

#include "calc/income/toolarge.h"
#include "calc/rules/sequence.h"
#include "coder/income/check.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/modal.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/rows/pagerows.h"

#include <QFont>
#include <QFrame>

#include <array>
#include <iterator>
#include <QLabel>
#include <QLineEdit>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr int FormKind = 10;
constexpr int ProgressSteps = 22;
constexpr int BoxWidth = 1515;
constexpr int BoxHeight = 255;
constexpr int CodeHeight = 315;
constexpr int LeftCaption = 120;
constexpr int LeftBox = 2280;
constexpr int RightBox = 6420;

enum class Type { Plain, Bold, Large, Heading };

// One caption of the calculation panel and the box beside it, if any ("" for none).
struct Line
{
    int top;
    int captionLeft;
    const char* caption;
    Type type;
    const char* box;
    int index;
};

// Top to bottom as the panel shows them; a doubled ampersand shows as one "&".
constexpr Line kLines[] = {
    {60, 4080, "BENEFITS", Type::Heading, "", 0},
    {120, LeftCaption, "ALLOWANCES (as income deductions)", Type::Heading, "", 0},
    {360, LeftCaption, "Personal allowance", Type::Plain, "mskAllow", 0},
    {360, 4080, "State Pension", Type::Plain, "mtxBenefit", 0},
    {660, LeftCaption, "Age-related allowance", Type::Plain, "mskAllow", 1},
    {660, 4080, "Company Vehicle Benefits", Type::Plain, "mtxBenefit", 1},
    {960, LeftCaption, "Blind person's allowance", Type::Plain, "mskAllow", 2},
    {960, 4080, "Company Fuel Benefits", Type::Plain, "mtxBenefit", 2},
    {1260, LeftCaption, "Transitional allowance", Type::Plain, "mskAllow", 3},
    {1260, 4080, "Other Benefits", Type::Plain, "mtxBenefit", 3},
    {1560, LeftCaption, "Blind person's surplus", Type::Plain, "mskAllow", 4},
    {1560, 4080, "Prior Year Elements", Type::Plain, "mtxBenefit", 4},
    {1920, LeftCaption, "TOTAL ALLOWANCES", Type::Bold, "mskAllow", 5},
    {1920, 4080, "TOTAL BENEFITS", Type::Bold, "mtxBenefit", 5},
    {2280, LeftCaption, "ALLOWANCES && RELIEFS (as tax)", Type::Heading, "", 0},
    {2520, LeftCaption, "Married couple's allowance", Type::Plain, "mskAllTax", 0},
    {2820, LeftCaption, "Married couple's surplus", Type::Plain, "mskAllTax", 1},
    {2940, 4020, "Allowance Restriction", Type::Plain, "mtxRestriction", 0},
    {3120, LeftCaption, "Additional personal allowance", Type::Plain, "mskAllTax", 2},
    {3420, LeftCaption, "Widow's bereavement all'nce", Type::Plain, "mskAllTax", 3},
    {3720, LeftCaption, "Interest on loans", Type::Plain, "mskAllTax", 4},
    {3780, 4020, "Total Net Allowances", Type::Large, "mtxNetAllowance", 0},
    {4020, LeftCaption, "Maintenance && alimoney", Type::Plain, "mskAllTax", 5},
    {4200, 4020, "Estimated Tax Code", Type::Large, "txtCode", 0},
    {4380, LeftCaption, "TOTAL ALLOWANCES", Type::Bold, "mskAllTax", 6},
};

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width),
                        forms::toPixels(height));
}

QFont fontFor(Type type, const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(type == Type::Large ? 9.75 : 8.25);
    font.setBold(type != Type::Plain);
    // The captions were laid out for a narrow typeface: a condensed one keeps them clear of the boxes.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// A caption wider than its place in this typeface steps down a little rather than lose its end.
// The size it comes to is kept for the later windows of the same typeface, since finding it
// measures the caption again at every step.
void fitCaption(QLabel& label, std::size_t line)
{
    struct Fitted
    {
        QString fontKey; // the typeface the caption was measured in
        qreal size = 0;
    };
    static std::array<Fitted, std::size(kLines)> fitted;
    Fitted& known = fitted[line];
    const QString key = label.font().key();
    if (known.fontKey != key) {
        for (QFont smaller = label.font(); label.sizeHint().width() > label.width() && smaller.pointSizeF() > 7;) {
            smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
            label.setFont(smaller);
        }
        known = {.fontKey = key, .size = label.font().pointSizeF()};
    } else if (known.size != label.font().pointSizeF()) {
        QFont smaller = label.font();
        smaller.setPointSizeF(known.size);
        label.setFont(smaller);
    }
}

// Where a failing step is reported: the routines that report through the shared reporter under
// their own names, and the window's pipeline for the rest.
QString failureLocation(std::string_view step)
{
    if (step == "CalcVehicleBenefits")
        return u8("TAXASSES:CalcVehicleBenefits");
    if (step == "lCallFuelBenefits")
        return u8("TAXCODER:CallFuelBenefits");
    return u8("frmTaxCoder:GetCodeData");
}

} // namespace

frmTaxCoder::frmTaxCoder(QWidget* parent) : forms::Form(parent)
{
    setObjectName(u8("frmTaxCoder"));
    setCaption(u8("Tax Code Checker"));
    setFixedSize(forms::toPixels(9465), forms::toPixels(5595));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(u8("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    place(Picture1, 60, 60, 8115, 4875);

    int labelIndex = 0;
    for (std::size_t at = 0; at < std::size(kLines); ++at) {
        const Line& line = kLines[at];
        const std::string_view name = line.box;
        // A doubled ampersand of a caption shows as one; the captions take no access key, so a plain
        // label without a buddy shows the ampersand as it stands.
        auto* label = new QLabel(QString(u8(line.caption)).replace(u8("&&"), u8("&")), Picture1);
        label->setFont(fontFor(line.type, font()));
        const bool left = line.captionLeft == LeftCaption;
        label->setObjectName(left ? u8("lblCalc(%1)").arg(labelIndex++) : u8("lblDetail(%1)").arg(line.top));
        const int boxLeft = left ? LeftBox : RightBox;
        const int height = name == "txtCode" ? CodeHeight : BoxHeight;
        place(label, line.captionLeft, line.top + 30, boxLeft - line.captionLeft - 30, height);
        if (name.empty()) {
            label->setGeometry(label->x(), forms::toPixels(line.top), forms::toPixels(4000), label->height());
            continue;
        }
        fitCaption(*label, at);
        if (name == "txtCode") {
            txtCode = new QLineEdit(Picture1);
            txtCode->setObjectName(u8("txtCode"));
            txtCode->setFont(fontFor(Type::Large, font()));
            txtCode->setReadOnly(true);
            place(txtCode, boxLeft, line.top, BoxWidth, CodeHeight);
            continue;
        }
        auto* edit = new forms::MaskedEdit(Picture1);
        edit->setFormat(u8("#,##0"));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setFont(fontFor(line.type == Type::Large ? Type::Large : Type::Bold, font()));
        place(edit, boxLeft, line.top, BoxWidth, BoxHeight);
        const auto index = std::size_t(line.index);
        if (name == "mskAllow") {
            mskAllow[index] = edit;
            edit->setObjectName(u8("mskAllow(%1)").arg(line.index));
        } else if (name == "mskAllTax") {
            mskAllTax[index] = edit;
            edit->setObjectName(u8("mskAllTax(%1)").arg(line.index));
        } else if (name == "mtxBenefit") {
            mtxBenefit[index] = edit;
            edit->setObjectName(u8("mtxBenefit(%1)").arg(line.index));
        } else if (name == "mtxRestriction") {
            mtxRestriction = edit;
            edit->setObjectName(u8("mtxRestriction"));
        } else {
            mtxNetAllowance = edit;
            edit->setObjectName(u8("mtxNetAllowance"));
        }
    }

    Label1 = new forms::Label(
        u8("The tax code is based on information you have supplied to Lodgeon and may not take into "
           "account other information unavailable at this time. Do not send these details to the "
           "Inland Revenue."),
        this);
    Label1->setObjectName(u8("Label1"));
    Label1->setWordWrap(true);
    Label1->setFont(fontFor(Type::Plain, font()));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label1, 60, 4980, 8115, 555);

    picToolbar = new QFrame(this);
    picToolbar->setObjectName(u8("picToolbar"));
    picToolbar->setFrameShape(QFrame::Panel);
    picToolbar->setFrameShadow(QFrame::Raised);
    place(picToolbar, 9465 - 1215, 0, 1215, 5595);
    cmdClose = new forms::PictureButton(u8("&Close"), picToolbar);
    cmdClose->setObjectName(u8("cmdClose"));
    place(cmdClose, 60, 60, 1035, 435);
    cmdClose->onClick = [this] { unload(); };
    prgStatus = new forms::ProgressBar(picToolbar);
    prgStatus->setObjectName(u8("prgStatus"));
    prgStatus->setTextVisible(false);
    place(prgStatus, 60, 600, 1035, 255);
}

void frmTaxCoder::formLoad()
{
    kelbase::FormOpened(FormKind, this);
    kelbase::CenterForm(this);
}

void frmTaxCoder::formActivate()
{
    forms::doEvents();
    // The boxes show their figures formatted only while they do not have the focus.
    cmdClose->setFocus();
    kelbase::ResetBusy();
    GetCodeData();
}

void frmTaxCoder::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(FormKind);
}

forms::MaskedEdit* frmTaxCoder::box(std::string_view control, int index) const
{
    const auto at = [index](const auto& boxes) -> forms::MaskedEdit* {
        return index >= 0 && std::size_t(index) < boxes.size() ? boxes[std::size_t(index)] : nullptr;
    };
    if (control == "mskAllow")
        return at(mskAllow);
    if (control == "mskAllTax")
        return at(mskAllTax);
    if (control == "mtxBenefit")
        return at(mtxBenefit);
    if (control == "mtxRestriction")
        return mtxRestriction;
    if (control == "mtxNetAllowance")
        return mtxNetAllowance;
    return nullptr;
}

// The steps computed in plain C++; here their boxes and advances are shown in the order they came,
// each repainted at once without running other window messages, so nothing can close the window
// half way through.
void frmTaxCoder::replay(const calc::RunRecord& record)
{
    for (const calc::RunEvent& event : record.events()) {
        switch (event.kind) {
        case calc::RunEvent::Kind::Advance:
            if (event.value <= prgStatus->max())
                prgStatus->setValue(event.value);
            prgStatus->repaint();
            break;
        case calc::RunEvent::Kind::Show:
            // A running total is often shown again as it stands; setting it again would only lay
            // out the same text anew.
            if (forms::MaskedEdit* target = box(event.control, event.value); target && target->text() != event.text)
                target->setText(event.text);
            break;
        case calc::RunEvent::Kind::Repaint:
            repaint();
            break;
        case calc::RunEvent::Kind::SelectTab:
        case calc::RunEvent::Kind::Step:
            break;
        }
    }
}

void frmTaxCoder::reportStepFailure(std::string_view step, int number, const QString& description)
{
    // A figure beyond the range of the working: the same return gives it again, so it is told once.
    const QString tooLarge = calc::tooLargeMessage(vb::Error(number, description), step);
    if (!tooLarge.isEmpty()) {
        kelbase::gsMsgText = tooLarge;
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = u8("Tax Code Checker");
        kelbase::ShowMessage();
        return;
    }
    QString text = description;
    if (failureLocation(step) == u8("frmTaxCoder:GetCodeData"))
        text += u8(" (") + QString::fromUtf8(step.data(), qsizetype(step.size())) + u8(")");
    kelbase::iErrorHandler(failureLocation(step), 0, kelbase::HandledError{number, text, 0});
}

void frmTaxCoder::GetCodeData()
{
    if (m_running)
        return;
    m_running = true;
    kelbase::ShowStatus(u8("Getting data..."));
    kelbase::giMsgStyle = 48;
    kelbase::gsMsgTitle = u8("Tax Code Checker");
    const jet::Database* db = kelbase::gdbTax();
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    try {
        // A check without the pages that have no row would work the code as if they were empty.
        const QString missing =
            db ? kelbase::pagesWithoutRowMessage(*db, person, u8("The tax code cannot be checked")) : QString();
        if (!missing.isEmpty()) {
            kelbase::gsMsgText = missing;
            kelbase::ShowMessage();
            kelbase::ClearStatus();
            m_running = false;
            return;
        }
        const coder::CheckResult result =
            db ? coder::estimate(*db, person) : coder::CheckResult{};
        if (!result.found) {
            kelbase::gsMsgText = u8("Person record,not found.");
            kelbase::ShowMessage();
        } else {
            prgStatus->setMax(ProgressSteps);
            prgStatus->setValue(0);
            replay(result.record);
            txtCode->setText(result.values.sTaxCode);
        }
    } catch (const calc::StepError& error) {
        reportStepFailure(error.step(), error.number(), error.description());
    } catch (const vb::Error& error) {
        reportStepFailure("GetCodeData", error.number(), error.description());
    }
    kelbase::ClearStatus();
    m_running = false;
}

void showTaxCoder()
{
    const jet::Database* db = kelbase::gdbTax();
    if (!kelbase::CurrentPerson::instance().hasPerson() || !db) {
        kelbase::ResetBusy();
        kelbase::gsMsgText = u8("There is no tax return to check. Please choose a person first.");
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = u8("Tax Code Checker");
        kelbase::ShowMessage();
        return;
    }
    frmTaxCoder window;
    window.showModal();
}

void registerCoderWindow()
{
    menucommands::setWindow(u8("frmTaxCoder"), showTaxCoder);
}
