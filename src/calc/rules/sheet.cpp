/*
 * Keeps the box names of the four sheets and finds a box's storage from its name. The ordered name
 * lists fix each box's position; indexFor turns them once into hash maps, and Sheet uses a map's
 * position to index its two vectors, one for whole pounds and one for money. A Role goes through
 * boxOf first, which gives the name that the line has on that calculator's sheet, and then takes
 * the same path. Both a wrong name and a wrong kind of box end in std::logic_error.
 */
#include "calc/rules/sheet.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace calc {

namespace {

// The order is the storage order and must match the columns of the result table. The array size
// must equal the number of names: too small does not compile, while too large leaves empty names
// at the end, which would count as boxes.
constexpr std::array<std::string_view, 106> StandardBoxes = {
    "W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9", "W10",
    "W11", "W12", "W13", "W14", "W15", "W16", "W17", "W18", "W19", "W20",
    "W21", "W22", "W23", "W23_1", "W23_2", "W23_3", "W24", "W25", "W25_1", "W25_2",
    "W25_3", "W25_4", "W25_5", "W25_6", "W26", "W27", "W28", "W28_1", "W28_2", "W28_3",
    "W28_4", "W28_5", "W29", "W30", "W31", "W32", "W33", "W34", "W35", "W36",
    "W37", "W38", "W39", "W40", "W41", "W42", "W42_1", "W42_2", "W42_3", "W42_4",
    "W42_5", "W42_6", "W42_7", "W43", "W44", "W44_1", "W44_2", "W44_3", "W44_4", "W45",
    "W46", "W47", "W48", "W49", "W50", "W51", "W52", "W53", "W53_1", "W53_2",
    "W53_3", "W53_4", "W53_5", "W53_6", "W53_7", "W53_8", "W53_9", "W54", "W55", "W56",
    "W57", "W57A", "W58", "W59", "W60", "W61", "W62", "W63", "W64A", "W64B",
    "W65", "W66", "W67", "W68", "W69", "W70",
};

// Some lines exist only as lettered halves: there is G82A at position 117 and G82B at 118 but no
// G82, so asking for G82 throws.
constexpr std::array<std::string_view, 128> GainsBoxes = {
    "G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10",
    "G11", "G12", "G13", "G14", "G15", "G16", "G17", "G18", "G19", "G20",
    "G21", "G22", "G23", "G23_1", "G23_2", "G23_3", "G24", "G25", "G25_1", "G25_2",
    "G25_3", "G25_4", "G25_5", "G25_6", "G26", "G27", "G28", "G29", "G30", "G31",
    "G31_1", "G31_2", "G31_3", "G31_4", "G31_5", "G32", "G33", "G34", "G35", "G36",
    "G37", "G38", "G39", "G40", "G41", "G42", "G43", "G44", "G45", "G46",
    "G47", "G48", "G49", "G50", "G51", "G52", "G53", "G54", "G55", "G56",
    "G57", "G58", "G59", "G59_1", "G59_2", "G59_3", "G59_4", "G59_5", "G59_6", "G59_7",
    "G60", "G61", "G61_1", "G61_2", "G61_3", "G61_4", "G62", "G63", "G64", "G65",
    "G66", "G67", "G68", "G69", "G70", "G70_1", "G70_2", "G70_3", "G70_4", "G70_5",
    "G70_6", "G70_7", "G70_8", "G70_9", "G70_10", "G71", "G72", "G73", "G74", "G75",
    "G75A", "G76", "G77", "G78", "G79", "G80", "G81", "G82A", "G82B", "G83",
    "G84", "G85", "G86", "G87", "G88", "G89", "G90a", "G90b",
};

// Positions drift from line numbers as sub-lines and lettered lines come in: F28A takes position
// 37, so F29 is at 38.
constexpr std::array<std::string_view, 144> BothBoxes = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
    "F21", "F22", "F23", "F23_1", "F23_2", "F23_3", "F24", "F25", "F25_1", "F25_2",
    "F25_3", "F25_4", "F25_5", "F25_6", "F26", "F27", "F28", "F28A", "F29", "F30",
    "F31", "F32", "F33", "F34", "F35", "F36", "F37", "F38", "F39", "F40",
    "F41", "F42", "F43", "F44", "F44A", "F45", "F46", "F46_1", "F46_2", "F46_3",
    "F46_4", "F46_5", "F46_6", "F46_7", "F47", "F48", "F49", "F49A", "F49B", "F49C",
    "F49D", "F49E", "F49F", "F49G", "F50", "F51", "F52", "F53", "F53A", "F53B",
    "F53C", "F54", "F55", "F56", "F57", "F58", "F59", "F60", "F60A", "F60B",
    "F60C", "F61", "F62", "F63", "F64", "F64_1", "F64_2", "F64_3", "F64_4", "F64_5",
    "F64_6", "F64_7", "F65", "F66", "F67", "F68", "F69", "F70", "F71", "F72",
    "F73", "F74", "F75", "F75_1", "F75_2", "F75_3", "F75_4", "F75_5", "F75_6", "F75_7",
    "F75_8", "F75_9", "F75_10", "F76", "F77", "F78", "F79", "F79A", "F80", "F81",
    "F82", "F83", "F84", "F85", "F86A", "F86B", "F86C", "F87", "F88", "F89",
    "F90", "F91", "F92a", "F92b",
};

// Not the same set as the F boxes with another letter: L29 follows L28 directly, and L86A has no
// L86B beside it. A name cannot be carried over by changing its first letter.
constexpr std::array<std::string_view, 127> LumpBoxes = {
    "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10",
    "L11", "L12", "L13", "L14", "L15", "L16", "L17", "L18", "L19", "L20",
    "L21", "L22", "L23", "L23_1", "L23_2", "L23_3", "L24", "L25", "L25_1", "L25_2",
    "L25_3", "L25_4", "L25_5", "L25_6", "L26", "L27", "L28", "L29", "L30", "L31",
    "L32", "L33", "L34", "L35", "L36", "L37", "L38", "L39", "L40", "L41",
    "L42", "L43", "L44", "L45", "L46", "L46_1", "L46_2", "L46_3", "L46_4", "L46_5",
    "L46_6", "L46_7", "L47", "L48", "L49", "L50", "L51", "L52", "L53", "L54",
    "L55", "L56", "L57", "L58", "L59", "L60", "L61", "L62", "L63", "L64",
    "L64_1", "L64_2", "L64_3", "L64_4", "L64_5", "L64_6", "L64_7", "L65", "L66", "L67",
    "L68", "L69", "L70", "L71", "L72", "L73", "L74", "L75", "L75_1", "L75_2",
    "L75_3", "L75_4", "L75_5", "L75_6", "L75_7", "L75_8", "L75_9", "L75_10", "L76", "L77",
    "L78", "L79", "L79A", "L80", "L81", "L82", "L83", "L84", "L85", "L86A",
    "L87", "L88", "L89", "L90", "L91", "L92a", "L92b",
};
// Names from all four sheets share this list, which works because each sheet has its own first
// letter. The match is exact, so the small a and b matter. Only the standard sheet has a single
// payment box, W70.
constexpr std::array<std::string_view, 7> MoneyBoxes = {"W70", "G90a", "G90b", "F92a", "F92b", "L92a", "L92b"};

// One line of the sheet under its four names, one column per calculator. The views point at string
// literals, so boxOf can hand them out freely.
struct RoleRow
{
    Role role;
    std::string_view standard;
    std::string_view gains;
    std::string_view both;
    std::string_view lump;
};

// Each Role needs a row here, or boxOf throws when it is asked for. The first rows differ in the
// letter alone, but the later ones differ in number too: MarriedAllowance is W42_1, G59_1, F64_1
// and L64_1.
constexpr RoleRow Roles[] = {
    {Role::TotalIncome, "W12", "G12", "F12", "L12"},
    {Role::DeathBenefits, "W19", "G19", "F19", "L19"},
    {Role::TotalDeductions, "W20", "G20", "F20", "L20"},
    {Role::IncomeLessDeductions, "W21", "G21", "F21", "L21"},
    {Role::PersonalAllowance, "W25_1", "G25_1", "F25_1", "L25_1"},
    {Role::AgeAllowance, "W25_2", "G25_2", "F25_2", "L25_2"},
    {Role::BlindAllowance, "W25_3", "G25_3", "F25_3", "L25_3"},
    {Role::TransitionalAllowance, "W25_4", "G25_4", "F25_4", "L25_4"},
    {Role::BlindSurplus, "W25_5", "G25_5", "F25_5", "L25_5"},
    {Role::TotalAllowances, "W25_6", "G25_6", "F25_6", "L25_6"},
    {Role::MarriedAllowance, "W42_1", "G59_1", "F64_1", "L64_1"},
    {Role::MarriedSurplus, "W42_2", "G59_2", "F64_2", "L64_2"},
    {Role::AdditionalPersonalAllowance, "W42_3", "G59_3", "F64_3", "L64_3"},
    {Role::WidowsBereavement, "W42_4", "G59_4", "F64_4", "L64_4"},
    {Role::LoanInterest, "W42_5", "G59_5", "F64_5", "L64_5"},
    {Role::Maintenance, "W42_6", "G59_6", "F64_6", "L64_6"},
    {Role::TotalTaxAllowances, "W42_7", "G59_7", "F64_7", "L64_7"},
};

// Each box's place in its sheet, and whether it is a payment box (held in pounds and pence): the
// steps reach boxes by name thousands of times a run.
struct BoxPlace
{
    // Counts from 0 in the name list, and serves for both vectors of the sheet.
    int index;
    bool money;
};
using BoxIndex = std::unordered_map<std::string_view, BoxPlace>;

const BoxIndex& indexFor(Calculator calculator)
{
    // Built on the first call for all four calculators at once, and C++ guarantees that a local
    // static is initialised once even when threads race for it. The enum value is the slot, so
    // Calculator must keep running from 0 to 3. The keys are views of the literals above, which
    // live as long as the program.
    static const std::array<BoxIndex, 4> indexes = [] {
        std::array<BoxIndex, 4> all;
        for (Calculator c : Calculators) {
            const auto names = boxNames(c);
            // Sub-lines take places of their own: W23 is at 22, W23_1 to W23_3 at 23 to 25, and
            // W24 at 26. A name listed twice would keep its first place, since emplace does not
            // overwrite.
            for (std::size_t i = 0; i < names.size(); ++i)
                all[std::size_t(c)].emplace(names[i], BoxPlace{int(i), isMoneyBox(names[i])});
        }
        return all;
    }();
    return indexes[std::size_t(calculator)];
}

// Being noreturn, it lets indexOf go on to use the found entry without an else branch.
[[noreturn]] void noSuchBox(std::string_view box, const char* what)
{
    throw std::logic_error(std::string(what) + " " + std::string(box));
}

} // namespace

std::string_view resultTable(Calculator calculator)
{
    switch (calculator) {
    case Calculator::Standard:
        return "TAXCALC";
    case Calculator::Gains:
        return "TAXGAIN";
    case Calculator::Both:
        return "TAXBOTH";
    case Calculator::Lump:
        return "TAXLUMP";
    }
    // Reached only with a value outside the enum, for which the name is empty.
    return {};
}

// The span refers to the static arrays, so it stays valid for the whole run of the program.
std::span<const std::string_view> boxNames(Calculator calculator)
{
    switch (calculator) {
    case Calculator::Standard:
        return StandardBoxes;
    case Calculator::Gains:
        return GainsBoxes;
    case Calculator::Both:
        return BothBoxes;
    case Calculator::Lump:
        return LumpBoxes;
    }
    return {};
}

bool isMoneyBox(std::string_view box)
{
    // A linear search is enough: the lookups of a run read the flag stored in BoxPlace, and this
    // is called while the maps are built.
    return std::find(MoneyBoxes.begin(), MoneyBoxes.end(), box) != MoneyBoxes.end();
}

std::string_view boxOf(Calculator calculator, Role role)
{
    // Looks through the rows in order until the role matches, then picks the calculator's column.
    // For TotalAllowances on the Both sheet that gives F25_6.
    for (const RoleRow& row : Roles) {
        if (row.role != role)
            continue;
        switch (calculator) {
        case Calculator::Standard:
            return row.standard;
        case Calculator::Gains:
            return row.gains;
        case Calculator::Both:
            return row.both;
        case Calculator::Lump:
            return row.lump;
        }
    }
    throw std::logic_error("a role without a box");
}

// Both vectors get the full number of boxes, so one position fits either. On the standard sheet
// W70 is at 105 and lives in m_money[105], while m_whole[105] goes unused.
Sheet::Sheet(Calculator calculator)
    : m_calculator(calculator), m_whole(boxNames(calculator).size(), 0), m_money(boxNames(calculator).size())
{
}

bool Sheet::has(std::string_view box) const
{
    return indexFor(m_calculator).contains(box);
}

// Every access by name comes through here. The caller says which kind of box it expects, so a
// payment box cannot be read as whole pounds, which would give the unused 0 in m_whole instead of
// the amount.
int Sheet::indexOf(std::string_view box, bool moneyBox) const
{
    const BoxIndex& index = indexFor(m_calculator);
    const auto found = index.find(box);
    if (found == index.end())
        noSuchBox(box, "the sheet has no box");
    // Asking for W70 through operator[] fails here, and so does asking for W12 through money().
    if (found->second.money != moneyBox)
        noSuchBox(box, moneyBox ? "not a payment box:" : "a payment box is kept in pounds and pence:");
    return found->second.index;
}

// No method resizes the vectors after construction, so the reference stays good until the sheet is
// assigned to or destroyed.
std::int32_t& Sheet::operator[](std::string_view box)
{
    return m_whole[std::size_t(indexOf(box, false))];
}

std::int32_t Sheet::operator[](std::string_view box) const
{
    return m_whole[std::size_t(indexOf(box, false))];
}

vb::Currency& Sheet::money(std::string_view box)
{
    return m_money[std::size_t(indexOf(box, true))];
}

vb::Currency Sheet::money(std::string_view box) const
{
    return m_money[std::size_t(indexOf(box, true))];
}

} // namespace calc
