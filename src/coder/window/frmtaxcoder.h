// The tax code checker window (frmTaxCoder): each time it is activated it runs the whole estimate for
// the current person from the database and shows every figure and the estimated code. It writes
// nothing. The figures come from coder::estimate; the window only replays its record.
#pragma once

#include "forms/form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

class QFrame;
class QLineEdit;

namespace calc {
class RunRecord;
}

namespace forms {
class Label;
class MaskedEdit;
class PictureButton;
class ProgressBar;
} // namespace forms

class frmTaxCoder : public forms::Form
{
    Q_OBJECT

public:
    explicit frmTaxCoder(QWidget* parent = nullptr);

    // Runs the estimate for the current person and shows it.
    void GetCodeData();

    std::array<forms::MaskedEdit*, 6> mskAllow{};
    std::array<forms::MaskedEdit*, 7> mskAllTax{};
    std::array<forms::MaskedEdit*, 6> mtxBenefit{};
    forms::MaskedEdit* mtxRestriction = nullptr;
    forms::MaskedEdit* mtxNetAllowance = nullptr;
    QLineEdit* txtCode = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* picToolbar = nullptr;
    forms::Label* Label1 = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::ProgressBar* prgStatus = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;

private:
    forms::MaskedEdit* box(std::string_view control, int index) const;
    void replay(const calc::RunRecord& record);
    void reportStepFailure(std::string_view step, int number, const QString& description);

    bool m_running = false;
};

// Tools > Tax Code Checker: with no person at all the checker says so and does not open.
void showTaxCoder();

// Installs the checker as the window of its Tools menu item.
void registerCoderWindow();
