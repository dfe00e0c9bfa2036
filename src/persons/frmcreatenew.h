// frmCreateNew, "Tax Form Details": the three-step dialog in which the user gives a person's
// details (tab 1), the front page of the return as the tax office printed it (tab 2) and the parts
// of the return with their numbers of copies (tab 3). In create mode (giCreateMode 0) it makes a
// new person and return; in edit mode (giCreateMode True) it amends the current person's, adding
// supplements and copies and removing whole supplements. Finish writes everything in one
// transaction (persons/returns.h); a failed write says so and leaves the dialog open with what the
// user typed. Cancel writes nothing.
#pragma once

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "persons/parts.h"
#include "persons/returns.h"

#include <array>
#include <cstdint>
#include <functional>

class frmCreateNew : public forms::Form
{
public:
    explicit frmCreateNew(QWidget* parent = nullptr);
    ~frmCreateNew() override;

    // The loaded dialog, or nullptr: the beginner's guide sets the Value of its chkSupple boxes.
    static frmCreateNew* instance();

    // What the dialog calls on the windows around it; the program installs them at start.
    struct Hooks
    {
        // After a save: the persons window refills its list and re-reads its rows (the person
        // just written is changed on disk); in create mode the new person becomes current. Then
        // the main window's SwapLists and RefreshSections.
        std::function<void(std::int32_t personNo, bool created)> returnSaved{};
        // In place of the shell's ShowGuide(topic) (the beginner's guide at a topic, at the
        // beginner level only), for tests.
        std::function<void(std::int16_t& topic)> showGuide{};
    };
    static void setHooks(Hooks hooks);

    // Routines of the dialog.
    void ReadPerson();
    void limitStoredCounts();
    void ReadFrontPage();
    bool CheckName();
    bool CheckBirthDates();
    bool SaveDetails();
    void ReopenPerson();

    // The dialog's state of tab 3, by part index and by count box.
    std::array<std::int16_t, persons::PartCount> iSuppleState{};
    std::array<std::int16_t, persons::NumberBoxCount> iNumberHeld{};
    std::array<std::int16_t, persons::PagesBoxCount> iPagesHeld{};
    std::array<std::int16_t, persons::NumberBoxCount> iNumberOnEntry{};
    std::array<std::int16_t, persons::PagesBoxCount> iPagesOnEntry{};
    std::int32_t lPersonNo = 0;

    // Controls.
    forms::TabStrip* tabMain = nullptr;
    std::array<forms::Frame*, 3> fraMain{};
    forms::Label* lblHelp = nullptr;
    QWidget* picToolbar = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::PictureButton* cmdNext = nullptr;
    forms::PictureButton* cmdSave = nullptr;
    forms::ProgressBar* prgStatus = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::Label* Label3 = nullptr;
    forms::MaskedEdit* mtxName = nullptr;
    forms::ControlArray<forms::MaskedEdit> mtxDate;
    forms::CheckBox* chkFemale = nullptr;
    forms::CheckBox* chkMarried = nullptr;
    forms::ControlArray<forms::MaskedEdit> mtxTR1;
    forms::ControlArray<forms::Label> lblMain;
    forms::ControlArray<forms::CheckBox> chkSupple;
    forms::ControlArray<forms::MaskedEdit> mtxNumber;
    forms::ControlArray<forms::MaskedEdit> mtxPages;

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPersonalTab();
    void buildCoverTab();
    void buildFormsTab();
    void buildToolbar();
    void bindEvents();
    void loadPerson();
    void resetFormsState();
    void showTab(int tab);
    persons::ReturnDetails details() const;

    void tabMain_Click();
    void cmdNext_Click();
    void cmdClose_Click();
    // Cancel's question; false on No.
    bool closeAgreed();
    void cmdSave_Click();
    void chkMarried_Click();
    void chkSupple_Click(int index);
    void offerGuide(int index);
    void mtxDate_LostFocus(int index);
    void mtxTR1_LostFocus(int index);
    void count_GotFocus(persons::CountBox box, int index);
    void count_LostFocus(persons::CountBox box, int index);

    forms::MaskedEdit* countBox(persons::CountBox box, int index) const;
    std::int16_t& onEntry(persons::CountBox box, int index);
    std::int16_t& held(persons::CountBox box, int index);
};
