// frmForms, "Print Tax Forms": prints or previews any choice of pages of the current person's
// return in one run. One frame of page tick boxes per form code, enabled for the parts the person
// has; None and All per frame and for every frame; 1 to 99 copies; Preview only with exactly one
// page ticked. A run goes copy by copy over the forms and pages in the order of the paper return
// and prints each ticked page through Reports with its own template ("ep2.rpt"), title
// ("Employment - Page 2") and selection on the person number.
#pragma once

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/maskededit.h"
#include "forms/panels.h"

#include <QSet>
#include <QString>
#include <array>

// Shows the print dialog modal for the current person (File > Print with no page open). Without a
// current person it says so and does not open.
void showPrintForms();

class frmForms : public forms::Form
{
public:
    explicit frmForms(QWidget* parent = nullptr);
    ~frmForms() override;

    // One frame per form code, in the order a run prints them.
    struct FormFrame
    {
        QString code;  // "TR", "EP", ...
        QString name;  // for the window title: "Partnership (Full)"
        int pages = 0; // tick boxes 0 to pages - 1 are pages 1 upwards
        QString flag;  // the PERSONS column that enables the frame; empty for the main return
        forms::Frame* fra = nullptr;
        forms::ControlArray<forms::CheckBox> chk;
        forms::ControlArray<forms::PictureButton> cmd; // 0 None, 1 All
    };
    static constexpr int FormCount = 11;
    static constexpr int PagePositions = 34;
    std::array<FormFrame, FormCount> frames;
    // The frame of a form code ("PF"); raises error 9 for a code that has none.
    FormFrame& frame(const QString& code);

    forms::PictureButton* cmdNone = nullptr;
    forms::PictureButton* cmdAll = nullptr;
    forms::ScrollBar* hsbCopy = nullptr;
    forms::MaskedEdit* txtCopy = nullptr;
    forms::Label* lblCopy = nullptr;
    forms::PictureButton* cmdPrint = nullptr;
    forms::PictureButton* cmdPreview = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::ProgressBar* prgStatus = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;

private:
    void buildFrame(FormFrame& f);
    void buildButtons();
    void EnableForms();
    void CountTicked();
    void frameButton_Click(FormFrame& f, int index);
    void allFrames(int index);
    void PrintTicked(bool preview);
    void PrintPage(const FormFrame& f, int page, bool preview);

    // The templates of this run that were found missing; each is reported once.
    QSet<QString> m_missingReported;
};
