// A script of the modal windows a test expects, in order. Each step names the window by its title
// and says what to do while it is shown (type, click OK); the modal runner calls it as soon as the
// window is up. A window not next in the script fails the test and is closed; a step that leaves
// its window open fails the test and the window is closed, so a test never hangs in a modal loop.
#pragma once

#include "forms/modal.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace testui {

class ModalScript
{
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    using Action = std::function<void(QWidget* window)>;
    ModalScript& expect(const QString& windowTitle, Action action);

    // The titles of every modal window shown while the script was installed.
    const QStringList& shown() const { return m_shown; }
    qsizetype pending() const { return m_steps.size(); }

    // Closes a window the way a test gives up on it (reject a dialog, hide a form).
    static void dismiss(QWidget* window);

private:
    struct Step
    {
        QString title;
        Action action;
    };
    void drive(QWidget* window);

    QList<Step> m_steps;
    QStringList m_shown;
    forms::ModalDriver m_previous;
};

// For the whole test program (the tests' main installs it): a modal window shown while no script
// drives the modal windows fails the test and is closed, instead of waiting for a user who never
// comes.
void guardUnscriptedWindows();

// A step for a message box shown as a window: checks its text and presses Enter in it, as a user
// taking the box's default answer.
void pressEnterIn(QWidget* messageBox, const QString& text);

} // namespace testui
