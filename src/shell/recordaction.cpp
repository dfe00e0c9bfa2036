#include "shell/recordaction.h"

#include "forms/msgbox.h"
#include "jet/errors.h"
#include "jet/recordset.h"
#include "shell/kelbase.h"
#include "vb/text.h"

namespace kelbase {

namespace {

// Only inside the routine: the pass runs again.
constexpr std::int16_t Repeat = -5;

void perform(jet::Recordset& rs, std::int16_t action, jet::UpdateMode mode)
{
    switch (action) {
    case rec::Delete:
        rs.Delete();
        break;
    case rec::Update:
        rs.Update(mode);
        break;
    case rec::Edit:
        rs.Edit();
        break;
    case rec::AddNew:
        rs.AddNew();
        break;
    default:
        break;
    }
}

// The answer to an error of one pass: the pass's result, and for an update overwritten on the
// user's word the mode of the next pass.
std::int16_t settle(const vb::Error& error, std::int16_t action, jet::UpdateMode& mode)
{
    using namespace forms;
    switch (error.number()) {
    case jet::err::RowChanged:
        gsMsgText = QStringLiteral("Record Has Been Updated. Overwrite ?");
        giMsgStyle = mb::YesNo + mb::Question + mb::DefaultButton2;
        if (ShowMessage() != answer::Yes)
            return rec::Failed;
        if (action != rec::Update)
            return rec::Done;
        // Yes means this user's row is to stand: write it over the other user's change.
        mode = jet::UpdateMode::Force;
        return Repeat;
    case jet::err::Locked:
        gsMsgText = QStringLiteral("Record Locked By Another User.");
        giMsgStyle = mb::RetryCancel;
        return ShowMessage() == answer::Retry ? Repeat : rec::Failed;
    default:
        gsMsgText = QStringLiteral("Unexpected Error: ") + vb::str(double(error.number())) +
                    QStringLiteral(". ") + error.description();
        giMsgStyle = mb::Exclamation;
        ShowMessage();
        return rec::Failed;
    }
}

} // namespace

std::int16_t vRecordAction(jet::Recordset& rs, std::int16_t action)
{
    gsMsgTitle = QStringLiteral("Record Locking Control");
    jet::UpdateMode mode = jet::UpdateMode::Regular;
    std::int16_t result = rec::Failed;
    do {
        try {
            perform(rs, action, mode);
            result = rec::Done;
        } catch (const vb::Error& error) {
            result = settle(error, action, mode);
        }
    } while (result == Repeat);
    if (action == rec::Update) {
        try {
            rs.SetBookmark(rs.LastModified());
        } catch (const vb::Error&) {
            // Nothing was written, or the row is gone: the current row stays where it was.
        }
    }
    return result;
}

} // namespace kelbase
