// frmPeople, the persons window ("Open Tax Form"): every person of the database in a list, where
// the user chooses the person to work on, renames one, starts a new return or deletes one. Its
// data control datPersons holds the program's current person (kelbase::CurrentPerson reads it).
// The window is hidden, never unloaded, when the user leaves it (Cancel, the close box, Alt+F4), so
// the current person lasts until the program ends; a rename being typed is stored first.
#pragma once

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/form.h"
#include "forms/listview.h"
#include "forms/panels.h"
#include "jet/recordset.h"

#include <QIcon>
#include <array>

class frmPeople : public forms::Form
{
    Q_OBJECT

public:
    // The one persons window, loaded (hidden) on first use, which makes the first person in REFNO
    // order current.
    static frmPeople& instance();
    // Unloads and forgets the window (the end of the program, and tests between installations).
    static void destroyInstance();
    // Whether the window has been made (instance() makes it, and its load moves the current person).
    static bool exists();

    // Makes the person of the list's selected item current ("Person not found." when it has gone).
    void FindPerson();
    // Runs datPersons' query again ("select * from PERSONS order by REFNO"): the first person, if
    // any, becomes current.
    void RefreshPersons();
    // Applies [Config] SectionView: 0 large icons, 1 small icons, 2 list, 3 report; any other
    // value leaves the view as it is.
    void SetListView();
    // Fills the list afresh from PERSONS in NAME order; with no persons, Next, Delete and the list
    // are disabled. The list reads a person's columns when it first shows the person's entry.
    void SetPersonList();

    // Selects the list's entry of this person (none when it has no entry).
    void selectPerson(std::int32_t personNo);
    // The place of this person's entry in the list (from 1), 0 when it has none.
    int listPlace(std::int32_t personNo);

    // Choosing the selected person (Next, double-click, Enter): it becomes current, the window
    // hides and the main window names it and lists its sections.
    void choosePerson();

    forms::ListView* lstPersons = nullptr;
    QWidget* picToolbar = nullptr;
    forms::PictureButton* cmdClose = nullptr;
    forms::PictureButton* cmdNext = nullptr;
    forms::PictureButton* cmdAdd = nullptr;
    forms::PictureButton* cmdDelete = nullptr;
    std::array<forms::Label*, 3> picKey{};
    std::array<forms::Label*, 3> lblKey{};
    forms::DataControl* datPersons = nullptr;
    // The status pictures 1 not started, 2 changed, 3 complete.
    QList<QIcon> ilsBig;
    QList<QIcon> ilsSmall;

    // The handlers of the window's controls, as the user reaches them.
    void lstPersons_Click() { FindPerson(); }
    void lstPersons_KeyPress(int& keyAscii);
    void lstPersons_AfterLabelEdit(bool& cancel, const QString& newText);
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    void formResize() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    frmPeople();
    void buildControls();
    void applyTooltips();
    // The person number of the selected item (0 with none selected).
    std::int32_t selectedPerson() const;
    bool findSelected();
    // Before a command on the person: the selected item's person made current (with no item
    // selected, the current person stays). False when it cannot be found.
    bool takeSelected();
    // The list's entry `item` as the person's row now reads.
    forms::ListView::Item personItem(int item);

    // The rows of the list's entries, in NAME order; a row's columns are read when its entry is.
    jet::Recordset m_listRows;
};

namespace persons {

// Lets the current person load the persons window on first use. The program calls it at start.
void installPersonsWindow();

// After the return details dialog wrote a return: the persons window reads its rows again, the
// person written (in create mode, failing that, the last one) becomes current and its entry is
// selected, and the main window names it and lists its sections.
void returnSaved(std::int32_t personNo, bool created);

// File > Delete Form's deletion (the main window's handler): asks, deletes the current person's
// return, and leaves nobody current until the user chooses again, with the main window's list
// empty.
void deleteCurrentReturn();

} // namespace persons
