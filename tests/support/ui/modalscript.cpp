/*
 * Plays the user at modal windows: the constructor installs drive as the modal driver, which takes
 * the front step when the title fits and runs it between two rounds of pending events. The
 * destructor puts back the driver that was there before, such as the one from
 * guardUnscriptedWindows, and reports the steps not used.
 */
#include "ui/modalscript.h"

#include "forms/form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace testui {

ModalScript::ModalScript()
{
    m_previous = forms::setModalDriver([this](QWidget* w) { drive(w); });
}

ModalScript::~ModalScript()
{
    forms::setModalDriver(std::move(m_previous));
    for (const Step& step : m_steps)
        ADD_FAILURE() << "expected modal window was not shown: " << step.title.toStdString();
}

ModalScript& ModalScript::expect(const QString& windowTitle, Action action)
{
    m_steps.append({windowTitle, std::move(action)});
    return *this;
}

void ModalScript::dismiss(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else if (auto* form = qobject_cast<forms::Form*>(window); form && form->isLoaded())
        form->unload();
    // Catches what neither branch closed, such as a plain widget or a form still visible after
    // unload.
    if (window->isVisible())
        window->hide();
}

void ModalScript::drive(QWidget* window)
{
    // The step may destroy the window, so its title is copied now and the guard, which turns null,
    // is used from here on.
    QPointer<QWidget> guard(window);
    const QString title = window->windowTitle();
    m_shown.append(title);
    if (m_steps.isEmpty() || m_steps.front().title != title) {
        ADD_FAILURE() << "unexpected modal window: " << title.toStdString()
                      << (m_steps.isEmpty() ? std::string(", none expected")
                                            : ", expected " + m_steps.front().title.toStdString());
        dismiss(window);
        return;
    }
    // Taken off before it runs, so that a second modal window opened from within the step meets
    // the next one.
    const Step step = m_steps.takeFirst();
    QCoreApplication::processEvents();
    if (guard && step.action)
        step.action(guard);
    QCoreApplication::processEvents();
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "modal window left open by its step: " << title.toStdString();
        dismiss(guard);
    }
}

void guardUnscriptedWindows()
{
    forms::setModalDriver([](QWidget* window) {
        ADD_FAILURE() << "modal window shown with no script to drive it: " << window->windowTitle().toStdString();
        ModalScript::dismiss(window);
    });
}

void pressEnterIn(QWidget* messageBox, const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(messageBox);
    if (!box) {
        ADD_FAILURE() << "not a message box: " << messageBox->windowTitle().toStdString();
        return;
    }
    // Not a fatal check: Enter is pressed even when the text differs, so the box can still close.
    EXPECT_EQ(box->text(), text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace testui
