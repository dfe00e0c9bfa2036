#include "pages/main/pagebase.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/pageservices.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/database.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/sections.h"
#include "vb/text.h"

#include "forms/panels.h"
#include "forms/twips.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <algorithm>
#include <iterator>
#include <cstring>

namespace pages {

namespace {

constexpr int BackButton = 0;
constexpr int NextButton = 1;

kelbase::SectionHost* host()
{
    return kelbase::sectionHost();
}

void showMessage(const QString& text, int style, const QString& title)
{
    kelbase::gsMsgText = text;
    kelbase::giMsgStyle = std::int16_t(style);
    kelbase::gsMsgTitle = title;
    kelbase::ShowMessage();
}

} // namespace

PageBase::PageBase(const PageDef& def, QWidget* parent)
    : forms::Form(parent), m_layout(std::make_unique<PageBoxes>(def)), m_boxes(m_layout->boxes()), m_def(def)
{
    setObjectName(text(def.name));
    setCaption(text(def.caption));
    setMdiChild(true);
    build();
}

PageBase::~PageBase() = default;

void PageBase::build()
{
    m_tabs = new forms::TabStrip(this);
    m_tabs->setObjectName(ctl::tabMain.toString());
    for (int part = 1; part <= partCount(); ++part) {
        const PartDef& def = m_def.parts[part - 1];
        m_tabs->addTab(text(def.caption), text(def.tooltip));
        forms::Frame* frame = makeFrame(part);
        m_frames.append(frame);
        buildPart(part, frame);
    }
    setFocusOrder();
    m_tabs->onClick = [this] { tabClicked(m_tabs->selectedTab() - 1); };
    // A click on the tab already selected is reported too, so page 1's one tab sets the tooltips.
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index + 1 == m_tabs->selectedTab())
            tabClicked(index);
    });
    showFrame(0);
}

const BoxDef* PageBase::boxOf(Name array, int index) const
{
    for (const BoxDef& box : m_boxes)
        if (box.holdsBox() && box.index == index && box.array() == array)
            return &box;
    return nullptr;
}

// The boxes take the focus in the order of the table, which is the order of the paper page; a
// derived box takes none.
void PageBase::setFocusOrder()
{
    QWidget* previous = nullptr;
    for (const BoxDef& def : m_boxes) {
        QWidget* box = def.holdsBox() && def.enabled ? control(def.array(), def.index) : nullptr;
        if (!box)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, box);
        previous = box;
    }
}

// One frame per part over the tab strip's panel; part k's frame is fraMain(k-1). A click on the
// frame brings it to the front.
forms::Frame* PageBase::makeFrame(int part)
{
    auto* frame = new forms::Frame(QString(), this);
    frame->setObjectName(partCount() == 1 ? ctl::fraMain.toString() : controlName(ctl::fraMain, part - 1));
    frame->setFlat(true);
    frame->onClick = [frame] { frame->raise(); };
    return frame;
}

// Only the frames that change are shown or hidden. A frame never hidden shows with the window, so
// before the window is first shown its layout is not worked out at a size it will not keep.
void PageBase::showFrame(int index)
{
    for (int i = 0; i < m_frames.size(); ++i) {
        forms::Frame* frame = m_frames[i];
        const bool hidden = frame->isHidden() && frame->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (hidden == (i == index))
            frame->setVisible(i == index);
    }
    if (index >= 0 && index < m_frames.size())
        m_frames[index]->raise();
}

// The tab strip takes the window's inner area and every part's frame its panel; a window too
// small for them leaves them as they were.
void PageBase::formResize()
{
    if (width() < 40 || height() < 40)
        return;
    m_tabs->setGeometry(rect());
    const QRect panel = m_tabs->clientArea();
    const QRect inner(forms::toPixels(panel.left()), forms::toPixels(panel.top()),
                      forms::toPixels(panel.width()), forms::toPixels(panel.height()));
    for (forms::Frame* frame : m_frames)
        frame->setGeometry(inner);
}

void PageBase::buildPart(int part, QWidget* frame)
{
    for (const BoxDef& def : m_boxes) {
        if (def.part != part)
            continue;
        Entry entry{.def = &def};
        if (def.holdsBox())
            entry.box = makeBox(def, frame);
        if (def.question.text)
            entry.question = makeLabel(def.question, frame);
        if (def.number)
            entry.number = makeNumberLabel(def, frame);
        for (const LabelDef& head : def.heads)
            entry.heads.push_back(head.text ? makeLabel(head, frame) : nullptr);
        for (QWidget* made : {entry.box, static_cast<QWidget*>(entry.question), static_cast<QWidget*>(entry.number)})
            remember(made);
        for (forms::Label* head : entry.heads)
            remember(head);
        m_entries.push_back(entry);
    }
    layOut(part, frame);
    for (const Entry& entry : m_entries) {
        if (entry.def->part != part)
            continue;
        if (entry.box)
            wireBox(entry);
        if (entry.question)
            wireQuestion(entry.question, entry.def->question);
        if (entry.number)
            wireNumber(entry.number);
        for (std::size_t i = 0; i < entry.heads.size(); ++i)
            if (entry.heads[i])
                wireQuestion(entry.heads[i], entry.def->heads[i]);
    }
}

void PageBase::remember(QWidget* made)
{
    if (!made)
        return;
    const auto known = m_controls.find(made->objectName());
    if (known == m_controls.end())
        m_controls.insert(made->objectName(), made);
    else
        known.value() = nullptr;
}

// The page's own controls are found by name without a search of the window; any other (one a page
// made itself, or a name two controls share) as before.
QWidget* PageBase::control(Name array, int index) const
{
    const QString name = controlName(array, index);
    if (QWidget* made = m_controls.value(name))
        return made;
    return findChild<QWidget*>(name);
}

BoxValue PageBase::value(const BoxDef& box) const
{
    QWidget* widget = control(box.array(), box.index);
    if (!widget)
        return {};
    return box.kind == BoxKind::Tick ? BoxValue{.tick = tickOf(widget)} : BoxValue{.text = textOf(widget)};
}

void PageBase::setValue(const BoxDef& box, const BoxValue& shown)
{
    QWidget* widget = control(box.array(), box.index);
    if (!widget)
        return;
    if (box.kind == BoxKind::Tick)
        setTickOf(widget, shown.tick);
    else
        setTextOf(widget, shown.text);
}

kelbase::ChecksumInputs PageBase::checksumInputs() const
{
    kelbase::ChecksumInputs inputs;
    for (const Entry& entry : m_entries) {
        if (!entry.box)
            continue;
        if (entry.def->kind == BoxKind::Tick)
            inputs.ticks.append(tickOf(entry.box));
        else
            inputs.texts.append(textOf(entry.box));
    }
    return inputs;
}

// ---- Life cycle -------------------------------------------------------------------------------

void PageBase::formLoad()
{
    kelbase::FormOpened(kelbase::kind::PageForm, this);
    kelbase::PlacePageForm(this);
    ReadFormData();
    showFrame(0);
}

void PageBase::takeChecksum()
{
    m_checksum = kelbase::dFormChecksum(checksumInputs());
    kelbase::ResetBusy();
}

void PageBase::formActivate()
{
    takeChecksum();
    forms::doEvents();
    if (kelbase::gbMoveBack == vb::True) {
        selectPart(partCount());
    } else {
        if (m_def.offer == Offer::OnActivate)
            kelbase::AskWizard();
        selectPart(1);
    }
    // A page reached by Next or Back, or opened from the section list, takes what is typed next in
    // the first box of the part shown.
    if (isVisible())
        focusPart(currentPart() - 1);
}

void PageBase::formUnload(bool& cancel)
{
    // A page whose close was cancelled stays open with what the user typed.
    if (!kelbase::PageUnloadClose()) {
        cancel = true;
        return;
    }
    m_rsPage.Close();
    kelbase::FormClosed(kelbase::kind::PageForm);
}

void PageBase::formKeyDown(int& keyCode, int /*shift*/)
{
    if (kelbase::FormKeys(std::int16_t(keyCode)))
        keyCode = 0;
}

bool PageBase::queryExit()
{
    return kelbase::CloseSection();
}

// ---- Parts and moves --------------------------------------------------------------------------

int PageBase::currentPart() const
{
    return m_tabs->selectedTab();
}

void PageBase::selectPart(int part)
{
    if (part < 1 || part > partCount())
        return;
    // The strip raises Click when the selection changes; selecting the part in view runs it here.
    if (m_tabs->selectedTab() == part)
        tabClicked(part - 1);
    else
        m_tabs->setSelectedTab(part);
}

void PageBase::tabClicked(int index)
{
    // A click on a tab has taken the focus already, so a box its check refused in the same click
    // is not checked twice (the window may not have the focus back yet).
    const bool refusedNow = m_refused != nullptr;
    m_tabs->lower();
    forms::doEvents();
    // Only a part change moves the focus; the part already in view keeps it where the user put it.
    const bool changed = index >= 0 && index < m_frames.size() && !m_frames[index]->isVisible();
    // The box the user is in is left while it is still in view, with its check; a figure the check
    // refuses keeps its part in view.
    if (changed && isVisible() && (refusedNow || !leaveBox())) {
        const auto shown =
            std::find_if(m_frames.begin(), m_frames.end(), [](const QWidget* f) { return f->isVisible(); });
        if (shown != m_frames.end())
            m_tabs->setSelectedTab(int(shown - m_frames.begin()) + 1);
        return;
    }
    showFrame(index);
    if (changed && isVisible())
        focusPart(index);
    setToolbarTips(index + 1);
    partShown(index + 1);
}

// The boxes of a part that take the focus, in the order Tab goes through them.
std::vector<QWidget*> PageBase::focusBoxes(int part) const
{
    std::vector<QWidget*> boxes;
    for (const BoxDef& def : m_boxes) {
        if (def.part != part || !def.holdsBox() || !def.enabled)
            continue;
        QWidget* box = control(def.array(), def.index);
        if (box && box->isEnabled() && box->isVisibleTo(m_frames[part - 1]) && (box->focusPolicy() & Qt::TabFocus))
            boxes.push_back(box);
    }
    return boxes;
}

bool PageBase::leaveBox()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == this || !isAncestorOf(focus) || !focus->isVisible())
        return true;
    // The check's message takes the activation away, so where the focus is afterwards does not
    // tell whether the box let it go; the check says so itself.
    m_refused = nullptr;
    setFocus(Qt::OtherFocusReason);
    return m_refused != focus;
}

// After a part change the part's first box has the focus, so that what is typed next goes into it.
// The box is entered on the user's behalf: left again before anything is typed into it, its check
// does not run, so that no figure appears that the user did not type. A part without a box to enter
// leaves the focus on the page window, where the page's keys (PgDn, PgUp, Esc) work.
void PageBase::focusPart(int index)
{
    if (index < 0 || index >= m_frames.size())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_frames[index]->isAncestorOf(focus) && focus->isVisible() &&
        dynamic_cast<forms::Control*>(focus))
        return;
    const std::vector<QWidget*> boxes = focusBoxes(index + 1);
    if (boxes.empty()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    m_enteredForUser = boxes.front();
    boxes.front()->setFocus(Qt::OtherFocusReason);
    // A window not active yet (a message has just closed) gives the box the focus once it is.
    if (boxes.front()->window()->focusWidget() != boxes.front())
        m_enteredForUser = nullptr;
}

// Tab (and Enter, which moves on as Tab) goes through the boxes of the part in view: past the last
// box of a part it goes on to the next part's first box; on the last part, and backwards, it goes
// round the part, so that the focus never leaves the page's boxes for a hidden one.
bool PageBase::focusNextPrevChild(bool next)
{
    const int part = currentPart();
    if (part < 1 || part > partCount())
        return forms::Form::focusNextPrevChild(next);
    const std::vector<QWidget*> boxes = focusBoxes(part);
    if (boxes.empty())
        return forms::Form::focusNextPrevChild(next);
    QWidget* focus = QApplication::focusWidget();
    const auto at = std::find(boxes.begin(), boxes.end(), focus);
    // From the tab strip Tab goes to the part's first box and Shift+Tab to its last.
    if (at == boxes.end()) {
        if (focus && focus != this && isAncestorOf(focus) && focus != m_tabs->tabBar())
            return forms::Form::focusNextPrevChild(next);
        (next ? boxes.front() : boxes.back())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // A box of several lines alone on its part would take the focus back at once: Tab leaves it
    // for the part's tab, from where the arrow keys choose another part.
    if (boxes.size() == 1 && qobject_cast<QPlainTextEdit*>(focus)) {
        if (leaveBox())
            m_tabs->tabBar()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (!next) {
        enterBox(at == boxes.begin() ? boxes.back() : *(at - 1), Qt::BacktabFocusReason);
        return true;
    }
    if (at + 1 != boxes.end()) {
        (*(at + 1))->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (part < partCount()) {
        if (leaveBox())
            selectPart(part + 1);
        return true;
    }
    enterBox(boxes.front(), Qt::TabFocusReason);
    return true;
}

// Going round a part of a single box leaves the box and enters it again, so that its check and
// the page's working out run as on any other leaving.
void PageBase::enterBox(QWidget* box, Qt::FocusReason reason)
{
    if (box == QApplication::focusWidget() && !leaveBox())
        return;
    box->setFocus(reason);
}

void PageBase::setToolbarTips(int part)
{
    kelbase::SectionHost* sections = host();
    if (!sections || part < 1 || part > partCount())
        return;
    const PartDef& def = m_def.parts[part - 1];
    const bool first = part == 1;
    const bool last = part == partCount();
    const char* back = def.back ? def.back : first ? FirstBackTip : last ? Unchanged : PreviousPartTip;
    const char* next = def.next ? def.next : last ? LastNextTip : first ? Unchanged : NextPartTip;
    if (std::strcmp(back, Unchanged) != 0)
        sections->setToolbarTooltip(BackButton, text(back));
    if (std::strcmp(next, Unchanged) != 0)
        sections->setToolbarTooltip(NextButton, text(next));
}

// ---- Ticks ------------------------------------------------------------------------------------

// The group's rule runs once for the tick clicked; the clicks it raises by setting the others
// return at once.
void PageBase::tickEvent(const BoxDef& def)
{
    if (m_grouping)
        return;
    m_grouping = true;
    if (def.array() == ctl::chkMain) {
        for (const TickGroup& group : m_def.ticks)
            applyGroup(group, def.index);
    }
    m_grouping = false;
    tickClicked(def);
}

void PageBase::applyGroup(const TickGroup& group, int index)
{
    const std::array<int, 3> ticks = group.ticks.list();
    const auto at = std::find(ticks.begin(), ticks.end(), index);
    if (index < 0 || at == ticks.end())
        return;
    const int place = int(at - ticks.begin());
    QWidget* mine = control(ctl::chkMain, index);
    if (!mine)
        return;
    const bool ticked = tickOf(mine) == 1;
    if (!ticked && group.rule == GroupRule::Clear)
        return;
    int partner = group.partners[place];
    if (partner < 0)
        partner = place == 0 ? group.ticks[1] : group.ticks[0];
    for (int other : ticks) {
        if (other < 0 || other == index)
            continue;
        if (QWidget* tick = control(ctl::chkMain, other))
            setTickOf(tick, !ticked && other == partner ? 1 : 0);
    }
}

void PageBase::guardMove(const std::function<void()>& move)
{
    try {
        move();
    } catch (const vb::Error& error) {
        showMessage(QStringLiteral("Error number: ") + QString::number(error.number()) +
                        QStringLiteral(" has occured"),
                    forms::mb::Exclamation, QStringLiteral("ERROR"));
    }
}

void PageBase::Move_Next()
{
    guardMove([this] {
        if (currentPart() < partCount()) {
            // The box is checked while its part and tab are still the ones in view.
            if (leaveBox())
                selectPart(currentPart() + 1);
        } else {
            leaveLastPart();
        }
    });
}

void PageBase::Move_Previous()
{
    guardMove([this] {
        if (currentPart() > 1) {
            if (leaveBox())
                selectPart(currentPart() - 1);
        } else {
            leaveFirstPart();
        }
    });
}

void PageBase::leaveLastPart()
{
    sectionMove(true);
}

void PageBase::leaveFirstPart()
{
    sectionMove(false);
}

// Saves and closes the page, then opens the next or previous section. The page is unloaded by the
// save, so nothing of it is touched afterwards.
void PageBase::sectionMove(bool forward)
{
    if (!kelbase::SaveAndClose())
        return;
    kelbase::SectionHost* sections = host();
    if (!sections)
        return;
    if (forward)
        sections->sectionMoveNext();
    else
        sections->sectionMovePrevious();
    kelbase::gbMoveBack = forward ? vb::False : vb::True;
    sections->FormEdit();
}

} // namespace pages
