/*
 * Turns a table name into words a user can understand, for use inside messages. tableInWords first
 * tries the name as a page table, putting the form's title and the page number together, and then
 * looks it up in a fixed list. A name found in neither comes back unchanged, so a caller always
 * has something to show. Both lists are built on first use and are not changed afterwards.
 */
#include "jet/tablenames.h"

#include <QHash>

namespace jet {

namespace {

// The parts of the return by their form codes, as the section list names them.
const QHash<QString, QString>& partNames()
{
    // The keys are the two letters after the underscore of a page table's name, in upper case. A
    // form missing here has its pages shown by their table names.
    static const QHash<QString, QString> names = {
        {QStringLiteral("TR"), QStringLiteral("Tax Return")},
        {QStringLiteral("EP"), QStringLiteral("Employment")},
        {QStringLiteral("SS"), QStringLiteral("Share Schemes")},
        {QStringLiteral("SE"), QStringLiteral("Self-Employment")},
        {QStringLiteral("PS"), QStringLiteral("Partnership (Short)")},
        {QStringLiteral("PF"), QStringLiteral("Partnership (Full)")},
        {QStringLiteral("LP"), QStringLiteral("Land & Property")},
        {QStringLiteral("FR"), QStringLiteral("Foreign")},
        {QStringLiteral("TS"), QStringLiteral("Trusts etc")},
        {QStringLiteral("CG"), QStringLiteral("Capital Gains")},
        {QStringLiteral("NR"), QStringLiteral("Non-Residence")},
    };
    return names;
}

// Tables that are not pages of a form. The keys must be in upper case, as tableInWords looks them
// up that way. The words start small because they are set inside a sentence, as refuse in
// shape.cpp does in brackets after the table's name.
const QHash<QString, QString>& otherNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("PERSONS"), QStringLiteral("the list of persons")},
        {QStringLiteral("PERSONS_SECTIONS"), QStringLiteral("the section lists of all persons")},
        {QStringLiteral("SECTIONS"), QStringLiteral("the list of the return's pages")},
        {QStringLiteral("DIARY"), QStringLiteral("the diary events every new return starts with")},
        {QStringLiteral("PERSON_DIARY"), QStringLiteral("the diaries of all persons")},
        {QStringLiteral("COMPANY"),
         QStringLiteral("the program's settings (disclaimer and start-up password)")},
        {QStringLiteral("COLLATE_ITEMS"), QStringLiteral("the wizards' lists of item types")},
        {QStringLiteral("ATTACHMENT"), QStringLiteral("the attachments of all persons")},
        {QStringLiteral("RPI"), QStringLiteral("the retail price index")},
        {QStringLiteral("TAXCALC"), QStringLiteral("the Tax Calculator's results, all persons")},
        {QStringLiteral("TAXGAIN"),
         QStringLiteral("the Tax Calculator (with Capital Gains)'s results, all persons")},
        {QStringLiteral("TAXBOTH"),
         QStringLiteral("the Tax Calculator (with Lump Sums/Gains)'s results, all persons")},
        {QStringLiteral("TAXLUMP"),
         QStringLiteral("the Tax Calculator (with Lump Sums)'s results, all persons")},
        {QStringLiteral("WIZ_EMPR"), QStringLiteral("the Employment Wizard's items, all persons")},
        {QStringLiteral("WIZ_VEH"), QStringLiteral("the Vehicle Benefits Wizard's items, all persons")},
        {QStringLiteral("WIZ_FRGN"), QStringLiteral("the Foreign Wizard's income items, all persons")},
        {QStringLiteral("WIZ_FPROP"), QStringLiteral("the Foreign Wizard's property items, all persons")},
        {QStringLiteral("WIZ_GAIN"), QStringLiteral("the Capital Gains Wizard's assets, all persons")},
        {QStringLiteral("WIZ_INTR"), QStringLiteral("the Interest Wizard's items, all persons")},
        {QStringLiteral("WIZ_PROP"), QStringLiteral("the Land & Property Wizard's properties, all persons")},
        {QStringLiteral("WIZ_LP"), QStringLiteral("the Land & Property Wizard's items, all persons")},
        {QStringLiteral("WIZ_SEMP"), QStringLiteral("the Self Employment Wizard's items, all persons")},
        {QStringLiteral("WIZ_WRITTEN"),
         QStringLiteral("what the wizards last wrote into the pages, all persons")},
    };
    return names;
}

} // namespace

QString tableInWords(const QString& table)
{
    // Names may come in whatever case the file stores them; "_tr4" is found like "_TR4".
    const QString upper = table.toUpper();
    // A page table: "_", the form code and the page.
    if (upper.size() == 4 && upper.startsWith(QLatin1Char('_')) && upper.at(3).isDigit()) {
        // "_TR4" splits into TR and 4 and gives "Tax Return page 4, all persons". Only names of
        // four characters come here, so the page is a single digit.
        const auto part = partNames().constFind(upper.mid(1, 2));
        // An unknown code is no error: the name goes on to the list below.
        if (part != partNames().constEnd())
            return QStringLiteral("%1 page %2, all persons").arg(*part, upper.mid(3));
    }
    // The fallback is the name as it was passed in, not its upper-case form, so a message shows
    // the caller's own spelling.
    return otherNames().value(upper, table);
}

} // namespace jet
