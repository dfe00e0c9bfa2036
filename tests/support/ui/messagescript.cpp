/*
 * Stands in for the user at message boxes: the constructor installs answer as the message handler,
 * which compares each request with the front of the queue. A mismatch fails the test but still
 * gets an answer, so the program goes on. The destructor puts the previous handler back, so nested
 * scripts must end in the reverse order of their making.
 */
#include "ui/messagescript.h"

#include <gtest/gtest.h>

namespace testui {

MessageScript::MessageScript()
{
    m_previous = forms::setMessageHandler([this](const forms::MessageRequest& r) { return answer(r); });
}

MessageScript::~MessageScript()
{
    forms::setMessageHandler(std::move(m_previous));
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "expected message box was not shown: [" << e.title.toStdString() << "] "
                      << e.text.toStdString();
}

MessageScript& MessageScript::expect(const QString& title, const QString& text, int answer, int style)
{
    m_expected.append({title, text, answer, style});
    return *this;
}

int MessageScript::safeAnswer(int style)
{
    // The low three bits hold the button set, so YesNo with an icon or default-button flag added
    // still gives No.
    switch (style & 7) {
    case forms::mb::OKCancel:
    case forms::mb::YesNoCancel:
    case forms::mb::RetryCancel:
        return forms::answer::Cancel;
    case forms::mb::YesNo:
        return forms::answer::No;
    case forms::mb::AbortRetryIgnore:
        return forms::answer::Abort;
    default:
        return forms::answer::OK;
    }
}

int MessageScript::answer(const forms::MessageRequest& request)
{
    m_shown.append(request);
    // Only a match takes the front entry off; after an unexpected box it stays and can match a
    // later one.
    const bool matches = !m_expected.isEmpty() && m_expected.front().title == request.title &&
                         m_expected.front().text == request.text &&
                         (m_expected.front().style < 0 || m_expected.front().style == request.style);
    if (!matches) {
        ADD_FAILURE() << "unexpected message box: [" << request.title.toStdString() << "] "
                      << request.text.toStdString() << " (style " << request.style << ")"
                      << (m_expected.isEmpty() ? std::string(", none expected")
                                               : ", expected [" + m_expected.front().title.toStdString() +
                                                     "] " + m_expected.front().text.toStdString());
        // Counted over the script's whole life, not in a row: nineteen are answered and the
        // twentieth throws.
        if (++m_unexpected >= UnexpectedLimit)
            throw GivenUp("message boxes keep coming that the test does not expect: the test gives up");
        return safeAnswer(request.style);
    }
    return m_expected.takeFirst().answer;
}

} // namespace testui
