// The shell's half of the page-form protocol: the change checksum, saving a section with its
// completion status, closing it with or without a question, the keys every page passes on, the
// wizard offered to a beginner, and the label of a copy's sections. Every routine acts on the open
// page form (openPageForm()); with none open it does nothing.
#pragma once

#include "shell/pageform.h"

#include <QString>
#include <cstdint>

namespace kelbase {

// The number at the start of a text as the checksum reads it: blanks anywhere are skipped, then a
// sign, digits and one decimal point; reading stops at the first other character. 0 when the text
// does not start with a number ("12/05/1996" gives 12).
double checksumValue(const QString& text);

// The checksum of the given boxes: the leading numbers of the texts plus the tick values.
double dFormChecksum(const ChecksumInputs& inputs);
// The change checksum of the open page form (busy text "Checking form data..."); 0 with none open.
double dFormChecksum();

// Saves the open page: asks "Is this section complete ?" (title "Save Section") unless the
// section's STATUS is 3, writes the page's row (WriteFormData) and, only when that succeeded,
// stores STATUS 3 (Yes) or 2 (No) on the current section and STATUS 2 on the current person, then
// updates the completion bar and sets the page's KeyPreview. A page whose row was not found is
// neither written nor marked. Returns whether the page was saved. Traps its errors
// ("Kelodge:iSaveSection"); 3021 is skipped.
bool iSaveSection();

// iSaveSection, then CancelSection, then the section list in view. When the save failed the page
// stays open with what the user typed and false is returned; the caller's move then stops.
bool SaveAndClose();

// Closes the open page, asking "Do you want to save changes first ?" (Yes, No, Cancel; title
// "Close Section") when its checksum changed; an unchanged page is written without asking. Yes
// writes the row (STATUS is not changed) and closes; a failed write keeps the page open. No closes
// without writing. Cancel keeps the page open. The section list comes into view in every case.
// Returns whether the page closed (or none was open); false means the command that started the
// close must stop.
bool CloseSection();

// Unloads the open page without a question (busy text "Cancelling section...", gbCancelling True
// while it unloads).
void CancelSection();

// The close a page's unload step runs: when its row was found and gbCancelling is False, the
// question of CloseSection. Returns false when the unload must be cancelled (Cancel, or a failed
// write), so the page stays open with what the user typed.
bool PageUnloadClose();

// The key handler of every page form: 27 Esc CloseSection, 34 PgDn Move_Next, 33 PgUp
// Move_Previous; other keys nothing. Returns whether it acted on the key.
bool FormKeys(std::int16_t keyCode);

// At the beginner level (giUserLevel 1) asks "Do you want to load the Wizard for this form"
// (title "Wizards") and on Yes runs the open page's Wizard; at the expert level does nothing.
void AskWizard();

// The most characters a section's DESCRIPTION holds.
inline constexpr int SectionDescriptionLength = 60;

// Sets DESCRIPTION (its first SectionDescriptionLength characters) of the sections of one copy of a part of the
// person's return: every page of the copy with page 0, else only that page. Values are bound.
// Refreshes the main window's section grid. Returns whether the rows were written.
bool SetSectionDescription(const QString& formCode, std::int32_t personNo, std::int16_t copy,
                           const QString& text, std::int16_t page);

} // namespace kelbase
