// F1 on a page opens that page's topic of the main help file, not the main window's, and the help
// window stands clear of the main window's menu bar.
#include "fixture.h"

#include "help/help.h"
#include "help/viewer.h"
#include "forms/help.h"
#include "shell/reports.h"

#include <QMenuBar>

namespace incometest {
namespace {

class PageHelpTest : public IncomeTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        IncomeTest::SetUp();
        help::install();
        kelbase::installHelpKey();
    }
    void TearDown() override
    {
        delete help::viewer();
        forms::setHelpHandler({});
        IncomeTest::TearDown();
    }
};

TEST_P(PageHelpTest, F1InABoxOpensThePagesOwnTopic)
{
    const int page = GetParam();
    addReturn(page);
    ASSERT_NE(openPage(page), nullptr);
    testui::MessageScript none;
    QWidget* box = nullptr;
    for (const pages::BoxDef& def : openedPage()->definition().boxes)
        if (def.holdsBox() && def.part == 1 && !box)
            box = openedPage()->control(def.array(), def.index);
    ASSERT_NE(box, nullptr);
    testui::focus(box);
    testui::press(Qt::Key_F1);
    EXPECT_TRUE(none.shown().isEmpty());
    help::HelpViewer* viewer = help::viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Tax Return - Page %1").arg(page));

    // The help window does not cover the main window's menu bar.
    const QMenuBar* bar = m_main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QRect menu(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(viewer->frameGeometry().intersects(menu))
        << "viewer at " << viewer->frameGeometry().top() << ", menu bar to " << menu.bottom();
}

INSTANTIATE_TEST_SUITE_P(Pages3To7, PageHelpTest, ::testing::Values(3, 4, 5, 6, 7),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

} // namespace
} // namespace incometest
