/*
 * Sets up and clears away what the partnership page tests share. A test first stores a person's
 * rows through addPartnerships, then opens a page and types into it through enter. TearDown puts
 * the global shell state back before the base fixture takes down its own.
 */
#include "fixture.h"

#include "pages/partnership/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace partnershiptest {

void PartnershipTest::registerPages()
{
    pages::registerPartnershipPages();
}

void PartnershipTest::TearDown()
{
    menucommands::setWindow(QStringLiteral("frmEmployment"), {});
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = vb::False;
    testpages::PageFixture::TearDown();
}

std::int32_t PartnershipTest::addPartnerships(int copy, const Rows& rows, const QList<std::pair<QString, int>>& missing)
{
    // Builds twelve sections: two copies of two short pages and of four full ones. Values and gaps
    // go only to the chosen copy; the other copy's rows get no values.
    QList<testpages::Section> sections;
    for (const auto& [form, pages] : {std::pair{"PS", 2}, std::pair{"PF", 4}}) {
        for (int c = 1; c <= 2; ++c) {
            for (int page = 1; page <= pages; ++page) {
                const std::pair key{QString::fromLatin1(form), page};
                const auto values = rows.find(key);
                sections.append({.form = form,
                                 .page = page,
                                 .copy = c,
                                 .values = c == copy && values != rows.end() ? values->second : testdb::Values{},
                                 .withRow = !(c == copy && missing.contains(key))});
            }
        }
    }
    return addReturn(sections);
}

void PartnershipTest::enter(const char* box, const char* typed, const char* next)
{
    testui::MessageScript messages;
    // The question must be scripted before the box is left; if it is not asked, it stays pending
    // and the check below fails.
    if (typed[0] == '-')
        messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Value is less than zero. Is this correct ?"),
                        forms::answer::Yes);
    typeAndLeave(QString::fromLatin1(box), QString::fromLatin1(typed), QString::fromLatin1(next));
    EXPECT_EQ(messages.pending(), 0) << box;
}

} // namespace partnershiptest
