// A script of the message boxes a test expects, in order: each with its title, text and the answer
// to give. A message that is not next in the script fails the test (and is answered with the box's
// safe answer: Cancel, No, Abort or OK); messages still expected when the script ends fail it too.
// Code that asks again and again whatever it is answered would keep the test in its loop: after
// UnexpectedLimit unexpected messages the script gives up, throwing GivenUp out of the code that
// asks, which ends the test as failed and lets the next one run. GivenUp is a forms::ProcessEnded,
// so that it passes where the program lets its own end pass (an error reporter that catches every
// other exception would end the process).
#pragma once

#include "forms/msgbox.h"
#include "forms/process.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace testui {

struct GivenUp : forms::ProcessEnded, std::runtime_error
{
    explicit GivenUp(const char* what) : forms::ProcessEnded{1}, std::runtime_error(what) {}
};

class MessageScript
{
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Style -1 leaves the style unchecked.
    MessageScript& expect(const QString& title, const QString& text, int answer = forms::answer::OK,
                          int style = -1);

    // Every message shown while the script was installed, expected or not.
    const QList<forms::MessageRequest>& shown() const { return m_shown; }
    qsizetype pending() const { return m_expected.size(); }

    // The answer a box gives when nobody chose one (Cancel, No, Abort or OK by its buttons).
    static int safeAnswer(int style);

    static constexpr int UnexpectedLimit = 20;

private:
    struct Expected
    {
        QString title;
        QString text;
        int answer;
        int style;
    };
    int answer(const forms::MessageRequest& request);

    QList<Expected> m_expected;
    QList<forms::MessageRequest> m_shown;
    int m_unexpected = 0;
    forms::MessageHandler m_previous;
};

} // namespace testui
