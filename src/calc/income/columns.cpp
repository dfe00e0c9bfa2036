/*
 * Builds the one list of the columns that the calculators read. Part of it is written out here as
 * tables: the person's details, the allowances, the tax steps and the chargeable events. The rest
 * is derived from the gathering columns' own definitions, so a read added to one of those enters
 * the list without a change here. The list is made on first use and then shared; columnsOf picks
 * one table's entries out of it.
 */
#include "calc/income/columns.h"

#include "calc/income/incomecolumn.h"
#include "calc/income/lumpsums.h"
#include "calc/income/lumpincome.h"
#include "calc/income/reliefcolumns.h"

namespace calc {

namespace {

using enum ColumnKind;

// These are the four details that stillAsRead compares for the person. A column added here needs
// adding there too, or a change to it would go unnoticed.
constexpr ColumnRead PersonColumns[] = {
    {.table = "PERSONS", .column = "DOB", .kind = Date, .feeds = "age additions and the income limit"},
    {.table = "PERSONS", .column = "WIFEDOB", .kind = Date, .feeds = "married couple's age addition"},
    {.table = "PERSONS", .column = "FEMALE", .kind = Tick, .feeds = "married couple's allowance"},
    {.table = "PERSONS", .column = "MARRIED", .kind = Tick, .feeds = "married couple's allowance"},
};

// What the allowances step reads of the pages.
constexpr ColumnRead AllowanceColumns[] = {
    {.table = "_NR1", .column = "9_2", .kind = Tick, .feeds = "personal allowance"},
    {.table = "_NR1", .column = "9_7", .kind = Tick, .feeds = "personal allowance claimed by a non-resident"},
    {.table = "_TR6", .column = "16_1", .kind = Date, .feeds = "blind person's allowance"},
    {.table = "_TR6", .column = "16_2", .kind = Text, .feeds = "blind person's allowance"},
    {.table = "_TR6", .column = "16_4", .kind = Amount, .feeds = "transitional allowance"},
    {.table = "_TR6", .column = "16_6", .kind = Date, .feeds = "married couple's allowance in the year of marriage"},
    {.table = "_TR6", .column = "16_8", .kind = Tick, .feeds = "married couple's allowance shared"},
    {.table = "_TR6", .column = "16_10", .kind = Tick, .feeds = "married couple's allowance shared"},
    {.table = "_TR6", .column = "16_11", .kind = Date, .feeds = "married couple's allowance in the year of marriage"},
    {.table = "_TR6", .column = "16_13", .kind = Tick, .feeds = "married couple's allowance shared"},
    {.table = "_TR6", .column = "16_15", .kind = Tick, .feeds = "married couple's allowance shared"},
    {.table = "_TR6", .column = "16_16", .kind = Text, .feeds = "additional personal allowance"},
    {.table = "_TR6", .column = "16_21", .kind = Number, .feeds = "additional personal allowance shared"},
    {.table = "_TR6", .column = "16_22", .kind = Number, .feeds = "additional personal allowance by days"},
    {.table = "_TR6", .column = "16_23", .kind = Number, .feeds = "additional personal allowance by days"},
    {.table = "_TR6", .column = "16_24", .kind = Date, .feeds = "widow's bereavement allowance"},
    {.table = "_TR6", .column = "16_27", .kind = Amount, .feeds = "blind person's surplus allowance"},
    {.table = "_TR6", .column = "16_28", .kind = Amount, .feeds = "married couple's surplus allowance"},
    {.table = "_TR5", .column = "15_2", .kind = Amount, .feeds = "interest on loans"},
    {.table = "_TR5", .column = "15_4", .kind = Amount, .feeds = "maintenance"},
    {.table = "_TR5", .column = "15_5", .kind = Amount, .feeds = "maintenance"},
};

// What the tax steps read of the pages.
constexpr ColumnRead TaxColumns[] = {
    {.table = "_TR4", .column = "12_9", .kind = Amount, .feeds = "deficiency relief against the higher rate band"},
    {.table = "_TR5", .column = "15_7", .kind = Amount, .feeds = "Venture Capital Trust subscriptions"},
    {.table = "_TR5", .column = "15_8", .kind = Amount, .feeds = "Enterprise Investment Scheme subscriptions"},
    {.table = "_FR3", .column = "6_9", .kind = Amount, .feeds = "tax credit relief on foreign income"},
    {.table = "_FR3", .column = "6_10", .kind = Amount, .feeds = "tax credit relief on gains"},
    {.table = "_CG1", .column = "8_8", .kind = Amount, .feeds = "chargeable gains"},
    {.table = "_CG1", .column = "8_9", .kind = Amount, .feeds = "offshore trusts liability"},
    {.table = "_TR7", .column = "18_1", .kind = Amount, .feeds = "earlier years' tax in this year's code"},
    {.table = "_TR7", .column = "18_2", .kind = Amount, .feeds = "this year's tax in a later year's code"},
    {.table = "_TR7", .column = "17_1", .kind = Amount, .feeds = "tax refunded"},
    {.table = "_TR7", .column = "18_4", .kind = Amount, .feeds = "earlier years' unpaid tax"},
    {.table = "_TR7", .column = "18_5", .kind = Amount, .feeds = "earlier years' overpaid tax"},
    {.table = "_TR7", .column = "ACCOUNT", .kind = Amount, .feeds = "payments made on account"},
};

// The interest wizard's items, whose chargeable event gains give the top slicing its slices.
constexpr ColumnRead EventColumns[] = {
    {.table = "WIZ_INTR", .column = "ITEM", .kind = Text, .feeds = "chargeable event items"},
    {.table = "WIZ_INTR", .column = "NET", .kind = Amount, .feeds = "chargeable event gain"},
    {.table = "WIZ_INTR", .column = "YEARS", .kind = Number, .feeds = "years of the gain's slice"},
};

// The person's details, then every column that the gathering tables read.
std::vector<ColumnRead> allColumns()
{
    // The written-out tables go in first and as they stand, without a check for repeats, so a pair
    // of table and column should appear once among them. They also set the kind and the `feeds`
    // text: if a gathering column reads _TR5 15_2 as well, the entry keeps \"interest on loans\"
    // from the table above.
    std::vector<ColumnRead> all(std::begin(PersonColumns), std::end(PersonColumns));
    all.insert(all.end(), std::begin(AllowanceColumns), std::end(AllowanceColumns));
    all.insert(all.end(), std::begin(TaxColumns), std::end(TaxColumns));
    all.insert(all.end(), std::begin(EventColumns), std::end(EventColumns));
    // The order of this list is the order in the contract, and it also settles which text a shared
    // column gets: addColumnsRead skips a pair already present, so the first column to name it
    // wins. The pointers avoid copying the definitions.
    for (const gather::Column* column : {&income::incomeColumn(), &income::deductionsColumn(),
                                         &income::reliefsColumn(), &income::savingsColumn(),
                                         &income::notionalColumn(), &income::lump::incomeColumn()})
        gather::addColumnsRead(*column, all);
    // The lump sums add theirs last, to the same list, with the entries of all the columns above
    // already in it.
    income::addLumpSumColumns(all);
    return all;
}

} // namespace

std::span<const ColumnRead> columnsRead()
{
    // Built at the first call and kept until the program ends, so the span handed out stays valid.
    // The vector is constant and never grows, which would otherwise move the entries under a
    // caller's span.
    static const std::vector<ColumnRead> columns = allColumns();
    return columns;
}

// The entries come back as copies in a vector of the caller's own. The table name must match
// exactly, letter case and leading underscore included; a name the contract does not hold gives an
// empty vector and no error.
std::vector<ColumnRead> columnsOf(std::string_view table)
{
    std::vector<ColumnRead> found;
    for (const ColumnRead& column : columnsRead())
        if (column.table == table)
            found.push_back(column);
    return found;
}

} // namespace calc
