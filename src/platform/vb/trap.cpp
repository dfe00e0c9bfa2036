/*
 * Runs each step of a routine inside a try block and turns the answer to an error into control
 * flow. step() catches the Error, answerFor() picks the fixed answer or asks the handler, and
 * m_left then makes the later steps return at once.
 */
#include "vb/trap.h"

#include <utility>

namespace vb {

Trap::Trap(QString location, Handler handler) : m_location(std::move(location)), m_handler(std::move(handler))
{
}

Trap& Trap::on(int number, OwnHandler handler)
{
    // A second answer for the same number replaces the first, including one set by ignore().
    m_own[number] = std::move(handler);
    return *this;
}

Trap& Trap::on(int number, Answer answer)
{
    return on(number, [answer](const Error&) { return int(answer); });
}

Trap& Trap::ignore(std::initializer_list<int> numbers)
{
    for (int number : numbers)
        on(number, Ignore);
    return *this;
}

int Trap::answerFor(const Error& error, int line) const
{
    if (auto own = m_own.find(error.number()); own != m_own.end())
        return own->second(error);
    // A trap without a reporter gives up on the routine, as an unanswered error would.
    return m_handler ? m_handler(m_location, error, line) : int(Abort);
}

bool Trap::step(int line, const std::function<void()>& body)
{
    // Retry comes back through this test, so a body that called leave() before its error is not
    // run again.
    while (!m_left) {
        try {
            body();
            return true;
        } catch (const Error& error) {
            m_lastNumber = error.number();
            m_lastLine = line;
            const int answer = answerFor(error, line);
            if (answer == Retry)
                continue;
            if (answer != Ignore) {
                m_aborted = true;
                m_left = true;
            }
            return false;
        }
    }
    return false;
}

} // namespace vb
