// The ways a user saves a page with the focus still in the box just typed into, none of which
// leaves the box first: the toolbar's Save, Esc then Yes, and the toolbar's Next (pressed until the
// page closes, as a user steps past its last part). Shared by the tests of the pages that others
// carry figures from.
#pragma once

#include "forms/msgbox.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace saveways {

enum class Way { ToolbarSave, EscapeYes, Next };
inline constexpr Way Ways[] = {Way::ToolbarSave, Way::EscapeYes, Way::Next};

inline const char* nameOf(Way way)
{
    static const char* const names[] = {"toolbar Save", "Esc then Yes", "Next"};
    return names[int(way)];
}

// Saves `page` by `way`, answering the save's question Yes.
inline void saveBy(Way way, mdiMain& main, QWidget* page)
{
    const QPointer<QWidget> open(page);
    testui::MessageScript messages;
    switch (way) {
    case Way::ToolbarSave:
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::Yes);
        testui::click(testui::child<QWidget>(&main, QStringLiteral("cmdMain_3")));
        break;
    case Way::EscapeYes:
        messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"),
                        forms::answer::Yes);
        testui::press(Qt::Key_Escape);
        break;
    case Way::Next:
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::Yes);
        for (int press = 0; press < 10 && open && open->isVisible() && messages.pending() > 0; ++press)
            testui::click(testui::child<QWidget>(&main, QStringLiteral("cmdMain_1")));
        break;
    }
    testui::settle();
    EXPECT_EQ(messages.pending(), 0) << nameOf(way);
}

} // namespace saveways
