// Registers the page forms of this library (main return pages 1, 2 and 8) with the shell's page
// register, so that FormEdit opens them for FORM "TR" and PAGE 1, 2 and 8. registerPage is how
// every page library registers its pages.
#pragma once

#include "pages/main/rework.h"
#include "shell/pageregistry.h"

#include <QString>
#include <cstdint>

namespace pages {

// Registers the page form class for FORM and PAGE ("SE", 1), and the page's rules where it has
// worked-out boxes (a static member Rules, rework.h).
template <class Page> void registerPage(const char* form, std::int16_t page)
{
    kelbase::registerPageForm(QString::fromLatin1(form), page,
                              [] { return static_cast<kelbase::PageFormProtocol*>(new Page); });
    if constexpr (requires { Page::Rules; })
        addPageRules(Page::Rules);
}

void registerMainPages();

} // namespace pages
