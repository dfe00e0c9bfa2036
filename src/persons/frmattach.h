// The attachments window frmAttach ("Attachments"): the current person's items of additional
// information, each a heading in the grid and its details in the text box below, kept in
// ATTACHMENT. Finish, Cancel, the close box and Alt+F4 all store the row being edited, the cell
// still being typed with it; a row that cannot be stored keeps the window open. Details the program
// wrote in place of none are selected when the box is entered, so that typing replaces them. A
// heading cannot be blank: details typed on the
// new-row line wait for their heading, and neither Finish nor a move to another row drops them.
//
// PersonRowsForm is what the attachments window and the diary (frmdiary.h) share: a data control
// over one person's rows, a grid bound to it and a text box showing one long-text column of the
// grid's current row. Rows typed into the grid's new-row line belong to the current person.
#pragma once

#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/form.h"
#include "forms/panels.h"

#include <QPlainTextEdit>
#include <cstdint>

// Shows the attachments window modal for the current person (Tools menu). Without a current person
// it says so and does not open.
void showAttachments();

namespace persons {

class PersonRowsForm : public forms::Form
{
public:
    // The multi-line text box bound to the long-text column.
    using TextBox = forms::Kit<QPlainTextEdit>;

    struct Rows
    {
        QString table;        // ATTACHMENT
        QString personColumn; // PERSONNO
        QString orderColumn;  // TAG
        QString textColumn;   // ATTACHMENT
        std::int16_t kind;    // the window's kind in the form register
        // The text a new row stored without any gets; empty for none.
        QString newRowText = {};
        // Said when text was typed on the new-row line, which has no row to keep it until its
        // grid cells are typed; empty: the text is dropped as the line is left.
        QString noRowText = {};
        // Asked before a row is deleted (Yes and No, default No).
        QString deleteText = {};
    };

    // Shows the window modal when there is a current person; else says so, titled `title`.
    static void showForPerson(PersonRowsForm& window, const QString& title);

protected:
    PersonRowsForm(Rows rows, QWidget* parent);

    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;

    // Fills the grid with the current person's rows.
    void LoadRows();
    // Stores the row being edited: the grid's typed cells and the text box. False when the write
    // failed; the typed values then stay.
    bool storeRow();
    // True while the grid holds typed cells not yet stored.
    bool rowPending() const { return m_rowPending; }
    // The text box's column of the grid's current row is to read `text` (as typing would set it).
    void setText(const QString& text) { m_text->setPlainText(text); }
    QString text() const { return m_text->toPlainText(); }

    void setControls(forms::DataControl* data, forms::DataGrid* grid, TextBox* text);

private:
    void data_Validate(int& action, int& save);
    void grid_RowColChange();
    void showCurrentText();
    bool textChanged() const { return m_text->toPlainText() != m_textShown; }
    bool writeText();
    // False, after saying so, while the new-row line holds typed text but no row.
    bool textHasRow();

    Rows m_rows;
    forms::DataControl* m_data = nullptr;
    forms::DataGrid* m_grid = nullptr;
    TextBox* m_text = nullptr;
    QString m_textShown;
    bool m_onNewLine = false;
    bool m_rowPending = false;
};

} // namespace persons

class frmAttach : public persons::PersonRowsForm
{
public:
    explicit frmAttach(QWidget* parent = nullptr);

    forms::DataGrid* dbgAttach = nullptr;
    TextBox* txtAttach = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* lblHelp = nullptr;
    forms::DataControl* datAttach = nullptr;
    forms::PictureButton* cmdSave = nullptr;
    forms::PictureButton* cmdClose = nullptr;

protected:
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;

private:
    void dbgAttach_BeforeColUpdate(int column, const vb::Variant& oldValue, bool& cancel);
    void dbgAttach_LostFocus();
    void cmdSave_Click();
    void cmdClose_Click();
};
