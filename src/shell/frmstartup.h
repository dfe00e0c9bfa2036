// frmStartup, the welcome screen: the ways into the program (the help contents, a new return, an
// existing return, leaving) and the tick box that decides whether the help contents open at the
// next start. While no person exists after a create or amend step, the screen shows itself again:
// the showings follow one another in a loop, never one modal showing inside another.
#pragma once

#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/form.h"

class frmStartup : public forms::Form
{
public:
    explicit frmStartup(QWidget* parent = nullptr);
    ~frmStartup() override;

    // The loaded welcome screen, or nullptr.
    static frmStartup* instance();
    // Loads the welcome screen and shows it modal, again after each step that leaves no person,
    // until a step unloads it (or the program ends).
    static void run();

    // Button indexes of cmdWizard.
    static constexpr int Help = 0;
    static constexpr int Create = 1;
    static constexpr int Amend = 2;
    static constexpr int Exit = 4;

    forms::ControlArray<forms::PictureButton> cmdWizard;
    forms::CheckBox* chkHelp = nullptr;

    void cmdWizard_Click(int index);
    void chkHelp_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;

private:
    void runStep(int index, bool& unloaded);
    bool leaveIfPersons(bool amend);
    void showLoop();

    bool m_loadingTick = false;
    bool m_showAgain = false;
    bool m_inLoop = false;
};
