// A page form of the fewest parts that the commands act on: a text box, a masked box and a tick
// box, and a log of the protocol calls it received.
#pragma once

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/maskededit.h"
#include "shell/pageform.h"

#include <QStringList>

namespace startuptest {

class BoxPage : public forms::Form, public kelbase::PageFormProtocol
{
public:
    BoxPage(const QString& form, std::int16_t page);

    // Registers the page for pages 1, 2 and 8 of the main return.
    static void registerMainPages();
    // What the open pages were asked to do ("FormPrint frmTR2", "Wizard frmTR2").
    static QStringList& calls();

    forms::Form* pageWindow() override { return this; }
    double dNumeric_CheckSum() const override { return 0; }
    void setDNumeric_CheckSum(double) override {}
    kelbase::ChecksumInputs checksumInputs() const override { return {}; }
    void setKeyPreview(bool on) override { forms::Form::setKeyPreview(on); }
    bool rowFound() const override { return true; }
    bool WriteFormData() override { return true; }
    void Wizard() override;
    void Move_Next() override { calls().append(QStringLiteral("Move_Next ") + objectName()); }
    void Move_Previous() override { calls().append(QStringLiteral("Move_Previous ") + objectName()); }
    void FormPrint() override { calls().append(QStringLiteral("FormPrint ") + objectName()); }
    bool queryExit() override { return true; }

    forms::Kit<QLineEdit>* txtText = nullptr;
    forms::MaskedEdit* mtxAmount = nullptr;
    forms::CheckBox* chkTick = nullptr;

protected:
    void formLoad() override;
    void formUnload(bool& cancel) override;
};

} // namespace startuptest
