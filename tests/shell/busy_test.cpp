/*
 * Tests nested busy steps, which share one global count, the mouse pointer and the status texts of
 * the main window, and then two helpers that join a path and centre a form. Showing a status
 * raises the count and clearing lowers it, with the pointer following. As that state outlives a
 * test, the fixture resets it on both sides.
 */
#include "fakemain.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/kelbase.h"
#include "ui/ui.h"
#include "vb/error.h"

#include <gtest/gtest.h>

using namespace kelbase;

namespace {

// Without the second reset, the count of 32767 set by the overflow test would reach whatever runs
// next.
class Busy : public ::testing::Test
{
protected:
    void SetUp() override { ResetBusy(); }
    void TearDown() override { ResetBusy(); }
};

} // namespace

TEST_F(Busy, NestedStepsKeepTheHourglassUntilTheLastCloses)
{
    FakeMain main;
    ShowStatus(QStringLiteral("Saving section..."));
    ShowStatus(QStringLiteral("Printing report..."));
    ClearStatus();
    EXPECT_EQ(giBusyCount, 1);
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Hourglass);
    ClearStatus();
    EXPECT_EQ(giBusyCount, 0);
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    // Every close clears the text, also while an outer step stays open.
    EXPECT_EQ(main.statusTexts, (QStringList{QStringLiteral("Saving section..."),
                                             QStringLiteral("Printing report..."), QString(), QString()}));
}

TEST_F(Busy, ClearWithoutShowStaysAtZero)
{
    ClearStatus();
    EXPECT_EQ(giBusyCount, 0);
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    ShowStatus(QStringLiteral("x"));
    EXPECT_EQ(giBusyCount, 1);
}

TEST_F(Busy, ResetClosesEveryStepAndKeepsTheText)
{
    FakeMain main;
    for (int i = 0; i < 3; ++i)
        ShowStatus(QStringLiteral("Loading lookup item..."));
    ResetBusy();
    EXPECT_EQ(giBusyCount, 0);
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    // Three texts from three steps: the reset itself adds no empty fourth one, unlike a close.
    EXPECT_EQ(main.statusTexts.size(), 3);
}

TEST_F(Busy, TextsBeforeTheMainWindowOpensAppearNowhere)
{
    ShowStatus(QStringLiteral("Checking disclaimer..."));
    FakeMain main;
    ClearStatus();
    EXPECT_EQ(main.statusTexts, QStringList{QString()});
}

TEST_F(Busy, CountPastTheIntegerRangeOverflows)
{
    // The count is a 16-bit integer, so 32767 is its top and one more step must raise error 6
    // rather than wrap to a negative count.
    giBusyCount = 32767;
    try {
        ShowStatus(QStringLiteral("x"));
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST_F(Busy, HourglassWithoutABusyStep)
{
    SetHourglass();
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Hourglass);
    EXPECT_EQ(giBusyCount, 0);
}

namespace {

struct PathCase
{
    const char* folder;
    const char* file;
    const char* path;
    const char* folderAfter;
    const char* fileAfter;
};

class AddPath : public ::testing::TestWithParam<PathCase>
{
};

} // namespace

TEST_P(AddPath, JoinsAndRewritesTheCallersVariables)
{
    const PathCase& c = GetParam();
    // Local copies, because sAddPath rewrites both arguments and the test compares them
    // afterwards.
    QString folder = QString::fromUtf8(c.folder);
    QString file = QString::fromUtf8(c.file);
    EXPECT_EQ(sAddPath(folder, file), QString::fromUtf8(c.path));
    EXPECT_EQ(folder, QString::fromUtf8(c.folderAfter));
    EXPECT_EQ(file, QString::fromUtf8(c.fileAfter));
}

// The last case shows what is written back: " /a " returns trimmed and closed as "/a/", while "
// b.rpt " is trimmed only inside the joined path. A leading slash on the file is removed for the
// caller too.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPath,
    ::testing::Values(PathCase{"/opt/kel/TaxData", "Kelodge.mdb", "/opt/kel/TaxData/Kelodge.mdb",
                               "/opt/kel/TaxData/", "Kelodge.mdb"},
                      PathCase{"/opt/kel/TaxData/", "/Kelodge.mdb", "/opt/kel/TaxData/Kelodge.mdb",
                               "/opt/kel/TaxData/", "Kelodge.mdb"},
                      PathCase{"", "Kelodge.hlp", "/Kelodge.hlp", "/", "Kelodge.hlp"},
                      PathCase{" /a ", " b.rpt ", "/a/b.rpt", "/a/", " b.rpt "}));

TEST(CenterForm, LiftsTheWindowAboveTheCentreAndGoesNegativeWhenTooLarge)
{
    forms::Form form;
    form.resize(200, 100);
    form.show();
    CenterForm(&form);
    const QPoint expected = forms::centeredPosition(form.formWidth(), form.formHeight(), forms::screenWidth(),
                                                    forms::screenHeight());
    // Within the pixel the window lands on.
    EXPECT_NEAR(form.left(), expected.x(), forms::TwipsPerPixel);
    EXPECT_NEAR(form.top(), expected.y(), forms::TwipsPerPixel);
    // For an exactly centred window, twice the top plus the height equals the screen height; a
    // smaller sum means less room above than below.
    EXPECT_LT(form.top() * 2 + form.formHeight(), forms::screenHeight());

    // resize takes pixels while the screen size is in twips, hence the conversion before adding
    // 200.
    form.resize(forms::toPixels(forms::screenWidth()) + 200, forms::toPixels(forms::screenHeight()) + 200);
    CenterForm(&form);
    EXPECT_LT(form.left(), 0);
    EXPECT_LT(form.top(), 0);
}
