// The page-form protocol as the main window and the section routines see it: what they call on the
// open page form (one at a time), and what the page calls back on the window that hosts it. The
// page form base of the pages library implements PageFormProtocol; mdiMain implements SectionHost.
#pragma once

#include "shell/windows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace forms {
class Form;
}

namespace kelbase {

// What the change checksum reads of a page: the text of every text box and masked edit box, and
// the value of every tick box (0 unticked, 1 ticked, 2 greyed). Labels, frames, option lists, grids
// and tab strips give nothing.
struct ChecksumInputs
{
    QStringList texts;
    QList<int> ticks;
};

// The members of an open page form that outside code calls. A page form is a forms::Form shown as
// an MDI child of the main window; queryExit() (kelbase::PageForm) is what leaving the program asks.
class PageFormProtocol : public PageForm
{
public:
    ~PageFormProtocol() override = default;

    // The page's window. Unloading it (unload()) runs the page's unload step, which calls
    // CloseSection unless its row was not found or gbCancelling is True, then FormClosed(18).
    virtual forms::Form* pageWindow() = 0;

    // dNumeric_CheckSum: the checksum the page took (dFormChecksum) when it was last activated.
    virtual double dNumeric_CheckSum() const = 0;
    virtual void setDNumeric_CheckSum(double value) = 0;
    // The boxes dFormChecksum adds up, as they stand now.
    virtual ChecksumInputs checksumInputs() const = 0;

    // KeyPreview of the page's window: iSaveSection sets it after a save.
    virtual void setKeyPreview(bool on) = 0;

    // bRowFound: whether ReadFormData found and showed the page's row.
    virtual bool rowFound() const = 0;

    // Checks the box the user is typing in as leaving it would, the focus left in it, before a save
    // that the box is not left for (a toolbar button, a menu, a key): false when the check refused
    // the figure, which stays in its box, and nothing is to be written.
    virtual bool settleEdit() { return true; }
    // Writes every box into the page's row and closes its table; reports its own errors. Returns
    // whether the row was written: false when the row was not found, the write failed (a lock held
    // by another process, an error the user aborted) or nothing could be written. After false the
    // page keeps what the user typed and its table stays usable for another try.
    virtual bool WriteFormData() = 0;
    // The page's wizard (saving and reading the page around it), or "No Wizard is available for
    // this form". Returns when the wizard has closed.
    virtual void Wizard() = 0;
    // The next part; past the last part: SaveAndClose, the section list to its next row,
    // gbMoveBack False and FormEdit. Traps its own errors.
    virtual void Move_Next() = 0;
    // The previous part; before the first: SaveAndClose, the previous row, gbMoveBack True, FormEdit.
    virtual void Move_Previous() = 0;
    // Prints or previews the page's report for the current person.
    virtual void FormPrint() = 0;
};

// The section list's current row as a page reads it.
struct SectionRow
{
    bool valid = false; // false before the first or after the last row, or with no list
    QString form;       // FORM, "TR", "EP", ...
    std::int16_t page = 0;
    std::int16_t copy = 0;
    std::int16_t status = 0;
};

// What a page form calls on the main window (mdiMain): its section list and toolbar.
class SectionHost
{
public:
    virtual ~SectionHost() = default;
    // FormEdit: closes an open page form (asking about its changes) and opens the page of the
    // current section.
    virtual void FormEdit() = 0;
    // datSections.Recordset.MoveNext / MovePrevious: may leave the list after its last or before
    // its first row, where FormEdit opens nothing.
    virtual void sectionMoveNext() = 0;
    virtual void sectionMovePrevious() = 0;
    virtual SectionRow currentSection() const = 0;
    // The tooltip of toolbar button cmdMain(index): 0 Back, 1 Next, 6 Wizard.
    virtual void setToolbarTooltip(int index, const QString& text) = 0;
};

// The host the page forms call, or nullptr before the main window has loaded. mdiMain registers
// itself when it loads; tests may register a host of their own.
SectionHost* sectionHost();
void setSectionHost(SectionHost* host);

// The page form open now (tracked by whoever opened it, mdiMain's FormEdit), or nullptr. It is
// forgotten once its window has unloaded.
PageFormProtocol* openPageForm();
void setOpenPageForm(PageFormProtocol* page);

} // namespace kelbase
