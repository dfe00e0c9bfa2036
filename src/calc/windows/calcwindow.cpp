#include "calc/windows/calcwindow.h"

#include "calc/income/calculate.h"
#include "calc/income/toolarge.h"
#include "calc/windows/savecalcs.h"
#include "calc/tax/payments.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "shell/rows/pagerows.h"
#include "vb/text.h"

#include <QFont>
#include <QHash>
#include <QMouseEvent>
#include <QTabBar>

namespace calcwindows {

namespace {

constexpr int ClientWidth = 9075;
constexpr int ClientHeight = 5280;

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width),
                        forms::toPixels(height));
}

forms::PictureButton* button(const char* name, const char* caption, QWidget* parent, int top, int width, int height)
{
    auto* b = new forms::PictureButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    place(b, 60, top, width, height);
    return b;
}

QString tabPadding(int margin)
{
    return QStringLiteral("QTabBar::tab { padding: 3px %1px; }").arg(margin);
}

// Narrows the tabs' margins, then their type, until every caption fits the strip's width. Each
// trial restyles the bar, which costs more than the rest of making it; every window of a
// calculator has the same captions on the same strip in the same type, so the margin and size
// found once are kept for later windows.
void fitTabs(QTabBar* bar, int width)
{
    struct Fit
    {
        int margin;
        qreal points;
    };
    static QHash<QString, Fit> fitted;
    QString key = bar->font().key() + QStringLiteral("|%1|").arg(width);
    for (int i = 0; i < bar->count(); ++i)
        key += bar->tabText(i) + QLatin1Char('|');
    if (const auto found = fitted.constFind(key); found != fitted.constEnd()) {
        bar->setStyleSheet(tabPadding(found->margin));
        if (found->points != bar->font().pointSizeF()) {
            QFont smaller = bar->font();
            smaller.setPointSizeF(found->points);
            bar->setFont(smaller);
        }
        return;
    }
    const int room = width - 4;
    int margin = 7;
    for (;; --margin) {
        bar->setStyleSheet(tabPadding(margin));
        if (margin == 2 || bar->sizeHint().width() <= room)
            break;
    }
    for (QFont smaller = bar->font(); bar->sizeHint().width() > room && smaller.pointSizeF() > 6.5;) {
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
        bar->setFont(smaller);
    }
    fitted.insert(key, {margin, bar->font().pointSizeF()});
}

} // namespace

bool havePerson()
{
    if (kelbase::CurrentPerson::instance().hasPerson() && kelbase::gdbTax())
        return true;
    kelbase::ResetBusy();
    kelbase::gsMsgText = QStringLiteral("There is no current tax return. Please choose a person first.");
    kelbase::giMsgStyle = 48;
    kelbase::gsMsgTitle = QStringLiteral("Tax Calculator");
    kelbase::ShowMessage();
    return false;
}

void ToolbarPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The buttons take their own double-clicks; only the panel's free area gets here.
    if (event->button() == Qt::LeftButton && dblClick)
        dblClick();
}

CalcWindow::CalcWindow(calc::Calculator calculator, const char* name, const QString& caption,
                       const QStringList& tabs, std::span<const Pane> panes, QWidget* parent)
    : forms::Form(parent), m_calculator(calculator), m_name(QString::fromUtf8(name)), m_sheet(calculator)
{
    setObjectName(m_name);
    setCaption(caption);
    setFixedSize(forms::toPixels(ClientWidth), forms::toPixels(ClientHeight));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window's standard type, 8.25 point: every tab of the strip fits without scroll arrows.
    QFont standard = font();
    standard.setPointSizeF(8.25);
    setFont(standard);

    tabCalc = new forms::TabStrip(this);
    tabCalc->setObjectName(QStringLiteral("tabCalc"));
    for (const QString& tab : tabs)
        tabCalc->addTab(tab);
    place(tabCalc, 60, 60, 7755, 5175);
    // Five or six tabs share the strip's width: narrow margins keep every caption whole.
    tabCalc->tabBar()->setUsesScrollButtons(false);
    tabCalc->tabBar()->setFont(standard);
    fitTabs(tabCalc->tabBar(), tabCalc->width());

    for (std::size_t i = 0; i < panes.size(); ++i) {
        auto* pane = new QFrame(this);
        pane->setObjectName(QStringLiteral("picCalc(%1)").arg(i));
        pane->setAutoFillBackground(true);
        place(pane, 120, 420, PaneWidth, PaneHeight);
        buildPane(pane, panes[i], m_boxes);
        picCalc.push_back(pane);
    }
    chkCode = m_boxes.chkCode;
    if (chkCode)
        chkCode->onClick = [this] { chkCode_Click(); };

    picToolbar = new ToolbarPanel(this);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->setFrameShape(QFrame::Panel);
    picToolbar->setFrameShadow(QFrame::Raised);
    place(picToolbar, 7860, 0, 1215, ClientHeight);
    picToolbar->dblClick = [this] { GetData(); };
    cmdClose = button("cmdClose", "&Cancel", picToolbar, 60, 1035, 435);
    cmdNext = button("cmdNext", "&Next", picToolbar, 540, 1035, 435);
    cmdSave = button("cmdSave", "&Finish", picToolbar, 540, 1032, 432);
    cmdSave->hide();
    cmdPrint = button("cmdPrint", "&Print", picToolbar, 1020, 1035, 435);
    // Print saves what the sheet shows: it waits for a complete run.
    cmdPrint->setEnabled(false);
    prgStatus = new forms::ProgressBar(picToolbar);
    prgStatus->setObjectName(QStringLiteral("prgStatus"));
    prgStatus->setTextVisible(false);
    prgStatus->setMax(100);
    place(prgStatus, 60, 1500, 1035, 255);

    cmdClose->onClick = [this] { cmdClose_Click(); };
    cmdNext->onClick = [this] { cmdNext_Click(); };
    cmdSave->onClick = [this] { cmdSave_Click(); };
    cmdPrint->onClick = [this] { cmdPrint_Click(); };
    tabCalc->onClick = [this] { tabCalc_Click(); };
    tabCalc->setSelectedTab(1);
    tabCalc_Click();
}

void CalcWindow::formLoad()
{
    kelbase::FormOpened(FormKind, this);
    kelbase::CenterForm(this);
}

void CalcWindow::formActivate()
{
    kelbase::ResetBusy();
    forms::doEvents();
    GetData();
}

void CalcWindow::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(FormKind);
}

void CalcWindow::tabCalc_Click()
{
    tabCalc->lower();
    const int pane = tabCalc->selectedTab() - 1;
    if (pane >= 0 && std::size_t(pane) < picCalc.size())
        picCalc[std::size_t(pane)]->raise();
}

void CalcWindow::cmdNext_Click()
{
    int tab = tabCalc->selectedTab() + 1;
    if (tab > tabCalc->tabCount())
        tab = 1;
    tabCalc->setSelectedTab(tab);
}

void CalcWindow::cmdClose_Click()
{
    forms::doEvents();
    unload();
}

void CalcWindow::setSaveable(bool on)
{
    m_complete = on;
    cmdPrint->setEnabled(on);
    cmdSave->setEnabled(on);
}

// The figures were computed in plain C++; here the window shows them in the order the steps
// showed them, repainting as it goes without running other window messages, so nothing can
// close the window or start another run half way through.
void CalcWindow::replay(const calc::RunRecord& record)
{
    for (const calc::RunEvent& event : record.events()) {
        switch (event.kind) {
        case calc::RunEvent::Kind::SelectTab:
            if (event.value >= 1 && event.value <= tabCalc->tabCount())
                tabCalc->setSelectedTab(event.value);
            break;
        case calc::RunEvent::Kind::Advance:
            if (event.value <= prgStatus->max())
                prgStatus->setValue(event.value);
            prgStatus->repaint();
            break;
        case calc::RunEvent::Kind::Show:
            // A step often shows again what a box already holds; setting it again would only lay
            // out the same text anew.
            if (forms::MaskedEdit* target = box(event.control, event.value); target && target->text() != event.text)
                target->setText(event.text);
            break;
        case calc::RunEvent::Kind::Repaint:
            repaint();
            break;
        case calc::RunEvent::Kind::Step:
            break;
        }
    }
}

void CalcWindow::showCoding()
{
    if (!chkCode)
        return;
    m_settingTick = true;
    chkCode->setEnabled(m_coding.offered);
    chkCode->setValue(m_coding.ticked ? 1 : 0);
    m_settingTick = false;
}

// Shows a failing step once through the common error message; gives true when the user asks to
// try again.
bool CalcWindow::reportFailure(std::string_view step, const vb::Error& error, const char* where)
{
    // A figure beyond the sheet's range: the same return gives it again, so there is nothing to retry.
    const QString tooLarge = calc::tooLargeMessage(error, step);
    if (!tooLarge.isEmpty()) {
        kelbase::gsMsgText = tooLarge;
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = QStringLiteral("Tax Calculator");
        kelbase::ShowMessage();
        return false;
    }
    const QString location = m_name + QStringLiteral(":") + QString::fromUtf8(where);
    QString text = error.description();
    if (!step.empty() && step != where)
        text += QStringLiteral(" (") + QString::fromUtf8(step.data(), qsizetype(step.size())) + QStringLiteral(")");
    const std::int16_t answer =
        kelbase::iErrorHandler(location, 2, kelbase::HandledError{error.number(), text, 0});
    return answer == forms::answer::Retry;
}

void CalcWindow::GetData()
{
    if (m_running)
        return;
    m_running = true;
    kelbase::ShowStatus(QStringLiteral("Getting data..."));
    kelbase::giMsgStyle = 48;
    kelbase::gsMsgTitle = QStringLiteral("Tax Calculator");
    const jet::Database* db = kelbase::gdbTax();
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    for (bool again = true; again;) {
        again = false;
        try {
            // A run without the pages that have no row would work the return as if they were empty.
            const QString missing =
                db ? kelbase::pagesWithoutRowMessage(*db, person, QStringLiteral("The tax cannot be calculated"))
                   : QString();
            if (!missing.isEmpty()) {
                kelbase::gsMsgText = missing;
                kelbase::ShowMessage();
                setSaveable(false);
                break;
            }
            calc::Result result = db ? calc::calculate(*db, person, m_calculator,
                                                       calc::calculatorSteps(m_calculator), m_coding)
                                     : calc::Result(m_calculator);
            if (!result.found) {
                kelbase::gsMsgText = calc::PersonNotFound;
                kelbase::ShowMessage();
                setSaveable(false);
                break;
            }
            prgStatus->setMax(calc::ProgressSteps);
            prgStatus->setValue(0);
            replay(result.record);
            m_sheet = result.sheet;
            m_fields = result.fields;
            m_coding = result.coding;
            m_read = result.read;
            showCoding();
            cmdNext->hide();
            cmdSave->show();
            setSaveable(true);
        } catch (const calc::StepError& error) {
            setSaveable(false);
            again = reportFailure(error.step(), error, "GetData");
        } catch (const vb::Error& error) {
            setSaveable(false);
            again = reportFailure({}, error, "GetData");
        }
    }
    kelbase::ClearStatus();
    m_running = false;
}

// The user's tick: only the payments on account are worked again, from the last complete run.
void CalcWindow::chkCode_Click()
{
    if (m_settingTick)
        return;
    const bool ticked = chkCode->value() == 1;
    if (!m_complete || m_running) {
        // No figures to work on yet: the choice waits for the run.
        m_coding.ticked = ticked && m_coding.offered;
        return;
    }
    calc::Sheet sheet = m_sheet;
    calc::WorkingFields fields = m_fields;
    calc::CodingChoice coding = m_coding;
    calc::RunRecord record;
    try {
        calc::tax::chkCode_Click(m_calculator, sheet, fields, record, coding, ticked);
    } catch (const vb::Error& error) {
        reportFailure("chkCode_Click", error, "chkCode_Click");
        showCoding();
        return;
    }
    m_sheet = sheet;
    m_fields = fields;
    m_coding = coding;
    replay(record);
    showCoding();
}

namespace {

struct Report
{
    const char* busy;
    const char* file;
    const char* title;
};

Report reportOf(calc::Calculator calculator)
{
    switch (calculator) {
    case calc::Calculator::Gains:
        return {"Saving data...", "taxgain.rpt", "Tax Calculations Report (Gains)"};
    case calc::Calculator::Both:
        return {"Saving data...", "taxboth.rpt", "Tax Calculations Report (Lump Sums/Gains)"};
    case calc::Calculator::Lump:
        return {"Saving data...", "taxlump.rpt", "Tax Calculations Report (Lump Sums)"};
    case calc::Calculator::Standard:
        break;
    }
    return {"Saving calculations...", "taxcalc.rpt", "Tax Calculations Report"};
}

} // namespace

// Stores the last complete run's figures; a failure is shown, Retry saves again, and the database
// stays as it was. Figures worked from a return that has changed since (another window or another
// user saved a page meanwhile) are not stored: the user is told, the tax is worked out again and
// shown, and the user saves that. Gives true once saved.
bool CalcWindow::save()
{
    if (!m_complete)
        return false;
    const jet::Database* db = kelbase::gdbTax();
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    kelbase::ShowStatus(QString::fromUtf8(reportOf(m_calculator).busy));
    bool saved = false;
    bool stale = false;
    for (bool again = db != nullptr; again;) {
        again = false;
        try {
            saved = SaveCalcs(*db, person, m_sheet, kelbase::CurrentPerson::instance().recordset(), &m_read);
            stale = !saved;
        } catch (const vb::Error& error) {
            const std::int16_t answer = kelbase::iErrorHandler(
                QStringLiteral("TAXCALC:SaveCalcs"), 2, kelbase::HandledError{error.number(), error.description(), 0});
            again = answer == forms::answer::Retry;
        }
    }
    kelbase::ClearStatus();
    if (stale) {
        kelbase::gsMsgText = ReturnChangedText;
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = QStringLiteral("Tax Calculator");
        kelbase::ShowMessage();
        GetData();
    }
    return saved;
}

void CalcWindow::cmdSave_Click()
{
    if (!save())
        return;
    if (kelbase::giUserLevel == 1) {
        kelbase::gsMsgText = QStringLiteral("Calculated tax details have been entered onto the Tax Return form.");
        kelbase::giMsgStyle = 64;
        kelbase::gsMsgTitle = QStringLiteral("Tax Calculator");
        kelbase::ShowMessage();
    }
    cmdClose_Click();
}

void CalcWindow::cmdPrint_Click()
{
    if (!save())
        return;
    const Report report = reportOf(m_calculator);
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    kelbase::Reports(QString::fromUtf8(report.file), QString::fromUtf8(report.title),
                     QStringLiteral("{%1.PERSONNO} =").arg(QString::fromLatin1(calc::resultTable(m_calculator).data(), qsizetype(calc::resultTable(m_calculator).size()))) + vb::str(double(person)),
                     vb::Variant(true));
}

} // namespace calcwindows
