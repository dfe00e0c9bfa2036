// frmDisclaim, the disclaimer that must be accepted once. Until the user ticks its box and presses
// OK, every start shows it; Exit or the close box ends the program. The tick is bound to
// COMPANY.DISCLAIMER and written when the dialog unloads after OK.
#pragma once

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/form.h"
#include "forms/panels.h"

class frmDisclaim : public forms::Form
{
public:
    explicit frmDisclaim(QWidget* parent = nullptr);
    ~frmDisclaim() override;

    forms::Label* Label1 = nullptr;
    forms::CheckBox* chkDisclaim = nullptr;
    forms::DataControl* datCompany = nullptr;
    forms::PictureButton* cmdOK = nullptr;
    forms::PictureButton* cmdExit = nullptr;

    void chkDisclaim_Click();
    void cmdOK_Click();
    void cmdExit_Click();

    // Shows the dialog modal; returns once the disclaimer was accepted (the program has ended
    // otherwise).
    static void run();

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    bool m_accepted = false;
};
