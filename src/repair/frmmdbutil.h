// frmMDBUtil, Keldbfix's one window: a tool bar with Repair, Compact and Exit, the chosen file's
// name and a status line. Repair and Compact each ask for a database file and work on it.
#pragma once

#include "forms/commondialog.h"
#include "forms/form.h"
#include "repair/filework.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

namespace repair {

class frmMDBUtil : public forms::Form
{
    Q_OBJECT

public:
    explicit frmMDBUtil(QWidget* parent = nullptr);

    QWidget* picToolbar;
    QToolButton* cmdRepair;
    QToolButton* cmdCompact;
    QToolButton* cmdExit;
    std::array<QLabel*, 2> lblRepair;
    QLineEdit* txtFileName;
    QLineEdit* txtMessage;
    forms::CommonDialog dlgUtils;

    void cmdRepair_Click();
    void cmdCompact_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;

private:
    using Work = QString (*)(const QString& path, const StepHook& hook);
    void runOnChosenFile(const QString& status, Work work);
    void quietEnd();
};

} // namespace repair
