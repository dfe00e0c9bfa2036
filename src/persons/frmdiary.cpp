#include "persons/frmdiary.h"

#include "forms/twips.h"
#include "shell/checks.h"
#include "shell/formlist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

void showDiary()
{
    frmDiary window;
    persons::PersonRowsForm::showForPerson(window, u8("Self Assessment Diary"));
}

frmDiary::frmDiary(QWidget* parent)
    : PersonRowsForm({.table = u8("PERSON_DIARY"),
                      .personColumn = u8("PERSON_NO"),
                      .orderColumn = u8("DATE"),
                      .textColumn = u8("NOTES"),
                      .kind = kelbase::kind::Diary,
                      .noRowText = u8("Enter a date and an event for these notes."),
                      .deleteText = u8("Delete this event?")},
                     parent)
{
    setObjectName(u8("frmDiary"));
    setCaption(u8("Self Assessment Diary"));
    resize(forms::toPixels(8400), forms::toPixels(5400));

    datDiary = new forms::DataControl(this);
    dbgDiary = new forms::DataGrid(this);
    dbgDiary->setObjectName(u8("dbgDiary"));
    dbgDiary->addColumn(u8("Date"), u8("DATE"), u8("Short Date"), 1300, 10);
    dbgDiary->addColumn(u8("Event"), u8("DESCRIPTION"), QString(), 4600, 40);
    dbgDiary->addColumn(u8("Complete"), u8("COMPLETE"), u8("Yes/No"), 1000);
    // The tick is offered as Yes or No and stored as a Yes/No value.
    dbgDiary->setValueItems(2, {{u8("True"), u8("Yes")}, {u8("False"), u8("No")}});
    // Enter past Complete on the new-row line stores the event and offers the next one's date.
    dbgDiary->setTabAddsRows(true);
    // A date refused as its cell is left stays in the cell to be mended, not in the next one.
    dbgDiary->setRefusedStaysOpen(true);
    // The Complete column is as wide as its heading, and the Event column takes what the grid has
    // left, so that all three show without a scroll bar.
    QHeaderView* header = dbgDiary->view()->horizontalHeader();
    const int headingWidth = header->fontMetrics().horizontalAdvance(u8("Complete")) +
                             2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                             header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    dbgDiary->setColumnWidth(2, std::max(dbgDiary->columnWidth(2), forms::toTwips(headingWidth)));
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    txtNotes = new TextBox(this);
    txtNotes->setObjectName(u8("txtNotes"));
    cmdClose = new forms::PictureButton(u8("Close"), this);
    cmdClose->setObjectName(u8("cmdClose"));

    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    column->addWidget(dbgDiary, 2);
    column->addWidget(txtNotes, 1);
    outer->addLayout(column, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(cmdClose);
    panel->addStretch(1);
    outer->addLayout(panel);

    setControls(datDiary, dbgDiary, txtNotes);
    dbgDiary->beforeColUpdate = [this](int column, const vb::Variant& oldValue, bool& cancel) {
        dbgDiary_BeforeColUpdate(column, oldValue, cancel);
    };
    cmdClose->onClick = [this] { unload(); };
}

void frmDiary::formQueryUnload(bool& cancel, forms::UnloadMode /*mode*/)
{
    // The row being edited is stored as the window closes, however it closes.
    if (!storeRow())
        cancel = true;
}

void frmDiary::dbgDiary_BeforeColUpdate(int column, const vb::Variant& /*oldValue*/, bool& cancel)
{
    if (column == 0 && kelbase::iCheckShortDate(dbgDiary->columnText(0)) == 0)
        cancel = true;
}
