// The self-assessment diary frmDiary ("Self Assessment Diary"): the current person's dated events
// of the tax year (seeded from the diary template when the return is created) with a completion
// tick and notes, kept in PERSON_DIARY. A date cell must pass the short-date check. Close and the
// close box store the row being edited; a write that fails keeps the window open. Notes typed on
// the new-row line wait for the row's date and event, as an attachment's details wait for its
// heading.
#pragma once

#include "persons/frmattach.h"

// Shows the diary modal for the current person (Tools menu). Without a current person it says so
// and does not open.
void showDiary();

class frmDiary : public persons::PersonRowsForm
{
public:
    explicit frmDiary(QWidget* parent = nullptr);

    forms::DataGrid* dbgDiary = nullptr;
    TextBox* txtNotes = nullptr;
    forms::DataControl* datDiary = nullptr;
    forms::PictureButton* cmdClose = nullptr;

protected:
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;

private:
    void dbgDiary_BeforeColUpdate(int column, const vb::Variant& oldValue, bool& cancel);
};
