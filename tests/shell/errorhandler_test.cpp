/*
 * Pins the messages that iErrorHandler shows, and how the answer to them steers the code that
 * failed. The Reporter tests call it directly: with number 0 it reports the error set up by a
 * HandledScope, with another number that error's standard text. The ErrorTrap tests reach it
 * through iCheckMoney and iCheckDate, whose box raises a real error while its text is read. In
 * most of them a MessageScript plays the user, holding the expected title and text and the answer
 * to give.
 */
#include "jet/errors.h"
#include "shell/checks.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

using namespace kelbase;
using forms::answer::Abort;
using forms::answer::Ignore;
using forms::answer::Retry;

namespace {

struct ReportCase
{
    const char* location;
    int number;
    const char* description;
    int line;
    const char* title;
    const char* text;
};

class Reporter : public ::testing::TestWithParam<ReportCase>
{
};

} // namespace

TEST_P(Reporter, ShowsTheHandledErrorInItsFixedForm)
{
    const ReportCase& c = GetParam();
    testui::MessageScript script;
    script.expect(QString::fromUtf8(c.title), QString::fromUtf8(c.text), Retry, 18);
    const HandledScope handled({c.number, QString::fromUtf8(c.description), c.line});
    EXPECT_EQ(iErrorHandler(QString::fromUtf8(c.location), 2, 0), Retry);
    // The answer is left in the global as well as returned, so both have to agree.
    EXPECT_EQ(giMsgAnswer, Retry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reporter,
    ::testing::Values(ReportCase{"Kelodge:iCheckMoney", 3021, "No current record.", 0,
                                 "Error in : Kelodge:iCheckMoney :  0", "3021 - No current record."},
                      ReportCase{"Marlodge:Read Data", 13, "Type mismatch", 40,
                                 "Error in : Marlodge:Read Data :  40", "13 - Type mismatch"},
                      // An empty location and an error number that formats to nothing.
                      ReportCase{"", 0, "Something", 0, "Error in :  :  0", " - Something"},
                      ReportCase{"X", -5, "Odd", 1, "Error in : X :  1", "-5 - Odd"}));

TEST(Reporter, AGivenNumberShowsItsStandardTextAndLineZero)
{
    testui::MessageScript script;
    // No error is being handled here, so the number passed in picks the text and the line shows as
    // 0. The text for 3260 is taken from jet::errorText, which ties the handler to that table.
    script
        .expect(QStringLiteral("Error in : Kelodge:Reports :  0"), QStringLiteral("6 - Overflow"), Abort, 18)
        .expect(QStringLiteral("Error in : Kelodge:Reports :  0"),
                QStringLiteral("3260 - ") + jet::errorText(3260), Abort, 18);
    iErrorHandler(QStringLiteral("Kelodge:Reports"), 2, 6);
    iErrorHandler(QStringLiteral("Kelodge:Reports"), 2, 3260);
}

TEST(Reporter, AFailureOfItsOwnShowsAPlainMessageAndEndsTheProgram)
{
    QList<forms::MessageRequest> shown;
    const forms::MessageHandler previous =
        forms::setMessageHandler([&](const forms::MessageRequest& request) {
            // The request is recorded before the throw, so the message that failed counts as the
            // first and the plain one that follows it is shown[1].
            shown.append(request);
            if (shown.size() == 1)
                throw std::runtime_error("the message window could not be made");
            return int(forms::answer::OK);
        });
    testui::EndTrap end;
    const HandledScope handled({3021, QStringLiteral("No current record."), 20});
    EXPECT_THROW(iErrorHandler(QStringLiteral("Kelodge:iCheckDate"), 2, 0), forms::ProcessEnded);
    // The handler refers to the local list, so the previous one must be back before the test ends.
    // EXPECT_THROW catches ProcessEnded, which is why this line is reached.
    forms::setMessageHandler(previous);
    EXPECT_TRUE(end.ended());
    // An assertion and not an expectation, because the next lines index the second message.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].title, QStringLiteral("Error : iErrorHandler"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Error 3021 at Kelodge:iCheckDateLine  20"));
    EXPECT_EQ(shown[1].style, 16);
}

namespace {

// A box whose text cannot be read the first `failures` times.
class FailingBox : public Box
{
public:
    explicit FailingBox(int failures) : m_failures(failures) {}
    QString text() const override
    {
        if (m_failures > 0) {
            // Counted down before the raise, which leaves the function. With failures = 1 the
            // first read raises error 13 and the second returns "12".
            --m_failures;
            vb::raise(vb::err::TypeMismatch);
        }
        return m_text;
    }
    void setText(const QString& text) override { m_text = text; }

private:
    mutable int m_failures;
    QString m_text = QStringLiteral("12");
};

} // namespace

TEST(ErrorTrap, RetryRunsTheFailingStepAgain)
{
    testui::MessageScript script;
    script.expect(QStringLiteral("Error in : Kelodge:iCheckMoney :  1"), QStringLiteral("13 - Type mismatch"),
                  Retry);
    FailingBox box(1);
    // The first read fails, Retry reads again and gets "12", and the check then passes with True.
    EXPECT_EQ(iCheckMoney(box), vb::True);
    EXPECT_EQ(giErrAnswer, Retry);
}

TEST(ErrorTrap, AbortLeavesWithTheResultSoFar)
{
    testui::MessageScript script;
    script.expect(QStringLiteral("Error in : Kelodge:iCheckMoney :  1"), QStringLiteral("13 - Type mismatch"),
                  Abort);
    FailingBox box(1);
    // Abort does not read the box again: the check returns the False it held when the error came.
    EXPECT_EQ(iCheckMoney(box), vb::False);
    // The single failure is used up, so this read succeeds and shows that the text was left alone.
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

TEST(ErrorTrap, IgnoreGoesOnWithTheNextStep)
{
    testui::MessageScript script;
    script.expect(QStringLiteral("Error in : Kelodge:iCheckDate :  1"), QStringLiteral("13 - Type mismatch"),
                  Ignore);
    FailingBox box(1);
    // The text was never read, so the check goes on with an empty one, which passes.
    EXPECT_EQ(iCheckDate(box, QStringLiteral("6 apr 1996"), QStringLiteral("5 apr 1997")), vb::True);
}
