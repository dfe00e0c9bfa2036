// The share options wizard frmShares ("Share Options Wizard"): one share event at a time, one copy
// of share schemes page 2 for each. The user picks the event on the tab strip (grant, exercise,
// cancellation or release, shares acquired), the scheme type or the way the shares were acquired,
// and types the company, the dates and the amounts; the window shows only the boxes of that event
// and works out the total market value, the total price paid and the taxable amount.
//
// The copy scroller steps through the person's share events: leaving a copy saves it, and the next
// copy is loaded. Finish saves the copy shown and closes; Close and the close box discard its
// edits. A save writes the copy's page 2 row and its line of page 1 in one transaction; a save
// that fails is reported and leaves the window on its copy.
#pragma once

#include "forms/form.h"
#include "pages/shares/shareevents.h"
#include "shell/amountentry.h"

#include <array>

namespace forms {
class CheckBox;
class Label;
class MaskedEdit;
class OptionList;
class PictureButton;
class ProgressBar;
class TabStrip;
} // namespace forms

namespace wizard {
class CopyScroller;
}

namespace pages {

class frmShares : public forms::Form
{
    Q_OBJECT

public:
    explicit frmShares(QWidget* parent = nullptr);

    // Shows the wizard modal for the current person, on copy giCurrentCopy.
    static void showWizard();

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildPanel();
    QWidget* buildButtons();
    void wireAmount(int index);
    void applyTooltips();

    void tabShares_Click();
    void layOut(int tab);
    void mtxAmount_Change(int index);
    void mtxAmount_LostFocus(int index);
    void mtxDate_LostFocus(int index);
    void cmdSave_Click();

    // Loads copy giCurrentCopy into the window, and saves the window into it; false when the save
    // failed (reported) and nothing was written.
    void LoadEvent();
    bool SaveEvent();

    shares::ShareEvent shownEvent() const;
    void showShareEvent(const shares::ShareEvent& values);
    int tab() const;
    QString amountText(int index) const;
    void setAmount(int index, const QString& text);
    void zero(int index);
    void setHelpLine(const QString& text);
    // The derived amounts of the rules, written into their boxes.
    void setTotalValue();
    void setTotalPrice(bool money);
    void setTaxable();

    std::array<forms::MaskedEdit*, 2> mtxText{};
    std::array<forms::MaskedEdit*, 4> mtxDate{};
    std::array<forms::MaskedEdit*, shares::amount::Count> mtxAmount{};
    std::array<forms::Label*, shares::amount::Count> lblAmount{};
    forms::OptionList* optType = nullptr;
    forms::OptionList* optAcquired = nullptr;
    forms::CheckBox* chkQuoted = nullptr;
    forms::TabStrip* tabShares = nullptr;
    forms::Label* lblHelp = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::PictureButton* cmdCalc = nullptr;
    forms::PictureButton* cmdSave = nullptr;
    forms::ProgressBar* prgStatus = nullptr;
    wizard::CopyScroller* m_copy = nullptr;

    std::int16_t iLoadedEvent = 1;
    std::int16_t iLoadedType = 1;
    std::int16_t iLoadedAcquired = 1;
    bool m_registered = false;
    kelbase::AmountEntry m_amounts;
    // A box of the event shown was typed into since it was loaded or saved: closing asks.
    bool m_typed = false;
};

} // namespace pages
