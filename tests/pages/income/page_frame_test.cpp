// A page opens as the last page was left: at least its size, and maximised when that one was.
#include "fixture.h"

#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>

namespace incometest {
namespace {

class PageFrameTest : public IncomeTest
{
protected:
    QMdiSubWindow* frameOf(pages::PageBase* page) const
    {
        return page ? qobject_cast<QMdiSubWindow*>(page->parentWidget()) : nullptr;
    }
};

TEST_F(PageFrameTest, TheNextPageKeepsTheSizeAndTheMaximisedStateOfTheLast)
{
    m_main->showNormal();
    m_main->resize(1200, 900);
    testui::settle();
    addReturn();
    QMdiSubWindow* first = frameOf(openPage(3));
    ASSERT_NE(first, nullptr);
    const QSize wider = first->size() + QSize(60, 40);
    first->resize(wider);
    testui::settle();

    QMdiSubWindow* second = frameOf(openPage(4));
    ASSERT_NE(second, nullptr);
    // At least as large; larger where its own parts need it.
    EXPECT_GE(second->width(), wider.width());
    EXPECT_GE(second->height(), wider.height());
    second->showMaximized();
    testui::settle();

    QMdiSubWindow* third = frameOf(openPage(5));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->isMaximized());
    third->showNormal();
    testui::settle();

    QMdiSubWindow* fourth = frameOf(openPage(6));
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->isMaximized());
    EXPECT_GE(fourth->width(), wider.width());
    EXPECT_GE(fourth->height(), wider.height());
}

} // namespace
} // namespace incometest

namespace incometest {
namespace {

// Where a control of the open page stands, in the page's own coordinates.
QRect pageFramePlace(pages::PageBase* page, QWidget* control)
{
    return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
}

class PageLayoutTest : public IncomeTest, public ::testing::WithParamInterface<int>
{
};

// With room enough in the main window, every part of the page shows whole, without scroll bars.
TEST_P(PageLayoutTest, EveryPartShowsWithoutScrollBarsWhereTheMainWindowHasRoom)
{
    m_main->showNormal();
    m_main->resize(1600, 1200);
    testui::settle();
    addReturn();
    pages::PageBase* page = openPage(GetParam());
    ASSERT_NE(page, nullptr);
    for (int part = 1; part <= page->partCount(); ++part) {
        SCOPED_TRACE(part);
        page->selectPart(part);
        testui::settle();
        const QWidget* frame = control(QStringLiteral("fraMain(%1)").arg(part - 1));
        const auto* scroll = frame->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages3To7, PageLayoutTest, ::testing::Values(3, 4, 5, 6, 7),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

// Page 3's column headings stand over the three boxes of each row; page 7's payments on account
// stand left of question 18.
TEST_F(PageLayoutTest, HeadingsStandOverTheirBoxesAndThePaymentsOnAccountLeftOfQuestion18)
{
    m_main->showNormal();
    m_main->resize(1600, 1200);
    addReturn();
    pages::PageBase* page = openPage(3);
    ASSERT_NE(page, nullptr);
    testui::settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect head = pageFramePlace(page, control(QStringLiteral("lblSmall(%1)").arg(2 + i)));
        const QRect box = pageFramePlace(page, control(QStringLiteral("mtxAmount(%1)").arg(1 + i)));
        EXPECT_LT(head.bottom(), box.top());
        EXPECT_LT(std::abs(head.center().x() - box.center().x()), box.width());
    }
    page = openPage(7);
    ASSERT_NE(page, nullptr);
    testui::settle();
    const QRect account = pageFramePlace(page, control(QStringLiteral("mtxAccount")));
    const QRect question18 = pageFramePlace(page, control(QStringLiteral("lblMain(2)")));
    EXPECT_LT(account.right(), question18.left());
}

} // namespace
} // namespace incometest
