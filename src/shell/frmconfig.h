// frmConfig, "Lodgeon Configuration": the five user options of [Config] in Kelodge.ini. OK writes
// all five at once and sets giUserLevel, so the new user level holds from then on; the other
// options act when their readers next read the file. Cancel changes nothing.
#pragma once

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/lists.h"
#include "forms/panels.h"

class frmConfig : public forms::Form
{
public:
    explicit frmConfig(QWidget* parent = nullptr);
    ~frmConfig() override;

    forms::Frame* fraConfig = nullptr;
    forms::CheckBox* chkSound = nullptr;
    forms::Label* lblUserLev = nullptr;
    forms::ComboBox* cboUserLev = nullptr;
    forms::CheckBox* chkMaxLoad = nullptr;
    forms::Label* lblView = nullptr;
    forms::ComboBox* cboView = nullptr;
    forms::CheckBox* chkStartHelp = nullptr;
    forms::PictureButton* cmdOK = nullptr;
    forms::PictureButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

    // Shows the dialog modal and unloads it afterwards.
    static void run();

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;

private:
    void LoadUserLevels();
    void LoadViews();
};
