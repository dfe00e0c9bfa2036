// Joins the parts of the program that may not see each other: the persons side and the page
// libraries sit above the shell, so the shell learns of them here, once, at start.
#pragma once

namespace app {

// Registers the page forms, the persons window and the help engine, and gives the main window its
// return details dialog and its delete command. Sub Main's own windows are left as they are set.
void wireProgram();

// Registers every page form of the program with the shell's page register, and installs the page
// libraries' hooks (wireProgram calls it; the page tests run over what it registers).
void registerPages();

// Registers the windows that write page rows besides the pages themselves (the wizards and the
// calculators) and installs the copy-deletion hooks, in the order the deletion runs them
// (wireProgram calls it; clearCopyDeletionHooks undoes the hooks).
void registerWriters();

} // namespace app
