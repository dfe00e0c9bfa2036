#include "pages/shares/frmshares.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "jet/database.h"
#include "pages/wizard/copyscroller.h"
#include "pages/wizard/transfer.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/core/taxyear.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "vb/dates.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <QEvent>
#include <QGridLayout>
#include <QTabBar>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace pages {

namespace {

using namespace shares::amount;

const QString Title = QStringLiteral("Share Options Wizard");

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

struct TabText
{
    const char* caption;
    const char* tooltip;
};
constexpr TabText Tabs[] = {
    {"Grant", "Approved savings-related share option schemes (SAYE schemes)"},
    {"Exercise", "Approved discretionary share options"},
    {"Cancelation/Release", "Cancellation or release of options"},
    {"Aquired", "Shares received from your employment"},
};

constexpr const char* AmountLabels[] = {
    "Market value per share",   "Number of shares bought", "Total market value of shares bought",
    "Option price per share",   "Total price paid for shares", "Amount received",
    "Amount paid for option",   "Taxable amount",          "Value of option (or valuation)",
};

constexpr const char* AmountHelp[] = {
    "Enter the market value per share.", "Enter the number of shares bought.", nullptr,
    "Enter the option price of the share scheme.", nullptr, "Enter the amount received for the release of the option.",
    "Enter the amount paid for the option.", nullptr, "Enter the market value per share.",
};

constexpr const char* DateHelp[] = {
    "For a grant of an option, enter the date granted.",
    "For the exercise of an option, enter the date granted.",
    "For the cancellation or release of an option, enter the date granted.",
    "For the exercise of an option, enter the date that the option was exercised.",
};

// The dates of the year's events (a grant, an exercise) lie in the tax year; the date an option
// exercised, cancelled or released was granted may lie in any earlier year. The highest date is the
// check's own, the last day of the return's year.
QString firstOfYear()
{
    return vb::formatDate(kelbase::yearStart(kelbase::ReturnYear), QStringLiteral("dd mmm yyyy"));
}
const QString AnyYear = QStringLiteral("1 jan 1900");

// The pages the event is saved onto. A figure typed there is replaced only on the user's yes; the
// event's codes are the wizard's own and page 1's totals the page's.
constexpr const char* Page2Codes[] = {"TYPE", "EVENT"};

// "2_36a" reads "2.36", as the page numbers the line.
QString boxNumber(const QString& column)
{
    QString number = column;
    if (!number.isEmpty() && number.back().isLetter())
        number.chop(1);
    return number.replace(QLatin1Char('_'), QLatin1Char('.'));
}

constexpr wizard::GuardedPage GuardedPages[] = {
    {.table = "_SS2", .workedOut = Page2Codes, .boxName = boxNumber},
    {.table = "_SS1", .boxName = boxNumber},
};

bool derived(int index)
{
    return index == TotalValue || index == TotalPrice || index == Taxable;
}

forms::MaskedEdit* makeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new forms::MaskedEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QString indexed(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// A derived amount written into its box: the plain text of the value; empty when the value lies
// beyond the range of money.
template <class Work> QString resultOf(Work work)
{
    try {
        return work();
    } catch (const vb::Error&) {
        return QString();
    }
}

// A box's text as a floating-point number: 0 when empty or not a number.
double numberOf(const QString& text)
{
    double value = 0;
    return vb::parseNumber(text, &value) ? value : 0.0;
}

} // namespace

frmShares::frmShares(QWidget* parent) : forms::Form(parent)
{
    setObjectName(QStringLiteral("frmShares"));
    setCaption(Title);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTop());
    tabShares = new forms::TabStrip(this);
    tabShares->setObjectName(QStringLiteral("tabShares"));
    for (const TabText& t : Tabs)
        tabShares->addTab(u8(t.caption), u8(t.tooltip));
    left->addWidget(tabShares);
    left->addWidget(buildPanel(), 1);
    lblHelp = new forms::Label(QString(), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    lblHelp->setMinimumHeight(forms::toPixels(675));
    lblHelp->setAutoFillBackground(true);
    QPalette palette = lblHelp->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    lblHelp->setPalette(palette);
    left->addWidget(lblHelp);
    outer->addLayout(left, 1);
    outer->addWidget(buildButtons());

    tabShares->onClick = [this] { tabShares_Click(); };
    // The strip's tabs take the focus for it.
    tabShares->tabBar()->installEventFilter(this);
}

bool frmShares::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabShares->tabBar() && event->type() == QEvent::FocusIn)
        setHelpLine(u8("Select the taxable event for the share option. NB - make sure that you do this before "
                       "entering any amounts or numbers."));
    return forms::Form::eventFilter(watched, event);
}

QWidget* frmShares::buildTop()
{
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("picMain"));
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(4, 4, 4, 4);
    const auto label = [&](const char* name, const char* text) {
        auto* made = new forms::Label(u8(text), top);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    grid->addWidget(label("lblMain(6)", "Name of company"), 0, 0);
    grid->addWidget(label("lblMain(11)", "Class of share"), 2, 0);
    for (int i = 0; i < 2; ++i) {
        mtxText[i] = makeEdit(indexed("mtxText", i), top);
        mtxText[i]->setMaxLength(40);
        mtxText[i]->setMinimumWidth(forms::toPixels(3135));
        grid->addWidget(mtxText[i], 1 + 2 * i, 0);
    }
    mtxText[0]->focusEvents.gotFocus = [this] {
        setHelpLine(u8("Enter name of the company in which shares are owned."));
        mtxText[0]->selectAll();
    };
    mtxText[1]->focusEvents.gotFocus = [this] {
        setHelpLine(u8("Enter the type of share. e.g., Ordinary 10p."));
        mtxText[1]->selectAll();
    };
    grid->setColumnMinimumWidth(1, 12);
    grid->addWidget(label("lblShares(3)", "Date Exercised"), 0, 3);
    grid->addWidget(label("lblShares(2)", "Date Granted"), 0, 4);
    grid->addWidget(label("lblShares(7)", "Grant"), 1, 2);
    grid->addWidget(label("lblShares(0)", "Exercise"), 2, 2);
    grid->addWidget(label("lblShares(1)", "Cancellation/Release"), 3, 2, 1, 2);
    const std::pair<int, int> places[] = {{1, 4}, {2, 4}, {3, 4}, {2, 3}};
    for (int i = 0; i < 4; ++i) {
        mtxDate[i] = makeEdit(indexed("mtxDate", i), top);
        mtxDate[i]->setMask(QStringLiteral("##/##/####"));
        mtxDate[i]->setFormat(QStringLiteral("dd/mm/yyyy"));
        mtxDate[i]->setMaxLength(10);
        mtxDate[i]->setFixedWidth(forms::toPixels(1275));
        grid->addWidget(mtxDate[i], places[i].first, places[i].second);
        mtxDate[i]->focusEvents.gotFocus = [this, i] {
            setHelpLine(u8(DateHelp[i]));
            mtxDate[i]->selectAll();
        };
        mtxDate[i]->focusEvents.lostFocus = [this, i] { mtxDate_LostFocus(i); };
    }
    // Tab runs through the dates as they stand: row by row, the date exercised before the date
    // granted of the exercise row.
    setTabOrder(mtxDate[0], mtxDate[3]);
    setTabOrder(mtxDate[3], mtxDate[1]);
    setTabOrder(mtxDate[1], mtxDate[2]);
    return top;
}

QWidget* frmShares::buildPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("picShares(1)"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    auto* lists = new QVBoxLayout;
    optType = new forms::OptionList(QStringLiteral("Type"), panel);
    optType->setObjectName(QStringLiteral("optType"));
    optAcquired = new forms::OptionList(QStringLiteral("Shares Acquired by"), panel);
    optAcquired->setObjectName(QStringLiteral("optAcquired"));
    const char* const types[] = {"Approved SAYE scheme", "Approved discretionary", "Unapproved scheme"};
    const char* const kinds[] = {"Received from employment", "Shares as benefit", "Post acquisition charges"};
    for (int code = 1; code <= 3; ++code) {
        optType->addOption(u8(types[code - 1]), code);
        optAcquired->addOption(u8(kinds[code - 1]), code);
    }
    optType->focusEvents.gotFocus = [this] { setHelpLine(u8("Choose the type of share option scheme.")); };
    optAcquired->focusEvents.gotFocus = [this] { setHelpLine(u8("Choose the way the shares were acquired.")); };
    // The two lists take turns in one place.
    lists->addWidget(optType);
    lists->addWidget(optAcquired);
    chkQuoted = new forms::CheckBox(QStringLiteral("Shares Unquoted"), panel);
    chkQuoted->setObjectName(QStringLiteral("chkQuoted"));
    chkQuoted->focusEvents.gotFocus = [this] {
        setHelpLine(u8("Tick here if the shares are in a company not quoted on a recognised stock exchange."));
    };
    lists->addWidget(chkQuoted);
    lists->addStretch(1);
    row->addLayout(lists);

    auto* boxes = new QGridLayout;
    for (int i = 0; i < Count; ++i) {
        lblAmount[i] = new forms::Label(u8(AmountLabels[i]), panel);
        lblAmount[i]->setObjectName(indexed("lblAmount", i));
        mtxAmount[i] = makeEdit(indexed("mtxAmount", i), panel);
        mtxAmount[i]->setFormat(i == Shares ? QStringLiteral("#,##0") : QStringLiteral("Currency"));
        mtxAmount[i]->setMaxLength(64);
        mtxAmount[i]->setAlignment(Qt::AlignRight);
        mtxAmount[i]->setFixedWidth(forms::toPixels(1395));
        wireAmount(i);
    }
    // Rows 1 to 8; (8) shares row 1 with (0), and the grant's caption of row 5 shares it with (4).
    constexpr int RowOf[] = {0, 1, 2, 3, 4, 5, 6, 7, 0};
    for (int i = 0; i < Count; ++i) {
        if (i != GrantValue)
            boxes->addWidget(lblAmount[i], RowOf[i], 0);
        boxes->addWidget(mtxAmount[i], RowOf[i], 1);
    }
    boxes->addWidget(lblAmount[GrantValue], TotalPrice, 0);
    // The captions' column keeps the width of the longest, so the window keeps its size from tab to tab.
    int widest = 0;
    for (forms::Label* caption : lblAmount)
        widest = std::max(widest, caption->sizeHint().width());
    boxes->setColumnMinimumWidth(0, widest);
    boxes->setRowStretch(Count, 1);
    row->addLayout(boxes, 1);

    // The grant's market value stands in row 1 in place of (0): Tab goes on from it down the rows.
    setTabOrder(mtxAmount[MarketValue], mtxAmount[GrantValue]);
    setTabOrder(mtxAmount[GrantValue], mtxAmount[Shares]);

    optAcquired->hide();
    mtxAmount[GrantValue]->hide();
    lblAmount[GrantValue]->hide();
    return panel;
}

void frmShares::wireAmount(int index)
{
    forms::MaskedEdit* box = mtxAmount[index];
    box->change = [this, index] { mtxAmount_Change(index); };
    if (derived(index)) {
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
        return;
    }
    box->focusEvents.gotFocus = [this, index] {
        if (AmountHelp[index])
            setHelpLine(u8(AmountHelp[index]));
        mtxAmount[index]->selectAll();
    };
    box->focusEvents.lostFocus = [this, index] { mtxAmount_LostFocus(index); };
}

QWidget* frmShares::buildButtons()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("picToolbar"));
    auto* column = new QVBoxLayout(bar);
    const auto button = [&](const char* name, const char* caption, const char* tip) {
        auto* made = new forms::PictureButton(u8(caption), bar);
        made->setObjectName(QString::fromLatin1(name));
        made->setToolTip(u8(tip));
        column->addWidget(made);
        return made;
    };
    cmdClose = button("cmdClose", "&Close", "Close shre options wizard");
    cmdCalc = button("cmdCalc", "Ca&lc", "Close shre options wizard");
    cmdSave = button("cmdSave", "&Finish", "Save details and close form");
    prgStatus = new forms::ProgressBar(bar);
    prgStatus->setObjectName(QStringLiteral("prgStatus"));
    prgStatus->setFixedWidth(forms::toPixels(972));
    column->addWidget(prgStatus);
    column->addStretch(1);
    m_copy = new wizard::CopyScroller(this, bar);
    m_copy->setCountColumn(QStringLiteral("SHARES"));
    m_copy->setNoCopyMessage(QStringLiteral("There are no share option events for this person."), Title);
    m_copy->leaving = [this] { return SaveEvent(); };
    m_copy->shown = [this] { LoadEvent(); };
    column->addWidget(m_copy);
    cmdClose->onClick = [this] { unload(); };
    cmdSave->onClick = [this] { cmdSave_Click(); };
    return bar;
}

void frmShares::showWizard()
{
    frmShares wizard;
    wizard.showModal();
}

// ---- Opening, activation, closing -------------------------------------------------------------

void frmShares::formLoad()
{
    kelbase::FormOpened(kelbase::kind::Shares, this);
    m_registered = true;
    kelbase::CenterForm(this);
    optAcquired->hide();
    optType->setValue(1);
    optAcquired->setValue(1);
    const auto watch = [this](auto& boxes) {
        for (forms::MaskedEdit* box : boxes)
            connect(box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    };
    watch(mtxText);
    watch(mtxDate);
    watch(mtxAmount);
    applyTooltips();
    // The caption follows the copy shown; a person without a share event has nothing to show.
    m_copy->setCaptionPrefix(QStringLiteral("Share Options Wizard - Copy"));
    if (!m_copy->place())
        unload();
}

void frmShares::applyTooltips()
{
    if (kelbase::giUserLevel == 1)
        return;
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTip(QString());
    for (int t = 1; t <= tabShares->tabCount(); ++t)
        tabShares->setTabToolTip(t, QString());
}

void frmShares::formActivate()
{
    mtxText[0]->setFocus(Qt::OtherFocusReason);
    kelbase::ResetBusy();
    forms::doEvents();
    LoadEvent();
}

// Close and the close box leave an event typed and not saved only after a yes (default No).
void frmShares::formQueryUnload(bool& cancel, forms::UnloadMode /*mode*/)
{
    if (!m_typed)
        return;
    kelbase::gsMsgText = QStringLiteral("The share option event shown has not been saved. Close without saving it ?");
    kelbase::gsMsgTitle = Title;
    kelbase::giMsgStyle = forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2;
    if (kelbase::ShowMessage() != forms::answer::Yes)
        cancel = true;
}

void frmShares::formUnload(bool& /*cancel*/)
{
    if (m_registered)
        kelbase::FormClosed(kelbase::kind::Shares);
    m_registered = false;
}

void frmShares::cmdSave_Click()
{
    if (!SaveEvent())
        return;
    if (kelbase::giUserLevel == 1) {
        kelbase::gsMsgText = QStringLiteral("Details have been entered onto your share options form.");
        kelbase::gsMsgTitle = Title;
        kelbase::giMsgStyle = forms::mb::Information;
        kelbase::giMsgAnswer = kelbase::ShowMessage();
    }
    unload();
}

// ---- Layout by event --------------------------------------------------------------------------

int frmShares::tab() const
{
    return tabShares->selectedTab();
}

void frmShares::tabShares_Click()
{
    layOut(tab());
}

// Each tab shows the boxes of its event; a box it hides is zeroed, which runs the box's change
// rule like any other change.
void frmShares::layOut(int selected)
{
    const bool saye = optType->value() == 1;
    const auto show = [this](int i, bool on) {
        lblAmount[i]->setVisible(on);
        mtxAmount[i]->setVisible(on);
    };
    const auto hideAndZero = [&](int i) {
        show(i, false);
        zero(i);
    };
    const auto showRows = [&] {
        for (int i = MarketValue; i <= Taxable; ++i)
            show(i, true);
    };
    const auto hideGrantValue = [&] {
        mtxAmount[GrantValue]->hide();
        lblAmount[GrantValue]->hide();
        zero(GrantValue);
    };
    switch (selected) {
    case shares::event::Grant:
        showRows();
        if (saye)
            hideAndZero(Received);
        hideAndZero(PaidForOption);
        mtxAmount[GrantValue]->show();
        lblAmount[GrantValue]->show();
        mtxAmount[MarketValue]->hide();
        lblAmount[TotalPrice]->hide();
        break;
    case shares::event::Exercise:
        showRows();
        if (saye)
            hideAndZero(Received);
        hideAndZero(PaidForOption);
        hideGrantValue();
        break;
    case shares::event::Cancellation:
        showRows();
        for (int i = MarketValue; i <= TotalPrice; ++i)
            hideAndZero(i);
        hideGrantValue();
        break;
    case shares::event::Acquired:
        showRows();
        hideAndZero(PaidForOption);
        hideGrantValue();
        break;
    default:
        return;
    }
    optType->setVisible(selected != shares::event::Acquired);
    optAcquired->setVisible(selected == shares::event::Acquired);
    forms::doEvents();
}

// ---- Amounts ----------------------------------------------------------------------------------

QString frmShares::amountText(int index) const
{
    return mtxAmount[index]->text();
}

void frmShares::setAmount(int index, const QString& text)
{
    mtxAmount[index]->setText(text);
}

void frmShares::zero(int index)
{
    setAmount(index, QStringLiteral("0"));
}

// (2): the market value per share shown on the tab, the grant's own on the grant tab, times the
// number of shares.
void frmShares::setTotalValue()
{
    const int perShare = tab() == shares::event::Grant ? GrantValue : MarketValue;
    setAmount(TotalValue, resultOf([&] {
                  return (kelbase::cTextToMoney(amountText(perShare)) * kelbase::cTextToMoney(amountText(Shares)))
                      .toString();
              }));
}

// (4): the option price per share times the number of shares, as money when the option price is
// left and as floating point while either changes.
void frmShares::setTotalPrice(bool money)
{
    if (money) {
        setAmount(TotalPrice, resultOf([&] {
                      return (kelbase::cTextToMoney(amountText(Shares)) *
                              kelbase::cTextToMoney(amountText(OptionPrice)))
                          .toString();
                  }));
        return;
    }
    const double product = numberOf(amountText(OptionPrice)) * numberOf(amountText(Shares));
    setAmount(TotalPrice, vb::str(product).trimmed());
}

// (7): what was received less what was paid for the option on a cancellation or release; on every
// other tab the total market value less the price paid, the amount received and the amount paid
// for the option.
void frmShares::setTaxable()
{
    const auto money = [this](int i) { return kelbase::cTextToMoney(amountText(i)); };
    setAmount(Taxable, resultOf([&] {
                  if (tab() == shares::event::Cancellation)
                      return (money(Received) - money(PaidForOption)).toString();
                  return (money(TotalValue) - money(TotalPrice) - money(Received) - money(PaidForOption)).toString();
              }));
}

void frmShares::mtxAmount_Change(int index)
{
    if (index == TotalValue || index == OptionPrice)
        setTotalPrice(false);
    else if (index == TotalPrice || index == PaidForOption)
        setTaxable();
}

void frmShares::mtxAmount_LostFocus(int index)
{
    if (!m_amounts.left(*mtxAmount[index]))
        return;
    switch (index) {
    case MarketValue:
    case Shares:
    case GrantValue:
        setTotalValue();
        break;
    case OptionPrice:
        setTotalPrice(true);
        break;
    case Received:
        setTaxable();
        break;
    default:
        break;
    }
}

void frmShares::mtxDate_LostFocus(int index)
{
    QString lower = index == 1 || index == 2 ? AnyYear : firstOfYear();
    QString upper;
    if (!kelbase::iCheckDate(*mtxDate[index], lower, upper))
        mtxDate[index]->setFocus(Qt::OtherFocusReason);
}

void frmShares::setHelpLine(const QString& text)
{
    lblHelp->setText(text);
}

// ---- The event --------------------------------------------------------------------------------

shares::ShareEvent frmShares::shownEvent() const
{
    shares::ShareEvent v;
    v.eventCode = tab();
    v.type = optType->value();
    v.acquired = optAcquired->value();
    v.company = mtxText[0]->text();
    v.shareClass = mtxText[1]->text();
    for (int i = 0; i < Count; ++i)
        v.amounts[std::size_t(i)] = amountText(i);
    for (std::size_t d = 0; d < v.dates.size(); ++d)
        v.dates[d] = mtxDate[d]->text();
    v.unquoted = chkQuoted->value() == 1 ? 1 : 0;
    return v;
}

// The type before the tab, so the layout sees the loaded type; the boxes after the layout, so a
// box the layout zeroed takes its loaded value; the total market value last, so its change works
// out the total price and the taxable amount from the loaded values.
void frmShares::showShareEvent(const shares::ShareEvent& v)
{
    optType->setValue(v.type);
    optAcquired->setValue(v.acquired);
    if (tab() == v.eventCode)
        layOut(v.eventCode);
    else
        tabShares->setSelectedTab(v.eventCode);
    mtxText[1]->setText(v.shareClass);
    for (int i : {Shares, OptionPrice, PaidForOption, Received, MarketValue, GrantValue})
        setAmount(i, v.amounts[std::size_t(i)]);
    setTotalValue();
    // A derived box that comes out as it stood raises no change: work the rest out for this copy.
    setTotalPrice(false);
    setTaxable();
    for (std::size_t d = 0; d < v.dates.size(); ++d)
        mtxDate[d]->setText(v.dates[d]);
}

void frmShares::LoadEvent()
{
    kelbase::ShowStatus(QString());
    const jet::Database* db = kelbase::gdbTax();
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    if (db) {
        const shares::StoredEvent stored =
            shares::loadShareEvent(*db, person, kelbase::giCurrentCopy, shownEvent());
        if (stored.found)
            showShareEvent(stored.values);
        mtxText[0]->setText(stored.values.company);
        if (stored.unquoted)
            chkQuoted->setValue(*stored.unquoted);
    }
    iLoadedEvent = std::int16_t(tab());
    iLoadedType = std::int16_t(optType->value());
    iLoadedAcquired = std::int16_t(optAcquired->value());
    m_typed = false;
    kelbase::ClearStatus();
}

bool frmShares::SaveEvent()
{
    const jet::Database* db = kelbase::gdbTax();
    if (!db || !m_amounts.stand(mtxAmount))
        return false;
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    const shares::Loaded loaded{.eventCode = iLoadedEvent, .type = iLoadedType, .acquired = iLoadedAcquired};
    const shares::ShareEvent shown = shownEvent();
    shares::SaveOutcome outcome;
    for (;;) {
        kelbase::ShowStatus(QString());
        std::optional<vb::Error> failure;
        bool declined = false;
        try {
            const auto confirm = [](const QStringList& boxes) {
                // Nothing has been written while the user is asked.
                kelbase::ClearStatus();
                kelbase::gsMsgText = wizard::replaceQuestion(boxes);
                kelbase::gsMsgTitle = Title;
                kelbase::giMsgStyle = forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2;
                return kelbase::ShowMessage() == forms::answer::Yes;
            };
            declined = !wizard::guardedWrite(
                *db, person, GuardedPages,
                [&] { outcome = shares::saveShareEvent(*db, person, kelbase::giCurrentCopy, shown, loaded); }, confirm);
        } catch (const vb::Error& e) {
            failure = e;
        }
        kelbase::ClearStatus();
        if (declined)
            return false;
        if (!failure)
            break;
        // Nothing was written; Retry saves again, Cancel keeps the window on its copy.
        kelbase::giErrAnswer = kelbase::iErrorHandler(QStringLiteral("frmShares:SaveEvent"), forms::mb::RetryCancel,
                                                      kelbase::HandledError{failure->number(), failure->description(), 0});
        if (kelbase::giErrAnswer != forms::answer::Retry)
            return false;
    }
    if (outcome.replacedCopy) {
        kelbase::gsMsgText = QStringLiteral("Share schemes page 1 has one line for each kind of event: line %1 held the "
                                            "event of copy %2 and now holds the event of copy %3 only.")
                                 .arg(shares::page1LineName(outcome.line))
                                 .arg(*outcome.replacedCopy)
                                 .arg(kelbase::giCurrentCopy);
        kelbase::gsMsgTitle = Title;
        kelbase::giMsgStyle = forms::mb::Information;
        kelbase::ShowMessage();
    }
    m_typed = false;
    return true;
}

} // namespace pages
