// The splash window shown while the program starts, and the plain main window that stands in until
// the program's own main window is installed.
#pragma once

#include "forms/form.h"
#include "shell/windows.h"

class QStatusBar;

namespace kelbase {

class SplashForm : public forms::Form
{
public:
    SplashForm();
};

class PlainMainForm : public forms::MdiForm, public MainWindow
{
public:
    PlainMainForm();

    void setStatusText(const QString& text) override;
    void refreshSectionGrid() override {}
    PageForm* activePageForm() override { return nullptr; }

    QStatusBar* stbMain = nullptr;

protected:
    void formLoad() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;
};

} // namespace kelbase
