// The working sheet's panes as data: each pane is a list of items (line texts, sign texts, amount
// boxes and the coding-out tick box) with their places in twips from the pane's top left corner,
// and buildPane puts them on a pane. The steps address the boxes by control array and index.
#pragma once

#include <QColor>
#include <QString>
#include <map>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace forms {
class CheckBox;
class MaskedEdit;
} // namespace forms

namespace calcwindows {

// The colours of the sheet's headings and totals.
enum class Ink { Text, Blue, Red, Green, Maroon, DarkRed, Navy };

struct Item
{
    enum class Kind { Text, Sign, Box, Tick };
    enum class Style { Plain, Heading, Bold };
    enum Flag : unsigned { Centred = 1, Right = 2, White = 4, Currency = 8 };

    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text;    // a caption as stored ("&&" shows as one "&"); for a box its control array
    int index = 0;       // a box's element
    Style style = Style::Plain;
    Ink ink = Ink::Text;
    unsigned flags = 0;
};

inline constexpr int BoxWidth = 1515;
inline constexpr int LineHeight = 255;
inline constexpr int PaneWidth = 7635;
inline constexpr int PaneHeight = 4755;

// A line text (lblCalc).
constexpr Item text(int left, int top, int width, const char* caption, Item::Style style = Item::Style::Plain,
                    Ink ink = Ink::Text, unsigned flags = 0, int height = LineHeight)
{
    return {Item::Kind::Text, left, top, width, height, caption, 0, style, ink, flags};
}
// A block heading: capitals in colour, not bold.
constexpr Item heading(int left, int top, int width, const char* caption, Ink ink, unsigned flags = 0)
{
    return text(left, top, width, caption, Item::Style::Heading, ink, flags);
}
// A total or result text: bold, in its block's colour where it has one.
constexpr Item total(int left, int top, int width, const char* caption, Ink ink = Ink::Text, unsigned flags = 0)
{
    return text(left, top, width, caption, Item::Style::Bold, ink, flags);
}
// A sign text (lblSign) in front of a box.
constexpr Item sign(int left, int top, int width, const char* caption, unsigned flags = 0)
{
    return {Item::Kind::Sign, left, top, width, LineHeight, caption, 0, Item::Style::Plain, Ink::Text, flags};
}
// The bare "=" of the payment panes: 195 wide and centred.
constexpr Item equals(int left, int top)
{
    return sign(left, top, 195, "=", Item::Centred);
}
// An amount box of a control array.
constexpr Item box(const char* control, int index, int left, int top, unsigned flags = 0)
{
    return {Item::Kind::Box, left, top, BoxWidth, LineHeight, control, index, Item::Style::Bold, Ink::Text, flags};
}
constexpr Item tick(int left, int top, int width, int height, const char* caption)
{
    return {Item::Kind::Tick, left, top, width, height, caption, 0, Item::Style::Plain, Ink::Text, 0};
}

using Pane = std::span<const Item>;

// The standard calculator's five panes, tab by tab.
std::span<const Pane> standardPanes();
// The panes the other sheets share or vary: income and deductions (the sheets with lump sums take
// the chargeable event gains into line 10), allowances and reliefs (the sheet with lump sums and
// gains has no savings or notional tax block), and the "Tax Payment" and "Tax Account" panes of
// the three other sheets (the sheet with gains shows the 24% recoverable in a tax box).
Pane incomePane(bool withEventGains);
Pane allowancesPane(bool withSavings);
Pane otherPaymentPane(bool recoverableAsTax);
Pane otherAccountPane();

QColor colourOf(Ink ink);

// The boxes of a window by control array and element, and its tick box.
struct Boxes
{
    std::map<std::string, std::vector<forms::MaskedEdit*>, std::less<>> arrays;
    forms::CheckBox* chkCode = nullptr;
    int labels = 0; // lblCalc elements made so far
    int signs = 0;  // lblSign elements made so far

    forms::MaskedEdit* find(std::string_view control, int index) const;
};

// Puts the pane's items on `pane`, adding its boxes to `boxes`.
void buildPane(QWidget* pane, Pane items, Boxes& boxes);

} // namespace calcwindows
