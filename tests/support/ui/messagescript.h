// A script of the message boxes a test expects, in order: each with its title, text and the answer
// to give. A message that is not next in the script fails the test (and is answered with the box's
// safe answer: Cancel, No, Abort or OK); messages still expected when the script ends fail it too.
#pragma once

#include "forms/msgbox.h"

#include <QList>
#include <QString>

namespace testui {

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
    forms::MessageHandler m_previous;
};

} // namespace testui
