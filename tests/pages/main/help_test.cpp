// Every help label of pages 1, 2 and 8 finds its own topic: a question label's tag in
// "Kelhints.hlp", a box number in "Kelboxes.hlp".
#include "fixture.h"

#include "forms/panels.h"
#include "help/helpfile.h"
#include "vb/variant.h"

#include <QDir>

namespace pagestest {
namespace {

class HelpTopicsTest : public PagesTest
{
protected:
    help::HelpFile file(const char* name)
    {
        QString error;
        const auto loaded =
            help::HelpFile::load(QDir(installation().paths().exe).filePath(QLatin1String(name)), &error);
        EXPECT_TRUE(loaded.has_value()) << error.toStdString();
        return loaded.value_or(help::HelpFile());
    }
};

TEST_F(HelpTopicsTest, EveryHelpLabelHasATopic)
{
    const help::HelpFile hints = file("Kelhints.hlp");
    const help::HelpFile boxes = file("Kelboxes.hlp");
    choose(addReturn());
    int labels = 0;
    for (int row : {0, 1, 2}) {
        pages::PageBase* page = openRow(row);
        for (const forms::Label* label : page->findChildren<forms::Label*>()) {
            const bool question = label->objectName().startsWith(QStringLiteral("lblMain("));
            const QString key = question ? label->tag.trimmed() : label->text().trimmed();
            if (key.isEmpty() || (!question && !vb::isNumeric(vb::Variant(key))))
                continue;
            SCOPED_TRACE(key.toStdString());
            bool exact = false;
            (question ? hints : boxes).findKeyword(key, &exact);
            EXPECT_TRUE(exact);
            ++labels;
        }
        closeQuietly(page);
    }
    // Three tags on pages 1 and 2, seven box numbers on page 8.
    EXPECT_EQ(labels, 10);
}

} // namespace
} // namespace pagestest
