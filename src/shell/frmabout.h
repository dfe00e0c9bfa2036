// frmAbout, "About Lodgeon": the product's name and the program's version.
#pragma once

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/panels.h"

class frmAbout : public forms::Form
{
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // The version line: "Version = " and the major, minor and revision numbers of the program's
    // version record, joined by ".".
    static QString versionLine();

    forms::Label* picIcon = nullptr;
    forms::Label* lblAbout = nullptr;
    forms::Label* lblVersion = nullptr;
    forms::PictureButton* cmdOK = nullptr;

    // Shows the box modal and unloads it afterwards.
    static void run();

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;
};
