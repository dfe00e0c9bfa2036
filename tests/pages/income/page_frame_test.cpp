// A page opens as the last page was left: at least its size, and maximised when that one was.
#include "fixture.h"

#include <QMdiSubWindow>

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
