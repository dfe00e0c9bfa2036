/*
 * Keeps the page factories in one hash, built on first use and keyed by trimmed form code and page
 * number. Registering and looking up build their key the same way, so blanks around a code make no
 * difference, while its case does. Whether a page exists at all is answered from a fixed table and
 * does not depend on what is registered.
 */
#include "shell/pageregistry.h"

#include <QHash>
#include <QPair>

namespace kelbase {

namespace {

using PageKey = QPair<QString, std::int16_t>;

QHash<PageKey, PageFactory>& factories()
{
    static QHash<PageKey, PageFactory> registered;
    return registered;
}

PageKey keyOf(const QString& form, std::int16_t page)
{
    return {form.trimmed(), page};
}

// The pages of each part of the return.
struct PartPages
{
    QLatin1StringView form;
    std::int16_t pages;
};

constexpr PartPages kParts[] = {
    {QLatin1StringView("TR"), 8}, {QLatin1StringView("EP"), 2}, {QLatin1StringView("SS"), 2},
    {QLatin1StringView("NR"), 2}, {QLatin1StringView("LP"), 2}, {QLatin1StringView("CG"), 2},
    {QLatin1StringView("SE"), 4}, {QLatin1StringView("FR"), 4}, {QLatin1StringView("TS"), 2},
    {QLatin1StringView("PS"), 2}, {QLatin1StringView("PF"), 4},
};

} // namespace

void registerPageForm(const QString& form, std::int16_t page, PageFactory factory)
{
    factories().insert(keyOf(form, page), std::move(factory));
}

PageFactory pageFactory(const QString& form, std::int16_t page)
{
    // A key that is not in the hash gives a default-built, empty factory, which
    // isPageFormRegistered reads as false.
    return factories().value(keyOf(form, page));
}

bool isPageFormRegistered(const QString& form, std::int16_t page)
{
    return static_cast<bool>(pageFactory(form, page));
}

void clearPageForms()
{
    factories().clear();
}

// Pages count from 1: for "SE", 1 to 4 are known, 0 and 5 are not.
bool isKnownPage(const QString& form, std::int16_t page)
{
    const QString code = form.trimmed();
    for (const PartPages& part : kParts) {
        if (code == part.form)
            return page >= 1 && page <= part.pages;
    }
    return false;
}

} // namespace kelbase
