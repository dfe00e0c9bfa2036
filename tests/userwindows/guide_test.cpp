// The beginner's guide shown through ShowGuide: its topics, buttons and keys, and the tick boxes
// its answers set in the window that asked.
#include "fixture.h"

#include "forms/buttons.h"
#include "persons/frmcreatenew.h"
#include "shell/frmguide.h"
#include "shell/reports.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>

using namespace uwtest;

namespace {

// Each test drives the real guide window from inside a modal script: the guide blocks its caller
// while it is up, so the checks and the answer have to run in a callback. The base SetUp puts the
// user level at 1, which these tests need, as at level 0 ShowGuide shows nothing.
class GuideTest : public UserWindowsTest
{
protected:
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        frmGuide::install();
    }

    // ShowGuide at the topic; `answer` runs while the guide is up and must put it away.
    void showGuide(std::int16_t topic, const std::function<void(frmGuide&)>& answer)
    {
        // The script must exist and expect the title before ShowGuide is called, since the
        // callback runs during that call. A count still pending afterwards means the guide never
        // appeared. The cast in the callback relies on the title alone to identify the window.
        testui::ModalScript modal;
        modal.expect(s("Lodgeon Guide"), [&](QWidget* w) {
            testui::activate(w);
            answer(*static_cast<frmGuide*>(w));
        });
        kelbase::ShowGuide(topic);
        EXPECT_EQ(modal.pending(), 0) << "topic " << topic;
    }

    // Puts the focus on the first button and types there, so the key reaches the guide as a user's
    // would. Events are then settled, so the caller can check at once whether the guide has gone.
    static void key(frmGuide& g, char c)
    {
        g.cmdOK[0]->setFocus();
        QTest::keyClicks(g.cmdOK[0], QString(QLatin1Char(c)));
        testui::settle();
    }
};

// A window standing in for a self-employment page: tick boxes chkMain0 to chkMain3 that count
// their clicks in order.
class TickWindow : public forms::Form
{
public:
    explicit TickWindow(const QString& name)
    {
        // The object name is what makes this window pass for a real page: topic 11 reaches it as
        // frmSE1 and topic 12 as frmSE3.
        setObjectName(name);
        for (int i = 0; i < 4; ++i) {
            auto* box = new forms::CheckBox(QStringLiteral("Box %1").arg(i), this);
            box->setObjectName(QStringLiteral("chkMain%1").arg(i));
            // Logs box and new value in order of arrival, so ticking box 3 appends "3=1". Tests
            // can then check the sequence of changes as well as the final state.
            box->onClick = [this, box, i] {
                clicks.append(QStringLiteral("%1=%2").arg(i).arg(box->value()));
            };
            ticks[i] = box;
        }
        load();
    }
    std::array<forms::CheckBox*, 4> ticks{};
    QStringList clicks;
};

// The leading space belongs to the caption, which is compared exactly.
const char* const kSupplement = " Will you need to fill in these pages?";

TEST_F(GuideTest, EachTopicShowsItsTextQuestionAndButtons)
{
    struct Case
    {
        std::int16_t topic;
        const char* button0;
        const char* question; // nullptr: hidden
        const char* textHas;
    };
    // Topic 3 after topic 11 shows the supplement question again.
    const Case cases[] = {
        {0, "&OK", nullptr, "eight pages of the main return"},
        {4, "&Yes", kSupplement, "Were you in partnership?"},
        {5, "&Yes", kSupplement, "Were you in partnership?"},
        {11, "&Yes", "Turnover greater than \u00A315,000", "\u00A315,000 or more"},
        {3, "&Yes", kSupplement, "Were you self-employed"},
        {12, "&Yes", "Important: Yes or No", "6 April 1994"},
        {9, "&Yes", kSupplement, "\u00A36,300"},
    };
    for (const Case& c : cases) {
        showGuide(c.topic, [&](frmGuide& g) {
            EXPECT_EQ(g.cmdOK[0]->caption(), s(c.button0)) << c.topic;
            EXPECT_EQ(g.cmdOK[1]->isVisible(), c.topic != 0) << c.topic;
            EXPECT_EQ(g.lblQuestion->isVisible(), c.question != nullptr) << c.topic;
            // A hidden question has no expected caption, so only its visibility is checked.
            if (c.question) {
                EXPECT_EQ(g.lblQuestion->caption(), s(c.question)) << c.topic;
            }
            EXPECT_TRUE(g.rtbInstruction->text().contains(s(c.textHas))) << c.topic;
            // Called directly rather than clicked, so it also puts away topic 0, where the second
            // button is hidden.
            g.cmdOK_Click(1);
        });
    }
}

TEST_F(GuideTest, EveryTopicFileReadsAsRichTextThatFitsItsWindow)
{
    // Names a folder for pictures of each topic; when the variable is unset no picture is saved
    // and the checks are the same.
    const QString shots = qEnvironmentVariable("KELODGE_GUIDE_SHOTS");
    for (std::int16_t topic = 0; topic <= 12; ++topic) {
        showGuide(topic, [&](frmGuide& g) {
            const QString text = g.rtbInstruction->text();
            // A backslash starts a control word in rich text, so one left in the shown text means
            // the file was displayed raw or misread.
            EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << topic << ": control words left in the text";
            EXPECT_GT(text.size(), 150) << topic;
            // A screenful: the text fits the box.
            const double height = g.rtbInstruction->document()->size().height();
            EXPECT_LE(height, g.rtbInstruction->viewport()->height()) << topic;
            if (!shots.isEmpty())
                g.grab().save(QDir(shots).filePath(QStringLiteral("guide-%1.png").arg(topic)));
            g.cmdOK_Click(0);
        });
    }
}

TEST_F(GuideTest, KeysAnswerAsTheButtonsDo)
{
    // The window has to be open before the guide answers, because the answer is stored in its
    // boxes.
    TickWindow page1(s("frmSE1"));
    // Topic 0 has a single OK button: N closes it like OK, storing nothing.
    showGuide(0, [&](frmGuide& g) {
        key(g, 'N');
        EXPECT_FALSE(g.isVisible());
    });
    // In Yes/No mode O does nothing; y answers Yes.
    showGuide(11, [&](frmGuide& g) {
        key(g, 'o');
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(page1.ticks[3]->value(), 0);
        key(g, 'y');
        EXPECT_FALSE(g.isVisible());
    });
    // The log covers both guides so far: a single entry proves that N on topic 0 and the ignored o
    // stored nothing.
    EXPECT_EQ(page1.clicks, QStringList{s("3=1")});
    showGuide(11, [&](frmGuide& g) { key(g, 'n'); });
    EXPECT_EQ(page1.clicks, (QStringList{s("3=1"), s("3=0")}));
}

TEST_F(GuideTest, TopicTwelveSetsTheTwoBoxesOppositeTheOneGoingOffFirst)
{
    TickWindow page3(s("frmSE3"));
    // Starts from the opposite of a Yes answer, so both boxes have to change. Clearing the log
    // afterwards leaves only the clicks the guide causes.
    page3.ticks[1]->setValue(1);
    page3.clicks.clear();
    showGuide(12, [&](frmGuide& g) { g.cmdOK_Click(0); });
    EXPECT_EQ(page3.clicks, (QStringList{s("1=0"), s("0=1")}));
    page3.clicks.clear();
    // Carries on from the state Yes left, box 0 on and box 1 off. No therefore logs "0=0" and then
    // "1=1", so the two boxes are not both on in between.
    showGuide(12, [&](frmGuide& g) { g.cmdOK_Click(1); });
    EXPECT_EQ(page3.clicks, (QStringList{s("0=0"), s("1=1")}));
}

TEST_F(GuideTest, AMissingTextFileIsReportedAndTheQuestionStillAnswers)
{
    const QString missing = QDir(inst.paths().rtf).filePath(s("q5.rtf"));
    ASSERT_TRUE(QFile::remove(missing));
    // Fills the text box with topic 11's text first; otherwise the empty text expected below would
    // prove nothing about clearing it.
    showGuide(11, [&](frmGuide& g) { g.cmdOK_Click(1); });
    testui::MessageScript messages;
    messages.expect(QString(), s("Error Number 75 has occured\n\nFile: ") + missing, forms::answer::OK, 0);
    showGuide(6, [&](frmGuide& g) {
        EXPECT_EQ(g.cmdOK[0]->caption(), s("&Yes"));
        EXPECT_TRUE(g.cmdOK[1]->isVisible());
        EXPECT_EQ(g.lblQuestion->caption(), s(kSupplement));
        EXPECT_EQ(g.rtbInstruction->text(), QString()); // not topic 11's text
        g.cmdOK_Click(0);
    });
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(GuideTest, TheCloseBoxPutsTheGuideAwayWithoutAnAnswer)
{
    TickWindow page1(s("frmSE1"));
    showGuide(11, [&](frmGuide& g) {
        g.close();
        // Closing only hides the guide: once events settle it is invisible but still loaded.
        testui::settle();
        EXPECT_FALSE(g.isVisible());
        EXPECT_TRUE(g.isLoaded());
    });
    EXPECT_TRUE(page1.clicks.isEmpty());
}

TEST_F(GuideTest, AtTheExpertLevelNoGuideIsShown)
{
    kelbase::giUserLevel = 0;
    // A marker different from the topic asked for, so the check below shows that ShowGuide
    // returned before recording topic 7.
    kelbase::giGuideTopic = 3;
    testui::ModalScript modal; // any window shown fails the test
    // Called directly because the showGuide helper would fail when no window appears.
    kelbase::ShowGuide(7);
    EXPECT_EQ(kelbase::giGuideTopic, 3);
    EXPECT_TRUE(modal.shown().isEmpty());
}

// The guide meets the return details dialog: Yes on the foreign topic ticks "Foreign" and its click
// handling proposes one foreign property page; No leaves "Employment" unticked and its count empty.
TEST_F(GuideTest, AnAnswerTicksTheReturnDetailsBoxAndRunsItsClickHandling)
{
    // The hook connects the dialog's tick boxes to the real guide. It is set on the class, so it
    // outlives this dialog and is cleared at the end of the test.
    frmCreateNew::setHooks({.showGuide = [](std::int16_t& topic) { kelbase::ShowGuide(topic); }});
    kelbase::giCreateMode = 0;
    frmCreateNew dialog;
    testui::MessageScript messages;
    messages.expect(s("Close Create Wizard"), s("Are you sure ?"), forms::answer::Yes);
    testui::ModalScript modal;
    // The expectations are met in order, but nested: both guides open while the first callback is
    // still running, one for each box clicked. The first is answered Yes and the second No.
    modal
        .expect(s("Tax Form Details"),
                [&](QWidget*) {
                    testui::activate(&dialog);
                    testui::typeInto(dialog.mtxName, s("Jane Smith"));
                    testui::typeInto(dialog.mtxDate[0], s("12051950"));
                    testui::click(dialog.cmdNext);
                    testui::click(dialog.cmdNext);
                    ASSERT_EQ(dialog.tabMain->selectedTab(), 3);
                    // The click returns only after the guide has been answered, so the lines after
                    // it see the finished result: Yes leaves the box at 1 and puts "1" in the page
                    // count.
                    testui::click(dialog.chkSupple[7]);
                    EXPECT_EQ(dialog.chkSupple[7]->value(), 1);
                    EXPECT_EQ(dialog.mtxPages[1]->text(), s("1"));
                    testui::click(dialog.chkSupple[1]);
                    EXPECT_EQ(dialog.chkSupple[1]->value(), 0);
                    EXPECT_EQ(dialog.mtxNumber[0]->text(), QString());
                    testui::click(dialog.cmdClose);
                })
        .expect(s("Lodgeon Guide"),
                [](QWidget* w) {
                    auto& g = *static_cast<frmGuide*>(w);
                    EXPECT_TRUE(g.rtbInstruction->text().contains(s("land and property abroad")));
                    g.cmdOK_Click(0);
                })
        .expect(s("Lodgeon Guide"), [](QWidget* w) { static_cast<frmGuide*>(w)->cmdOK_Click(1); });
    dialog.showModal();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    frmCreateNew::setHooks({});
}

} // namespace
