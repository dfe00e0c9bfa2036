// An MDI child's Activate runs once it is wholly shown: its window is the area's active one and the
// focus is in it, so what Activate changes is drawn with the rest of the window.
#include "forms/form.h"
#include "ui/ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// What the child saw of itself each time its Activate ran.
struct Seen
{
    bool visible = false;
    bool activeWindow = false;
    bool focusInside = false;
};

class WatchedChild : public Form
{
public:
    explicit WatchedChild(std::vector<Seen>* seen) : m_seen(seen)
    {
        setWindowTitle(QStringLiteral("Child"));
        resize(300, 200);
        auto* layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        layout->addWidget(m_edit);
        setMdiChild(true);
    }

protected:
    void formActivate() override
    {
        const auto* area = MdiForm::instance()->clientArea();
        const QWidget* focus = QApplication::focusWidget();
        m_seen->push_back({.visible = isVisible() && parentWidget() && parentWidget()->isVisible(),
                           .activeWindow = area->activeSubWindow() == parentWidget(),
                           .focusInside = focus && isAncestorOf(focus)});
    }

private:
    std::vector<Seen>* m_seen;
    QLineEdit* m_edit;
};

} // namespace

TEST(MdiChild, ActivateRunsOnceTheChildIsShownWithTheFocusInIt)
{
    MdiForm main;
    main.load();
    main.resize(800, 600);
    testui::activate(&main);
    std::vector<Seen> seen;
    WatchedChild child(&seen);
    child.showForm();
    testui::settle();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].visible);
    EXPECT_TRUE(seen[0].activeWindow);
    EXPECT_TRUE(seen[0].focusInside);

    // Shown again after an unload, it is a new window and activates once more.
    child.unload();
    child.showForm();
    testui::settle();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_TRUE(seen[1].focusInside);
    child.unload();
}

// Taking the frame down with children still open closes their windows one after the other; none
// of the windows left in between runs its Activate, and the area's last report while it is deleted
// reaches no part of the frame that is already gone.
TEST(MdiChild, TakingTheFrameDownActivatesNoChildLeftOpen)
{
    std::vector<Seen> firstSeen;
    std::vector<Seen> secondSeen;
    WatchedChild first(&firstSeen);
    WatchedChild second(&secondSeen);
    {
        MdiForm main;
        main.load();
        main.resize(800, 600);
        testui::activate(&main);
        first.showForm();
        testui::settle();
        second.showForm();
        testui::settle();
        // The first window is the active one again, so that closing it would hand on to the second.
        main.clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
        testui::settle();
        ASSERT_EQ(firstSeen.size(), 2U);
        ASSERT_EQ(secondSeen.size(), 1U);
    }
    testui::settle();
    EXPECT_EQ(firstSeen.size(), 2U);
    EXPECT_EQ(secondSeen.size(), 1U);
}
