// frmGuide, "Lodgeon Guide": the beginner's guide. It explains one topic of the return in rich text
// from the RTF folder and, for most topics, asks a Yes/No question whose answer it writes straight
// into a tick box of the window that asked (the supplement ticks of the return details dialog, the
// main ticks of self-employment pages 1 and 3); setting the tick runs that window's own click
// handling. The guide is loaded once and then lives hidden between uses: each answer hides it, and
// each ShowGuide shows it again at giGuideTopic.
#pragma once

#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/panels.h"
#include "forms/richtext.h"

#include <QFrame>
#include <cstdint>

class frmGuide : public forms::Form
{
public:
    explicit frmGuide(QWidget* parent = nullptr);
    ~frmGuide() override;

    // The one guide of the program (created on first use, loaded when first shown).
    static frmGuide& instance();
    // Makes the guide the window that ShowGuide shows. The program calls it once at start.
    static void install();

    // Button modes of SetButtonMode.
    static constexpr std::int16_t ModeYesNo = 0;
    static constexpr std::int16_t ModeOK = 1;

    forms::Label* lblQuestion = nullptr;
    forms::RichTextBox* rtbInstruction = nullptr;
    forms::Kit<QFrame>* picContainer = nullptr;
    forms::ControlArray<forms::PictureButton> cmdOK;

    // The button clicks and their keys ("Y", "N", "O" while button 0 reads "&OK").
    void cmdOK_Click(int index);
    void AnswerKey(int& keyAscii);

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    void SetButtonMode(std::int16_t mode);
    void LoadTopic(std::int16_t topic);
    void SaveAnswer(int index);
};
