// Every help key of pages 3 to 7 leads to a topic of its own in the help files that ship.
#include "fixture.h"

#include "help/helpfile.h"
#include "shell/pageregistry.h"
#include "vb/variant.h"

#include <QDir>

namespace incometest {
namespace {

class HelpKeysTest : public IncomeTest
{
protected:
    help::HelpFile load(const char* name)
    {
        QString error;
        const std::optional<help::HelpFile> file = help::HelpFile::load(
            QDir(installation().paths().exe).filePath(QString::fromLatin1(name)), &error);
        EXPECT_TRUE(file.has_value()) << error.toStdString();
        return file.value_or(help::HelpFile());
    }
};

// The one key that only points somewhere near in the index is page 6's row of backslashes.
TEST_F(HelpKeysTest, EveryQuestionKeyAndBoxNumberIsAKeyword)
{
    const help::HelpFile hints = load("Kelhints.hlp");
    const help::HelpFile boxes = load("Kelboxes.hlp");
    for (std::int16_t page = 3; page <= 7; ++page) {
        std::unique_ptr<kelbase::PageFormProtocol> made(kelbase::pageFactory(QStringLiteral("TR"), page)());
        for (const pages::BoxDef& box : dynamic_cast<pages::PageBase*>(made.get())->definition().boxes) {
            bool exact = false;
            const QString tag = QString::fromUtf8(box.question.tag).trimmed();
            if (!tag.isEmpty() && !tag.startsWith(QLatin1Char('\\'))) {
                hints.findKeyword(tag, &exact);
                EXPECT_TRUE(exact) << "page " << page << " key " << tag.toStdString();
            }
            const QString number = QString::fromUtf8(box.number).trimmed();
            if (box.number && vb::isNumeric(vb::Variant(number))) {
                boxes.findKeyword(number, &exact);
                EXPECT_TRUE(exact) << "page " << page << " box " << number.toStdString();
            }
        }
    }
}

} // namespace
} // namespace incometest
