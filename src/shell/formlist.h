// The register of open windows: an open flag per kind of window, the count of open page forms, the
// help context id each kind's window gets when it registers, and the place of every page form.
#pragma once

#include <cstdint>
#include <functional>

namespace forms {
class Form;
}

namespace kelbase {

class MainWindow;

// The kinds of window. Kinds 6, 11, 16, 17, 20 and 23 are not used.
namespace kind {
inline constexpr std::int16_t Main = 0;
inline constexpr std::int16_t Password = 1;
inline constexpr std::int16_t Config = 2;
inline constexpr std::int16_t Disclaim = 3;
inline constexpr std::int16_t About = 4;
inline constexpr std::int16_t People = 5;
inline constexpr std::int16_t Attach = 7;
inline constexpr std::int16_t CreateNew = 8;
inline constexpr std::int16_t Gains = 9;
inline constexpr std::int16_t TaxCoder = 10;
inline constexpr std::int16_t TaxCalc = 12; // all four calculators
inline constexpr std::int16_t Interest = 13;
inline constexpr std::int16_t Foreign = 14;
inline constexpr std::int16_t Employment = 15;
inline constexpr std::int16_t PageForm = 18; // every page form, counted
inline constexpr std::int16_t Diary = 19;
inline constexpr std::int16_t Shares = 21;
inline constexpr std::int16_t RPI = 22;
inline constexpr std::int16_t Guide = 24;
inline constexpr std::int16_t Forms = 25;
inline constexpr std::int16_t Count = 26;
} // namespace kind

// A window registers in its load step. The register sets the kind's help context id (helpids.h) on
// the window; the main window (kind 0) must implement MainWindow, which the busy display and the
// page placement use. A calculator other than frmTaxCalc (its objectName) has the standard
// calculator loaded, hidden, through the loader below, and the id goes to that window. A page form
// (kind 18) gets the id of its own topic by its objectName (helpid::pageForm), so F1 on a page opens
// the page's help and not the main window's around it.
// Lets pending window messages run first. A kind outside 0 to 25 raises error 9.
void FormOpened(std::int16_t kind, forms::Form* window = nullptr);
// A window deregisters in its unload step. Kind 18 counts down and stays set while the count is
// above 0; the count is not held at 0.
void FormClosed(std::int16_t kind);
bool IsFormOpen(std::int16_t kind);

// The registered main window, or nullptr.
MainWindow* registeredMainWindow();

// Loads the standard calculator hidden if it is not loaded and returns it.
void setStandardCalculatorLoader(std::function<forms::Form*()> loader);

// Every page form's place inside the main window (Top 30, Left 30 twips) and its size: at least
// Height 4695 and Width 9450 twips, large enough for what the page's size hint asks (its parts without
// scroll bars) and as large as the last page form was, all within the main window's client area; a
// page opens maximised when the last one was left maximised. Repaints the section list.
void PlacePageForm(forms::Form* window);

} // namespace kelbase
