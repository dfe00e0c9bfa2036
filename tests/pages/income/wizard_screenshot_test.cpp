// Pictures of the interest and dividends wizard with a few items, both tabs, for looking over the
// layout: written only when KELODGE_SCREENSHOTS names a folder (run under a display server).
#include "wizard_fixture.h"

#include <QDir>
#include <QPixmap>

namespace incometest {
namespace {

class WizardScreenshotTest : public WizardTest
{
};

TEST_F(WizardScreenshotTest, BothTabsWithAFewItems)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    const std::int32_t person = addWizardReturn();
    const vb::Variant april(vb::Date::fromYmd(1996, 4, 30));
    const vb::Variant june(vb::Date::fromYmd(1996, 6, 30));
    addItem(person, {"10_4", "Halifax instant access", "125", "25", "100", vb::Null, april});
    addItem(person, {"10_4", "Nationwide bond", "62.5", "12.5", "50", vb::Null, june});
    addItem(person, {"10_1", "Gilt interest", "230.4", vb::Null, vb::Null, vb::Null, june});
    addItem(person, {"12_8", "With-profits policy", vb::Null, "240", "1200", "7", april});
    withWizard([&](income::frmInterest& wizard) {
        for (int tab = 1; tab <= 2; ++tab) {
            wizard.selectTab(tab);
            testui::settle();
            const QString file = QDir(folder).filePath(QStringLiteral("interest-tab%1.png").arg(tab));
            EXPECT_TRUE(wizard.grab().save(file)) << file.toStdString();
        }
        cancelWizard(wizard);
    });
}

} // namespace
} // namespace incometest
