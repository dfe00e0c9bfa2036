// The frame every tax calculator window shares: the tab strip with one pane per tab, the button
// panel with Cancel, Next, Finish, Print and the progress bar, and the run of the calculation.
// Each activation and each double-click on the panel's free area computes the whole sheet anew
// in plain C++ (calc::calculate) and then replays what the steps showed, tab by tab and box by
// box, repainting only: no window message runs in the middle of a run.
#pragma once

#include "calc/income/calculate.h"
#include "calc/rules/sequence.h"
#include "calc/rules/sheet.h"
#include "calc/windows/layout.h"
#include "forms/form.h"

#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace calc {
struct Result;
class RunRecord;
} // namespace calc

namespace forms {
class PictureButton;
class ProgressBar;
class TabStrip;
} // namespace forms

namespace calcwindows {

// Finish or Print on figures that the return no longer gives, titled "Tax Calculator".
inline const QString ReturnChangedText =
    QStringLiteral("The return has changed since the tax was calculated. The tax has been calculated again from "
                   "the return as it stands: check the figures, then Finish again.");

// Whether there is a current person to calculate for; otherwise tells the user so and gives false.
bool havePerson();

// The button panel: a double-click on it outside its buttons recalculates.
class ToolbarPanel : public QFrame
{
public:
    using QFrame::QFrame;
    std::function<void()> dblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class CalcWindow : public forms::Form
{
    Q_OBJECT

public:
    // The form kind every calculator registers under.
    static constexpr int FormKind = 12;

    // Runs the whole calculation for the current person and shows it.
    void GetData();

    // Whether the last run completed without an error, so that its figures may be saved.
    bool runComplete() const { return m_complete; }
    // The figures of the last complete run.
    const calc::Sheet& sheet() const { return m_sheet; }
    const calc::WorkingFields& fields() const { return m_fields; }
    const calc::CodingChoice& coding() const { return m_coding; }
    calc::Calculator calculator() const { return m_calculator; }

    forms::TabStrip* tabCalc = nullptr;
    std::vector<QFrame*> picCalc;
    ToolbarPanel* picToolbar = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::PictureButton* cmdNext = nullptr;
    forms::PictureButton* cmdSave = nullptr;
    forms::PictureButton* cmdPrint = nullptr;
    forms::ProgressBar* prgStatus = nullptr;
    forms::CheckBox* chkCode = nullptr;

    forms::MaskedEdit* box(std::string_view control, int index) const { return m_boxes.find(control, index); }

protected:
    CalcWindow(calc::Calculator calculator, const char* name, const QString& caption, const QStringList& tabs,
               std::span<const Pane> panes, QWidget* parent);

    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;

private:
    void tabCalc_Click();
    void cmdNext_Click();
    void cmdClose_Click();
    void chkCode_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    bool save();
    void replay(const calc::RunRecord& record);
    void showCoding();
    void setSaveable(bool on);
    bool reportFailure(std::string_view step, const vb::Error& error, const char* where);

    calc::Calculator m_calculator;
    QString m_name;
    Boxes m_boxes;
    calc::Sheet m_sheet;
    calc::WorkingFields m_fields;
    calc::CodingChoice m_coding;
    // What the last complete run read: its figures are saved only while the return still holds it.
    calc::RunInputs m_read;
    bool m_complete = false;
    bool m_running = false;
    // Set while the window itself changes the tick box, so that change runs nothing.
    bool m_settingTick = false;
};

} // namespace calcwindows
