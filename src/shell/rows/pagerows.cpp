/*
 * Finds sections listed in PERSONS_SECTIONS whose page table holds no matching row, and words them
 * for a message. The distinct form and page pairs are read first; for each pair the schema is
 * asked for the page table, and a query shaped by the answer collects the sections without a row.
 * The collected list is then sorted by person. The message function runs this for one person and
 * names each section found. The database is only read.
 */
#include "shell/rows/pagerows.h"

#include "jet/recordset.h"

#include <algorithm>
#include <tuple>

namespace kelbase {

namespace {

// The file's page table of a form and page as the schema stores its name, and whether it has COPY;
// an empty name when there is none.
struct PageTable
{
    QString name;
    bool perCopy = false;
};

// Form "SE" and page 1 look for "_SE1" without regard to case, and the name comes back as the
// schema spells it. The inner count is above 0 exactly when the table has a COPY column.
PageTable pageTable(const jet::Database& db, const QString& form, int page)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral(
            "select name as N, (select count(*) from pragma_table_info(m.name) where upper(name) = 'COPY') "
            "as C from sqlite_master m where type = 'table' and upper(name) = upper(?)"),
        {vb::Variant(QLatin1Char('_') + form + QString::number(page))});
    if (rs.Eof())
        return {};
    return {rs.Field(QStringLiteral("N")).toString(), rs.Field(QStringLiteral("C")).toLong() > 0};
}

// A table name cannot be bound as a parameter, so it goes into the SQL text as a quoted
// identifier, with inner quotes doubled: a"b becomes "a""b".
QString quotedName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QList<SectionWithoutRow> sectionsWithoutRow(const jet::Database& db, std::optional<std::int32_t> personNo)
{
    // This condition is put at the end of both queries below, so its value must also be the last
    // parameter in each.
    const QString of = personNo ? QStringLiteral(" and s.PERSONNO = ?") : QString();
    jet::Params params;
    if (personNo)
        params.append(vb::Variant(*personNo));
    // Distinct pairs mean one schema lookup per form and page, however many persons list it. The
    // code is trimmed here and again in the inner query, so sections stored with blanks around the
    // code are matched too.
    jet::Recordset pages = db.OpenRecordset(
        QStringLiteral(
            "select distinct trim(FORM) as F, PAGE as P from PERSONS_SECTIONS s where PAGE is not null") +
            of,
        params);
    QList<SectionWithoutRow> out;
    for (; !pages.Eof(); pages.MoveNext()) {
        const QString form = pages.Field(QStringLiteral("F")).toString();
        const int page = pages.Field(QStringLiteral("P")).toInteger();
        const PageTable table = pageTable(db, form, page);
        // Without a page table the condition reads "and not 0", which is true for every section,
        // so all sections of that page are reported.
        QString held = QStringLiteral("0");
        // In a table kept per copy the copy must match as well, a section with no COPY counting as
        // copy 1. A person with a row for copy 1 only is thus still reported for copy 2.
        if (!table.name.isEmpty())
            held = QStringLiteral("exists (select 1 from %1 t where t.PERSONNO = s.PERSONNO%2)")
                       .arg(quotedName(table.name),
                            table.perCopy ? QStringLiteral(" and t.COPY = coalesce(s.COPY, 1)") : QString());
        // The order follows the question marks in the text below: form, page, then the person if
        // one was given.
        jet::Params keys{vb::Variant(form), vb::Variant(std::int16_t(page))};
        keys.append(params);
        // The left join keeps a section whose person has no PERSONS row; its name then comes out
        // empty.
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral(
                "select s.PERSONNO as PERSONNO, p.NAME as PERSON, coalesce(s.COPY, 1) as COPY, "
                "s.NAME as PAGE_NAME, s.DESCRIPTION as DESCRIPTION, coalesce(s.FORMORDER, 0) as FORMORDER "
                "from PERSONS_SECTIONS s "
                "left join PERSONS p on p.REFNO = s.PERSONNO where trim(s.FORM) = ? and s.PAGE = ? "
                "and not ") +
                held + QStringLiteral(" and s.PERSONNO is not null") + of,
            keys);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Null becomes an empty string and blanks are trimmed, so a description of one blank
            // counts as none when the page is put into words.
            const auto text = [&](const char* column) {
                const vb::Variant v = rs.Field(QLatin1String(column));
                return v.isNull() ? QString() : v.toString().trimmed();
            };
            SectionWithoutRow section;
            section.personNo = rs.Field(QStringLiteral("PERSONNO")).toLong();
            section.personName = text("PERSON");
            section.form = form;
            section.page = std::int16_t(page);
            section.copy = std::int16_t(rs.Field(QStringLiteral("COPY")).toInteger());
            section.formOrder = std::int16_t(rs.Field(QStringLiteral("FORMORDER")).toInteger());
            section.perCopy = table.perCopy;
            section.pageName = text("PAGE_NAME");
            section.description = text("DESCRIPTION");
            out.append(section);
        }
    }
    // The persons in number order, each person's pages as the section list shows them.
    std::stable_sort(out.begin(), out.end(), [](const SectionWithoutRow& a, const SectionWithoutRow& b) {
        // The rows were gathered page by page across all persons, so without this sort one
        // person's pages would lie scattered through the list.
        return std::tie(a.personNo, a.formOrder, a.form, a.page, a.copy) <
               std::tie(b.personNo, b.formOrder, b.form, b.page, b.copy);
    });
    return out;
}

// The description wins over the copy number. With neither page name nor description, form "SE",
// page 2, copy 3 of a table kept per copy gives "SE page 2 (Copy 3)"; copy 1 gets no suffix.
QString pageInWords(const SectionWithoutRow& section)
{
    QString name = section.pageName.isEmpty()
                       ? QStringLiteral("%1 page %2").arg(section.form).arg(section.page)
                       : section.pageName;
    if (!section.description.isEmpty())
        name += QStringLiteral(" (") + section.description + QLatin1Char(')');
    else if (section.perCopy && section.copy > 1)
        name += QStringLiteral(" (Copy %1)").arg(section.copy);
    return name;
}

QString pagesWithoutRowMessage(const jet::Database& db, std::int32_t personNo, const QString& refusal)
{
    QStringList pages;
    for (const SectionWithoutRow& section : sectionsWithoutRow(db, personNo))
        pages.append(pageInWords(section));
    // An empty result tells the caller that nothing is missing, so the refusal text is added only
    // when there is a page to name.
    if (pages.isEmpty())
        return {};
    return refusal + QStringLiteral(": the database holds nothing for these pages of the return, not even an "
                                    "empty page:\n\n") +
           pages.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nClose Lodgeon and start it again: it makes the pages again, empty, and says "
                          "whose figures to type in again.");
}

} // namespace kelbase
