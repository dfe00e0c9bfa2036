/*
 * Builds the data and drives the pages for tests of the main window. addReturn writes a person,
 * the section rows that the window lists and the page rows behind them; openRow then opens one of
 * those sections, and openPage gives access to the page that results. Opening and closing pass
 * through flags and a page form held globally in kelbase, so TearDown closes the page left open
 * before the base fixture takes the rest down.
 */
#include "fixture.h"

#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"

namespace mainwin {

std::int16_t formOrder(const QString& form, std::int16_t page)
{
    // The position in the list is the order. TR is answered separately below and stands here only
    // to hold place 0, so that EP gets 1 and NR gets 10. The TR pages after the second get 11 and
    // so follow every supplement. A form not in the list gives -1.
    static const QStringList supplements{QStringLiteral("TR"), QStringLiteral("EP"), QStringLiteral("SS"),
                                         QStringLiteral("SE"), QStringLiteral("PS"), QStringLiteral("PF"),
                                         QStringLiteral("LP"), QStringLiteral("FR"), QStringLiteral("TS"),
                                         QStringLiteral("CG"), QStringLiteral("NR")};
    if (form == u"TR")
        return page <= 2 ? 0 : 11;
    return std::int16_t(supplements.indexOf(form));
}

void MainWindowTest::registerPages()
{
    TestPage::registerAll();
}

void MainWindowTest::closeWithoutSaving()
{
    if (TestPage* page = openPage()) {
        // The flag is global and must be set only around the unload, otherwise later pages would
        // close as cancelled too.
        kelbase::gbCancelling = vb::True;
        page->unload();
        kelbase::gbCancelling = vb::False;
    }
}

void MainWindowTest::TearDown()
{
    closeWithoutSaving();
    testpages::PageFixture::TearDown();
}

std::int32_t MainWindowTest::addReturn(const QString& name, const QList<Section>& sections)
{
    const std::int32_t person = testdb::addPerson(db(), name);
    for (const Section& s : sections) {
        const QString form = QString::fromLatin1(s.form);
        // Only the first copy of a TR page has a blank description; EP copy 1 already reads "Copy
        // 1".
        const QString description =
            s.copy > 1 || form != u"TR" ? QStringLiteral("Copy %1").arg(s.copy) : QStringLiteral(" ");
        db().Execute(
            QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, CONTENTS, "
                           "DESCRIPTION, STATUS, FORMORDER) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {vb::Variant(person), vb::Variant(form), vb::Variant(s.page), vb::Variant(s.copy),
             vb::Variant(QStringLiteral("%1 page %2").arg(form).arg(s.page)),
             vb::Variant(QStringLiteral("Contents of %1 %2").arg(form).arg(s.page)), vb::Variant(description),
             vb::Variant(s.status), vb::Variant(formOrder(form, s.page))});
        const QString table = QStringLiteral("_%1%2").arg(form).arg(s.page);
        // Not every page table has a COPY column, so the table itself is asked and the lookup
        // below is built to match.
        const bool hasCopy = db().OpenRecordset(table).FieldNames().contains(QStringLiteral("COPY"));
        // Adds a page row only if none is there. In a table without COPY, a second copy of the
        // section finds the row of the first and shares it.
        if (testdb::countRows(db(), table,
                              hasCopy ? QStringLiteral("PERSONNO = ? and COPY = ?")
                                      : QStringLiteral("PERSONNO = ?"),
                              hasCopy ? jet::Params{vb::Variant(person), vb::Variant(s.copy)}
                                      : jet::Params{vb::Variant(person)}) == 0)
            testdb::addPageRow(db(), table, person, hasCopy ? s.copy : 0);
    }
    return person;
}

int MainWindowTest::personStatus(std::int32_t person)
{
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select STATUS from PERSONS where REFNO = ?"),
                                           {vb::Variant(person)});
    // -1 stands for a person without a row.
    return rs.Eof() ? -1 : rs.Field(QStringLiteral("STATUS")).toInteger();
}

TestPage* MainWindowTest::openPage() const
{
    // The cast gives nullptr both when no page is open and when the open form is not a TestPage.
    return dynamic_cast<TestPage*>(kelbase::openPageForm());
}

void MainWindowTest::openRow(int row)
{
    jet::Recordset* rs = m_main->sectionRecordset();
    // Move counts from the current record, so the list is first set to its start; row 0 then stays
    // on the first section.
    rs->MoveFirst();
    rs->Move(row);
    kelbase::gbMoveBack = vb::False;
    m_main->FormEdit();
}

} // namespace mainwin
