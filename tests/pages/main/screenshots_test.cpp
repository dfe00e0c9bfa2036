// Pictures of every part of pages 1, 2 and 8, for looking at the layout: written as PNG files into
// the folder that KELODGE_SCREENSHOTS names, and skipped without it.
#include "fixture.h"

#include <QDir>
#include <QPixmap>
#include <QScrollArea>

namespace pagestest {
namespace {

class ScreenshotTest : public PagesTest
{
};

TEST_F(ScreenshotTest, EveryPartOfPagesOneTwoAndEight)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    m_main->resize(1000, 700);
    choose(addReturn(
        {{QStringLiteral("NAME"), vb::Variant(QStringLiteral("Ann Smith"))},
         {QStringLiteral("TAX_REF"), vb::Variant(QStringLiteral("123/A4567"))},
         {QStringLiteral("ISS_DATE"), vb::Variant(QStringLiteral("06/04/1997"))}},
        {{QStringLiteral("Q1"), vb::Variant(true)}, {QStringLiteral("EMPLOY_FORM"), vb::Variant(true)}},
        {{QStringLiteral("ADDITIONAL_INF"), vb::Variant(QStringLiteral("Box 22.3: figures of the "
                                                                       "building society"))}}));
    for (int row : {0, 1, 2}) {
        pages::PageBase* page = openRow(row);
        ASSERT_NE(page, nullptr);
        for (int part = 1; part <= page->partCount(); ++part) {
            page->selectPart(part);
            testui::settle();
            const QString file = QStringLiteral("%1-part%2.png").arg(page->objectName()).arg(part);
            EXPECT_TRUE(page->grab().save(QDir(folder).filePath(file)));
            // The whole part, also what lies below the window's edge.
            const auto* frame = page->findChild<QWidget*>(page->partCount() == 1
                                                              ? QStringLiteral("fraMain")
                                                              : QStringLiteral("fraMain(%1)").arg(part - 1));
            const auto* scroll = frame->findChild<QScrollArea*>();
            EXPECT_TRUE(
                scroll->widget()->grab().save(QDir(folder).filePath(QStringLiteral("sheet-") + file)));
        }
        closeQuietly(page);
    }
}

} // namespace
} // namespace pagestest
