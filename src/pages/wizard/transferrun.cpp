// Finish and the copy scroller's side of the wizard base: the member's transfer run inside one
// transaction with the progress bar, the question before a typed figure is replaced, the report of
// a failure and the message of what could not be placed; the rows of the copy shown after a move.
#include "pages/wizard/wizardbase.h"

#include "pages/wizard/wizardtext.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/database.h"
#include "shell/busy.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"

#include <algorithm>
#include <optional>

namespace wizard {

namespace {

using detail::text;

const QString UnplacedText = QStringLiteral(
    "These items could not be entered into your Tax Return form, which has no place for them:\n\n");

} // namespace

void WizardBase::cmdSave_Click()
{
    if (!postGrids())
        return;
    if (!runTransfer([this](const TransferProgress& step) { return transfer(step); }, true))
        return;
    m_confirmCancel = false;
    cmdClose_Click();
}

void WizardBase::copyShown()
{
    m_select->setValue(selection::All);
    SetRecordSource(selection::All);
}

bool WizardBase::runTransfer(const std::function<TransferOutcome(const TransferProgress&)>& job,
                             bool finishing)
{
    const QString title = text(m_def.transferTitle);
    const TransferProgress step = [this](int done, int total) {
        m_progress->setMax(std::max(total, 1));
        m_progress->setValue(std::min(done, std::max(total, 1)));
        forms::doEvents();
    };
    TransferOutcome outcome;
    for (;;) {
        m_progress->setValue(0);
        kelbase::ShowStatus(QString());
        QString routine = text(m_def.transferRoutine);
        std::optional<vb::Error> failure;
        bool declined = false;
        try {
            const auto confirm = [&](const QStringList& boxes) {
                // Nothing has been written while the user is asked.
                kelbase::ClearStatus();
                m_progress->setValue(0);
                return message(replaceQuestion(boxes),
                               forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                               title) == forms::answer::Yes;
            };
            declined = !guardedWrite(*kelbase::gdbTax(), person(), m_def.pages, [&] { outcome = job(step); }, confirm);
        } catch (const TransferFailure& e) {
            routine = e.routine();
            failure = e;
        } catch (const vb::Error& e) {
            failure = e;
        }
        kelbase::ClearStatus();
        if (declined) {
            m_progress->setValue(0);
            return false;
        }
        if (!failure)
            break;
        // Nothing was written; Retry runs the whole transfer again, any other answer keeps the
        // wizard open with its items.
        kelbase::giErrAnswer =
            kelbase::iErrorHandler((*m_def.transferSource ? text(m_def.transferSource) : objectName()) +
                                       QLatin1Char(':') + routine,
                                   forms::mb::AbortRetryIgnore,
                                   kelbase::HandledError{failure->number(), failure->description(), 0});
        if (kelbase::giErrAnswer != forms::answer::Retry)
            return false;
    }
    if (!outcome.unplaced.isEmpty())
        message(UnplacedText + outcome.unplaced.join(QLatin1Char('\n')), forms::mb::Exclamation, title);
    else if (finishing && kelbase::giUserLevel == 1 && *m_def.finishText)
        message(text(m_def.finishText), forms::mb::Information, title);
    return true;
}

} // namespace wizard
