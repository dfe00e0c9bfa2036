// The page form: one page of one section of the current person's return, shown as a child of the
// main window and laid out like the paper page. Every page of the return derives from PageBase,
// which carries the whole protocol the main window and the section routines call:
//  - life cycle: Load registers the page (kind 18), places it and reads its row; Activate takes the
//    change checksum, clears the busy state and opens the last part after a backward move, else
//    offers the wizard (pages that offer it) and opens the first part; Unload closes the section
//    (asking about changes) and deregisters;
//  - parts: one tab and one frame per part; selecting a part shows its frame alone and sets the
//    toolbar's Back and Next tooltips as its PartDef says;
//  - moves: Next and Back step through the parts, and past the last or before the first save the
//    section and open the next or previous one;
//  - the row: ReadFormData and WriteFormData convert between boxes and columns by kind of box,
//    the rows of a RowDef included; after the read the page may read other pages' rows
//    (afterRead), and after the write the copy's sections take their description;
//  - FormPrint, Wizard (none, or save - show the wizard modal - read again);
//  - boxes: Enter moves on as Tab, key codes go to FormKeys, entering a typed box selects its text,
//    leaving an amount, number or date box runs its check with the page's limit or bounds;
//  - ticks: a click (a user's, or a value set from code, also while the row is read) applies the
//    page's tick groups and then runs tickClicked;
//  - help labels: a question label opens "Kelhints.hlp" at its tag, a box-number label
//    "Kelboxes.hlp" at its numeric caption, each with its own pointer icon.
// A page passes its PageDef and overrides only the hooks its own rules need.
#pragma once

#include "forms/form.h"
#include "jet/recordset.h"
#include "pages/main/boxes.h"
#include "pages/main/boxrow.h"
#include "pages/main/pageboxes.h"
#include "pages/main/rework.h"
#include "pages/main/rowcodec.h"
#include "shell/pageform.h"
#include "vb/trap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace jet {
class Database;
}
namespace forms {
class Frame;
class Label;
class TabStrip;
} // namespace forms

namespace pages {

class PageBase : public forms::Form, public kelbase::PageFormProtocol
{
    Q_OBJECT

public:
    ~PageBase() override;

    const PageDef& definition() const { return m_def; }
    // Every box and label line of the page: the table's, then the rows of its blocks.
    std::span<const BoxDef> boxes() const { return m_boxes; }
    // The page-table column of a box; a page that binds its boxes to other columns says which.
    virtual Name columnOf(const BoxDef& box) const { return box.column; }

    // The protocol (kelbase::PageFormProtocol).
    forms::Form* pageWindow() override { return this; }
    double dNumeric_CheckSum() const override { return m_checksum; }
    void setDNumeric_CheckSum(double value) override { m_checksum = value; }
    kelbase::ChecksumInputs checksumInputs() const override;
    void setKeyPreview(bool on) override { forms::Form::setKeyPreview(on); }
    bool rowFound() const override { return m_rowFound; }
    bool settleEdit() override;
    bool WriteFormData() override;
    void Wizard() override;
    void Move_Next() override;
    void Move_Previous() override;
    void FormPrint() override;
    bool queryExit() override;

    // The part in view, from 1, and selecting one (tabMain_Click follows).
    int currentPart() const;
    void selectPart(int part);
    int partCount() const { return int(m_def.parts.size()); }

    // The size that shows every part of the page without scroll bars.
    QSize sizeHint() const override;

    // The control of a box or label by its array name and index (-1 for a single control);
    // nullptr when the page has none.
    QWidget* control(Name array, int index = -1) const;
    // What a box shows, by the conversions' reading: a tick's value or a box's text.
    BoxValue value(const BoxDef& box) const;
    // True while ReadFormData fills the boxes (a tick set then runs its click as a user's does).
    bool reading() const { return m_reading; }
    // Whether the read may show a box otherwise than stored: a page whose read reworks boxes from
    // others (a tick set by the read running its click) names them here.
    virtual bool readWorksOut(const BoxDef& /*box*/) const { return false; }

    // The page's rules over a row of its boxes: the boxes they work out, from the row's other boxes
    // and what the page last read of other pages' rows. Every write runs them over what the window
    // shows; a row read from the page table (rowOf) gives what that row's figures work out to.
    void applyRules(BoxRow& row) const { rules(row); }
    // The boxes as the window shows them, and as the page would show the columns of a row.
    BoxRow shownRow() const;
    BoxRow rowOf(const std::function<vb::Variant(const QString& column)>& field) const;

protected:
    PageBase(const PageDef& def, QWidget* parent = nullptr);

    // ReadFormData: opens the page table, seeks the row of the person (and copy) and fills every
    // box; a missing row says "An error has occured" and leaves the boxes empty.
    void ReadFormData();
    // The activation's first steps: dNumeric_CheckSum and the busy state cleared.
    void takeChecksum();
    // Before Print: the question whether to save changes first; false when nothing is printed.
    bool savedForPrint();

    // Hooks for the pages' own rules.
    // Next on the last part: save the section and open the next one.
    virtual void leaveLastPart();
    // Back on the first part: save the section and open the previous one.
    virtual void leaveFirstPart();
    // After an amount box marked Recalc::OnLeave passed its check: by default the page's rules are
    // worked out (workOut). False refuses the figure just typed (the page has said why), and the
    // box keeps the focus.
    virtual bool recalculate(const BoxDef& /*box*/)
    {
        workOut();
        return true;
    }
    // The derived boxes of the page as its rules work them out (applyRules); runs over the whole row.
    // By default the page's registered rules (rework.h), with the other rows they read as stored
    // at this moment.
    virtual void rules(BoxRow& row) const;
    // Runs the rules over what the window shows and shows the boxes they work out.
    void workOut();
    // After an amount box passed its own check, before the working out: false refuses it (the page
    // has said why) and the box keeps the focus.
    virtual bool checkAmountFurther(const BoxDef& /*box*/) { return true; }
    // After a number box passed its check; false sends the focus back.
    virtual bool checkNumberFurther(const BoxDef& /*box*/) { return true; }
    // A date box's bounds; the table's texts unless a page works them out.
    virtual QString lowerBound(const BoxDef& box) const;
    virtual QString upperBound(const BoxDef& box) const;
    // How a number column shows in its box.
    virtual QString numberText(const BoxDef& box, const vb::Variant& column) const;
    // The wizard of a page with one: shown modal; returns when it closes. By default the window
    // installed under the page's wizardWindow name.
    virtual void showWizard();
    // After a tick's click, once the page's tick groups have set the others; runs also for a tick
    // set from code, and while the row is read (see reading()).
    virtual void tickClicked(const BoxDef& /*box*/) {}
    // Once the page's own row has been read: pages read other pages' rows here. False marks the read
    // incomplete: the page says "An error has occured" and is neither written nor marked complete.
    virtual bool afterRead() { return true; }
    // After a part was shown by a tab click, a move or selectPart (part from 1).
    virtual void partShown(int /*part*/) {}
    // Reads the row of the current person (and copy, on a page per copy) of another page table
    // through `read`, the table closed again; false when the table holds no such row. Errors are
    // reported as the page's read reports them.
    bool readRowOf(Name table, const std::function<void(jet::Recordset&)>& read);
    // One column of that row (readRowOf); nothing when the table holds no such row.
    std::optional<vb::Variant> otherPageColumn(Name table, Name column);
    // The box of a control array and index; nullptr when the page has none.
    const BoxDef* boxOf(Name array, int index) const;

    void setValue(const BoxDef& box, const BoxValue& shown);

    // forms::Form events.
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;
    void formKeyDown(int& keyCode, int shift) override;
    void formResize() override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Entry
    {
        const BoxDef* def;
        QWidget* box = nullptr;
        forms::Label* question = nullptr;
        forms::Label* number = nullptr;
        std::vector<forms::Label*> heads{};
    };

    void build();
    void remember(QWidget* made);
    void setFocusOrder();
    forms::Frame* makeFrame(int part);
    void showFrame(int index);
    void buildPart(int part, QWidget* frame);
    forms::Label* makeLabel(const LabelDef& def, QWidget* frame);
    forms::Label* makeNumberLabel(const BoxDef& def, QWidget* frame);
    void layOut(int part, QWidget* frame);
    int widestColumn(int part, Pane pane) const;
    void wireBox(const Entry& entry);
    void wireQuestion(forms::Label* label, const LabelDef& def);
    void wireNumber(forms::Label* label);
    void tabClicked(int index);
    void focusPart(int index);
    std::vector<QWidget*> focusBoxes(int part) const;
    // Moves the focus from the box the user is in to the page window, so that the box's check runs
    // as on any leaving; false when the check refused and the box kept the focus.
    bool leaveBox();
    void enterBox(QWidget* box, Qt::FocusReason reason);
    void setToolbarTips(int part);
    void boxLostFocus(const BoxDef& def, QWidget* box);
    // The check of a box that is left, with the page's working out; false when it refused.
    bool checkBox(const BoxDef& def, QWidget* box);
    // workOut; before a write (writing) an empty box that works out to 0 is left empty.
    void showWorkedOut(bool writing);
    // Shows the boxes a row's rules worked out; with `writing`, an empty box that works out to 0
    // stays empty.
    void showWorkedOut(const BoxRow& row, bool writing);
    void tickEvent(const BoxDef& def);
    void applyGroup(const TickGroup& group, int index);
    bool readBoxes(vb::Trap& trap);
    void describeSections(std::int16_t copy);
    void showStored(const std::optional<PersonReworked>& reworked, std::int16_t copy);
    void sectionMove(bool forward);
    void guardMove(const std::function<void()>& move);
    std::vector<Entry> m_entries;
    // The controls the page made, by name; a name two of them share maps to none.
    QHash<QString, QPointer<QWidget>> m_controls;
    std::unique_ptr<PageBoxes> m_layout;
    std::span<const BoxDef> m_boxes;
    bool m_reading = false;
    bool m_grouping = false;
    // The box the page gave the focus after a part change, until the user types into it.
    QPointer<QWidget> m_enteredForUser;
    // The box whose check refused what it held and kept the focus, until the events of the user's
    // action that left it are done.
    QPointer<QWidget> m_refused;
    // The box a write checked while the focus stayed in it, with the text it passed with: leaving it
    // with that text unchanged does not check it again.
    QPointer<QWidget> m_settled;
    QString m_settledText;
    // The box last left whose check passed, with the text it passed with, until it is entered
    // again: a write while a message holds the focus does not check it a second time.
    QPointer<QWidget> m_left;
    QString m_leftText;

    const PageDef& m_def;
    forms::TabStrip* m_tabs = nullptr;
    QList<forms::Frame*> m_frames;
    jet::Recordset m_rsPage;
    bool m_rowFound = false;
    double m_checksum = 0;
};

} // namespace pages
