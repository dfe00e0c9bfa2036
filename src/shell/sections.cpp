#include "shell/sections.h"

#include "forms/form.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "shell/mainhost.h"
#include "shell/recordaction.h"
#include "vb/text.h"

#include <QPointer>

namespace kelbase {

namespace {

SectionHost* g_host = nullptr;
MainHost* g_main = nullptr;
PageFormProtocol* g_openPage = nullptr;

// Section STATUS values.
constexpr std::int16_t StatusStarted = 2;
constexpr std::int16_t StatusComplete = 3;

std::int16_t ask(const QString& text, int style)
{
    gsMsgText = text;
    giMsgStyle = std::int16_t(style);
    return ShowMessage();
}

void showSectionList()
{
    if (MainHost* main = mainHost())
        main->showSectionList();
}

// Stores STATUS on the current row of a recordset through the record action; a row that stays
// locked is reported there and does not stop the caller. The row is read again first: STATUS is all
// that is written, and what another user changed in the row since it was read (a copy deleted
// below this one renumbers its sections and lowers the person's count) is no reason to ask again
// about the save the user already answered for.
void storeStatus(vb::Trap& trap, int line, jet::Recordset* rs, std::int16_t status)
{
    if (!rs)
        return;
    try {
        rs->SetBookmark(rs->GetBookmark());
    } catch (const vb::Error&) {
        // No row, or it is gone: the edit below reports it.
    }
    trap.step(line, [&] { giLastResult = vRecordAction(*rs, rec::Edit); });
    trap.step(line + 1, [&] { rs->SetField(QStringLiteral("STATUS"), vb::Variant(status)); });
    trap.step(line + 2, [&] { giLastResult = vRecordAction(*rs, rec::Update); });
    // An update the user gave up on leaves no edit pending on the row.
    if (rs->editMode() != jet::EditMode::None)
        rs->CancelUpdate();
}

enum class SaveResult { Saved, NothingToSave, Failed, Refused };

SaveResult saveSection()
{
    PageFormProtocol* page = openPageForm();
    if (!page)
        return SaveResult::NothingToSave;
    // A page without its row has nothing to write, and its section is not marked.
    if (!page->rowFound())
        return SaveResult::NothingToSave;
    // The box being typed in is checked first, wherever the save came from: a figure its check
    // refuses stays in its box, the page stays as it is and nothing is asked or written.
    if (!page->settleEdit())
        return SaveResult::Refused;

    ShowStatus(QStringLiteral("Saving section..."));
    MainHost* main = mainHost();
    jet::Recordset* sections = main ? main->pageSectionRecordset() : nullptr;
    bool complete = true;
    bool written = false;

    vb::Trap trap(QStringLiteral("Kelodge:iSaveSection"), errorReporter());
    trap.ignore({3021});
    trap.step(10, [&] {
        const std::int16_t status = sections ? sections->Field(QStringLiteral("STATUS")).toInteger() : 0;
        if (status != StatusComplete) {
            gsMsgTitle = QStringLiteral("Save Section");
            complete = ask(QStringLiteral("Is this section complete ?"),
                           forms::mb::YesNo | forms::mb::Question) == forms::answer::Yes;
        }
    });
    // The page's row first: the statuses are recorded only once it is written.
    trap.step(20, [&] { written = page->WriteFormData(); });
    if (written) {
        storeStatus(trap, 30, sections, complete ? StatusComplete : StatusStarted);
        storeStatus(trap, 40, CurrentPerson::instance().recordset(), StatusStarted);
    }
    if (main) {
        main->refreshSectionGrid();
        main->Update_Status_Bar();
    }
    if (written)
        page->setKeyPreview(true);
    forms::doEvents();
    ResetBusy();
    return written ? SaveResult::Saved : SaveResult::Failed;
}

// The close question; Yes writes the row. Answers whether the page may close.
bool askAndWrite(PageFormProtocol* page)
{
    if (!page->settleEdit())
        return false;
    gsMsgTitle = QStringLiteral("Close Section");
    int answer = forms::answer::Yes;
    if (dFormChecksum() != page->dNumeric_CheckSum())
        answer = ask(QStringLiteral("Do you want to save changes first ?"),
                     forms::mb::YesNoCancel | forms::mb::Question);
    if (answer == forms::answer::Cancel)
        return false;
    if (answer == forms::answer::Yes)
        return page->WriteFormData();
    return true;
}

} // namespace

SectionHost* sectionHost()
{
    return g_host;
}
void setSectionHost(SectionHost* host)
{
    g_host = host;
}

MainHost* mainHost()
{
    return g_main;
}
void setMainHost(MainHost* host)
{
    g_main = host;
}
PageFormProtocol* openPageForm()
{
    return g_openPage;
}
void setOpenPageForm(PageFormProtocol* page)
{
    g_openPage = page;
}

double checksumValue(const QString& text)
{
    try {
        return vb::val(text);
    } catch (const vb::Error&) {
        return 0;
    }
}

double dFormChecksum(const ChecksumInputs& inputs)
{
    double sum = 0;
    for (const QString& text : inputs.texts)
        sum += checksumValue(text);
    for (int tick : inputs.ticks)
        sum += tick;
    return sum;
}

double dFormChecksum()
{
    PageFormProtocol* page = openPageForm();
    if (!page)
        return 0;
    ShowStatus(QStringLiteral("Checking form data..."));
    const double sum = dFormChecksum(page->checksumInputs());
    ClearStatus();
    return sum;
}

bool iSaveSection()
{
    const SaveResult result = saveSection();
    return result != SaveResult::Failed && result != SaveResult::Refused;
}

bool SaveAndClose()
{
    if (!openPageForm())
        return true;
    const SaveResult result = saveSection();
    if (result == SaveResult::Refused)
        return false;
    if (result == SaveResult::Failed) {
        showSectionList();
        return false;
    }
    CancelSection();
    showSectionList();
    return true;
}

bool CloseSection()
{
    PageFormProtocol* page = openPageForm();
    bool closed = true;
    if (page) {
        closed = !page->rowFound() || askAndWrite(page);
        if (closed) {
            forms::doEvents();
            CancelSection();
        }
    }
    // Cancel leaves the page exactly as it was; a closed page gives its place to the list.
    if (closed)
        showSectionList();
    return closed;
}

void CancelSection()
{
    PageFormProtocol* page = openPageForm();
    if (!page)
        return;
    ShowStatus(QStringLiteral("Cancelling section..."));
    gbCancelling = vb::True;
    page->pageWindow()->unload();
    forms::doEvents();
    gbCancelling = vb::False;
    ClearStatus();
}

bool PageUnloadClose()
{
    PageFormProtocol* page = openPageForm();
    if (!page || !page->rowFound() || gbCancelling)
        return true;
    const bool close = askAndWrite(page);
    if (close)
        showSectionList();
    return close;
}

bool FormKeys(std::int16_t keyCode)
{
    PageFormProtocol* page = openPageForm();
    if (!page)
        return false;
    switch (keyCode) {
    case 27:
        CloseSection();
        return true;
    case 34:
        page->Move_Next();
        return true;
    case 33:
        page->Move_Previous();
        return true;
    default:
        return false;
    }
}

void AskWizard()
{
    PageFormProtocol* page = openPageForm();
    if (!page || giUserLevel != 1)
        return;
    gsMsgTitle = QStringLiteral("Wizards");
    if (ask(QStringLiteral("Do you want to load the Wizard for this form"),
            forms::mb::YesNo | forms::mb::Question) == forms::answer::Yes)
        page->Wizard();
}

bool SetSectionDescription(const QString& formCode, std::int32_t personNo, std::int16_t copy,
                           const QString& text, std::int16_t page)
{
    jet::Database* db = gdbTax();
    if (!db)
        return false;
    jet::Params params{vb::Variant(copy), vb::Variant(formCode)};
    gsSQL = QStringLiteral("select DESCRIPTION from PERSONS_SECTIONS where COPY = ? and FORM = ?");
    if (page > 0) {
        gsSQL += QStringLiteral(" and PAGE = ?");
        params.append(vb::Variant(page));
    }
    gsSQL += QStringLiteral(" and PERSONNO = ?");
    params.append(vb::Variant(personNo));

    bool written = true;
    jet::Recordset rs = db->OpenRecordset(gsSQL, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        giLastResult = vRecordAction(rs, rec::Edit);
        if (rs.editMode() != jet::EditMode::None) {
            rs.SetField(QStringLiteral("DESCRIPTION"), vb::Variant(text.left(SectionDescriptionLength)));
            giLastResult = vRecordAction(rs, rec::Update);
        }
        if (rs.editMode() != jet::EditMode::None)
            rs.CancelUpdate();
        written = written && giLastResult == rec::Done;
    }
    rs.Close();
    if (MainHost* main = mainHost())
        main->sectionsWritten();
    return written;
}

} // namespace kelbase
