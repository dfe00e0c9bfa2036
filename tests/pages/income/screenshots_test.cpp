// Pictures of pages 3 to 7, one per part, for looking over the layout: written only when
// KELODGE_SCREENSHOTS names a folder (run under a display server such as Xvfb).
#include "fixture.h"

#include <QDir>
#include <QPixmap>

namespace incometest {
namespace {

class ScreenshotsTest : public IncomeTest
{
};

TEST_F(ScreenshotsTest, EachPartOfEachPage)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    m_main->showNormal();
    m_main->resize(1100, 800);
    addReturn();
    for (int page = 3; page <= 7; ++page) {
        pages::PageBase* form = openPage(page);
        ASSERT_NE(form, nullptr);
        // The page's window as large as the main window's work area allows.
        form->window() == form ? form->resize(1060, 680) : form->parentWidget()->resize(1060, 680);
        for (int part = 1; part <= form->partCount(); ++part) {
            form->selectPart(part);
            testui::settle();
            const QString file = QDir(folder).filePath(QStringLiteral("tr%1-part%2.png").arg(page).arg(part));
            EXPECT_TRUE(m_main->grab().save(file)) << file.toStdString();
        }
        closeQuietly(form);
    }
}

} // namespace
} // namespace incometest
