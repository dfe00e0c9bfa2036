/*
 * Swaps an end interceptor in and puts the previous one back.
 */
#include "ui/endtrap.h"

namespace testui {

EndTrap::EndTrap()
{
    m_previous = forms::setEndInterceptor([this](int code) { m_code = code; });
}

EndTrap::~EndTrap()
{
    forms::setEndInterceptor(std::move(m_previous));
}

} // namespace testui
