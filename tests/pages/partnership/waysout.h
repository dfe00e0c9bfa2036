// The four ways a user saves a page with the focus still in the box just typed into: the toolbar's
// Save, Esc then Yes, the window's close box then Yes, and the toolbar's Next (pressed until the
// page closes, as a user steps past its last part). Each asks its own question, answered Yes.
#pragma once

#include "forms/msgbox.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace waysout {

enum class Way { ToolbarSave, EscapeYes, CloseBoxYes, Next };
inline constexpr Way Ways[] = {Way::ToolbarSave, Way::EscapeYes, Way::CloseBoxYes, Way::Next};

inline const char* nameOf(Way way)
{
    static const char* const names[] = {"toolbar Save", "Esc then Yes", "close box then Yes", "Next"};
    return names[int(way)];
}

// The title and text of the question the way asks before it saves.
inline std::pair<QString, QString> questionOf(Way way)
{
    if (way == Way::EscapeYes || way == Way::CloseBoxYes)
        return {QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?")};
    return {QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?")};
}

// Takes the way once (Next: one press).
inline void take(Way way, mdiMain& main, QWidget* page)
{
    switch (way) {
    case Way::ToolbarSave:
        testui::click(testui::child<QWidget>(&main, QStringLiteral("cmdMain_3")));
        break;
    case Way::EscapeYes:
        testui::press(Qt::Key_Escape);
        break;
    case Way::CloseBoxYes:
        qobject_cast<QMdiSubWindow*>(page->parentWidget())->close();
        break;
    case Way::Next:
        testui::click(testui::child<QWidget>(&main, QStringLiteral("cmdMain_1")));
        break;
    }
}

// Saves `page` by `way`, answering the save's question Yes.
inline void saveBy(Way way, mdiMain& main, QWidget* page)
{
    const QPointer<QWidget> open(page);
    testui::MessageScript messages;
    const auto [title, question] = questionOf(way);
    messages.expect(title, question, forms::answer::Yes);
    take(way, main, page);
    for (int press = 1; way == Way::Next && press < 10 && open && open->isVisible() && messages.pending() > 0; ++press)
        take(way, main, page);
    testui::settle();
    EXPECT_EQ(messages.pending(), 0) << nameOf(way);
}

} // namespace waysout
