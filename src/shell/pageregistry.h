// The register of page forms: each page library registers a factory per form code and page, and
// FormEdit opens the page form of a section through it. The page libraries depend on the shell,
// never the reverse; the program calls each page library's registration function at start.
#pragma once

#include "shell/pageform.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kelbase {

// Makes a new page form with no parent, not yet loaded. The caller (mdiMain) owns it: it shows it
// with showForm() as an MDI child and deletes it some time after its unload, never while a call
// that unloaded it may still be running, so a page's own code may go on after SaveAndClose or
// FormEdit returns (without touching the database row it no longer holds).
using PageFactory = std::function<PageFormProtocol*()>;

// Registers the factory for FORM and PAGE ("TR", 2); a second registration replaces the first.
void registerPageForm(const QString& form, std::int16_t page, PageFactory factory);
// The factory for FORM and PAGE; empty when no page form is registered for them. The form code is
// compared as given (upper case) after trimming blanks.
PageFactory pageFactory(const QString& form, std::int16_t page);
bool isPageFormRegistered(const QString& form, std::int16_t page);
// Forgets every registration (tests).
void clearPageForms();

// Whether FORM and PAGE name one of the 34 pages of the return (TR 1-8; EP, SS, NR, LP, CG, TS,
// PS 1-2; SE, FR, PF 1-4), whether or not its page form is registered.
bool isKnownPage(const QString& form, std::int16_t page);

} // namespace kelbase
