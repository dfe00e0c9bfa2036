// The help labels of pages 3 to 7: a question label with a key opens its topic, one without opens
// nothing, and a box number opens the box notes.
#include "fixture.h"

#include "pages/main/boxcontrols.h"

#include "forms/help.h"

namespace incometest {
namespace {

class RowsTest : public IncomeTest
{
};

struct HelpCase
{
    int page;
    const char* label;
    const char* file; // nullptr: no help
    const char* key;
};

TEST_F(RowsTest, LabelsWithAKeyOpenTheirHelpAndOthersNothing)
{
    const HelpCase cases[] = {
        {3, "lblMain(0)", "Kelhints.hlp", "UK savings"},
        {3, "lblMain(5)", "Kelhints.hlp", "Interest distributions"},
        {3, "lblMain(6)", nullptr, nullptr},
        {4, "lblMain(2)", "Kelhints.hlp", "Widows"},
        {4, "lblMain(6)", nullptr, nullptr},
        {5, "lblMain(23)", "Kelhints.hlp", "MIRAS"},
        {5, "lblMain(22)", nullptr, nullptr},
        {6, "lblMain(1)", "Kelhints.hlp", "Married couples"},
        {6, "lblMain(16)", "Kelhints.hlp", "\\\\\\\\\\"},
        {6, "lblMain(14)", nullptr, nullptr},
        {7, "lblMain(25)", "Kelhints.hlp", "Agent"},
        {7, "lblMain(26)", nullptr, nullptr},
    };
    addReturn();
    QList<forms::HelpRequest> asked;
    // The handler is one for the whole process and fills `asked` by reference, so the previous one
    // is kept and put back before `asked` goes out of scope.
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " " << c.label);
        // `asked` outlives the case, so it is emptied here; otherwise a label without a key would
        // be judged by the request before it.
        asked.clear();
        pages::PageBase* page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        QWidget* label = control(QString::fromLatin1(c.label));
        // The label's name does not tell which part it is on, so each part's frame is tried: part
        // 2 has the frame fraMain with index 1, and the one that contains the label is selected
        // for the click to reach it.
        for (int part = 1; part <= page->partCount(); ++part)
            if (page->findChild<QWidget*>(pages::controlName(pages::ctl::fraMain, part - 1))
                    ->isAncestorOf(label))
                page->selectPart(part);
        testui::click(label);
        if (!c.file) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            // This one stops the test, because the next lines read asked[0].
            ASSERT_EQ(asked.size(), 1);
            // Only the end of the path is compared, since the folder depends on the installation.
            EXPECT_TRUE(asked[0].file.endsWith(QLatin1String(c.file)));
            EXPECT_EQ(asked[0].key, QString::fromLatin1(c.key));
        }
        closeQuietly(page);
    }
    forms::setHelpHandler(previous);
}

TEST_F(RowsTest, BoxNumbersOpenTheBoxNotesAtTheirNumber)
{
    addReturn();
    QList<forms::HelpRequest> asked;
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
    pages::PageBase* page = openPage(7);
    ASSERT_NE(page, nullptr);
    page->selectPart(2);
    testui::click(control(QStringLiteral("lblNumbers(6)"))); // " 18.6"
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].file.endsWith(QLatin1String("Kelboxes.hlp")));
    // The label's text begins with a blank, and the key must come without it.
    EXPECT_EQ(asked[0].key, u"18.6");
    forms::setHelpHandler(previous);
}

} // namespace
} // namespace incometest
