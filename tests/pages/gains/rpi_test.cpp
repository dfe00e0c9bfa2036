// The price index viewer driven as a user would: the shipped index newest month first, a month's
// index corrected and a month added (and the indexation reading them), rows refused with a message
// that keep what was typed, deleting that asks first, and the register of open windows.
#include "db/testdb.h"
#include "pages/gains/frmrpi.h"
#include "pages/gains/priceindex.h"
#include "pages/gains/registration.h"
#include "shell/core/checks.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/ui.h"
#include "vb/dates.h"

#include <QDir>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QString rpiText(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kRpiTitle = rpiText("Retail Price Index (RPI)");

class PriceIndexViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(inst.db());
        kelbase::gsTaxDataPath = inst.paths().taxData;
    }
    void TearDown() override { kelbase::closeTaxDatabase(); }

    // Opens the viewer as the Tools menu does and runs the steps while it is up; the steps end by
    // closing it.
    void inViewer(const std::function<void(frmRPI&)>& steps)
    {
        gains::registerGainsWindows();
        testui::ModalScript modal;
        modal.expect(kRpiTitle, [&](QWidget* window) {
            auto* viewer = dynamic_cast<frmRPI*>(window);
            ASSERT_NE(viewer, nullptr);
            testui::activate(viewer);
            EXPECT_TRUE(kelbase::IsFormOpen(kelbase::kind::RPI));
            EXPECT_EQ(viewer->helpContextId(), 565);
            steps(*viewer);
        });
        EXPECT_TRUE(menucommands::showWindow(rpiText("frmRPI")));
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(kelbase::IsFormOpen(kelbase::kind::RPI));
    }

    // Types into a cell as the user does: the cell is chosen, the text typed and Enter pressed.
    static void typeCell(frmRPI& w, int row, int column, const QString& text)
    {
        QTableView* view = w.dbgRPI->view();
        testui::focus(view);
        w.dbgRPI->setCurrentCell(row, column);
        testui::type(text);
        testui::press(Qt::Key_Return);
        testui::settle();
    }
    // Moves to another row, which stores the row being edited.
    static void moveTo(frmRPI& w, int row)
    {
        w.dbgRPI->setCurrentCell(row, 0);
        testui::settle();
    }
    static int rowOf(frmRPI& w, const QString& date)
    {
        for (int r = 0; r < w.dbgRPI->rowCount(); ++r) {
            w.dbgRPI->setCurrentCell(r, 0);
            if (w.dbgRPI->columnText(0) == date)
                return r;
        }
        return -1;
    }
    static QString cell(frmRPI& w, int row, int column)
    {
        w.dbgRPI->setCurrentCell(row, column);
        return w.dbgRPI->columnText(column);
    }

    // The whole table, month by month.
    QStringList table()
    {
        QStringList out;
        for (jet::Recordset rs = inst.db().OpenRecordset(rpiText("select DATE, RPI from RPI order by DATE"));
             !rs.Eof(); rs.MoveNext())
            out.append(rs.Field(rpiText("DATE")).toString() + QLatin1Char('=') +
                       rs.Field(rpiText("RPI")).toString());
        return out;
    }
    std::optional<vb::Currency> indexOn(const char* date, bool disposal = false)
    {
        jet::Recordset rpi = inst.db().OpenRecordset(rpiText("RPI"));
        rpi.SetIndex(rpiText("DATE"));
        const vb::Date d = *vb::parseDate(rpiText(date));
        return disposal ? gains::disposalIndex(rpi, d) : gains::acquisitionIndex(rpi, d);
    }

    testdb::TempInstallation inst;
};

TEST_F(PriceIndexViewerTest, ListsTheIndexNewestMonthFirst)
{
    // A month entered last but dated first is still listed by its date.
    inst.db().Execute(rpiText("delete from RPI where DATE = ?"), {*vb::parseDate(rpiText("01/01/1990"))});
    inst.db().Execute(rpiText("insert into RPI (DATE, RPI) values (?, ?)"),
                      {*vb::parseDate(rpiText("01/01/1990")), 119.5});
    inViewer([&](frmRPI& w) {
        EXPECT_EQ(w.dbgRPI->rowCount(), table().size());
        EXPECT_EQ(cell(w, 0, 0), rpiText("01/03/1998"));
        EXPECT_EQ(cell(w, 0, 1), rpiText("160.80"));
        EXPECT_EQ(cell(w, 1, 0), rpiText("01/02/1998"));
        EXPECT_EQ(cell(w, w.dbgRPI->rowCount() - 1, 0), rpiText("01/03/1982"));
        const int january = rowOf(w, rpiText("01/01/1990"));
        EXPECT_EQ(cell(w, january - 1, 0), rpiText("01/02/1990"));
        EXPECT_EQ(cell(w, january + 1, 0), rpiText("01/12/1989"));
        testui::click(w.cmdClose);
    });
}

TEST_F(PriceIndexViewerTest, ACorrectedAndAnAddedMonthAreWhatTheIndexationReads)
{
    inViewer([&](frmRPI& w) {
        const int june = rowOf(w, rpiText("01/06/1990"));
        typeCell(w, june, 1, rpiText("130.1"));
        moveTo(w, 0);
        // A month typed on any day is stored as the first of its month.
        typeCell(w, w.dbgRPI->rowCount(), 0, rpiText("17/04/1998"));
        typeCell(w, w.dbgRPI->rowCount(), 1, rpiText("161.2"));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(indexOn("15/06/1990"), vb::Currency::fromDouble(130.1));
    EXPECT_EQ(indexOn("30/04/1998"), vb::Currency::fromDouble(161.2));
    EXPECT_EQ(indexOn("01/01/2001", true), vb::Currency::fromDouble(161.2));
    EXPECT_EQ(testdb::countRows(inst.db(), rpiText("RPI"), rpiText("DATE = ?"),
                                {*vb::parseDate(rpiText("01/04/1998"))}),
              1);
}

// A changed index brings every person's assets in the gains wizard's rows up to it as the viewer
// closes, and names the returns whose capital gains pages hold gains of the old index; an index
// left as it was changes nothing and says nothing. Delta shares: acquired 15/04/1992 (138.8) for
// 4,000, sold for 9,000 on 05/01/1997, stored as worked on 154.4: F 5,000, G 448, I 4,552. On
// 164.4 the factor is 25.6 / 138.8 = 0.184: G 736, I 4,264.
TEST_F(PriceIndexViewerTest, AChangedIndexBringsTheGainsUpAndNamesTheReturnsWithPages)
{
    const std::int32_t ann = testdb::addPerson(inst.db(), rpiText("Ann Smith"));
    const std::int32_t bob = testdb::addPerson(inst.db(), rpiText("Bob Jones"));
    testdb::addPageRow(inst.db(), rpiText("_CG1"), ann, 1, {{"8_1", rpiText("4552")}});
    for (const std::int32_t person : {ann, bob})
        inst.db().Execute(rpiText("insert into WIZ_GAIN (PERSONNO, ASSET, ACQUIRED, DISPOSED, AMOUNTA, AMOUNTC, "
                                  "AMOUNTF, AMOUNTG, AMOUNTI) values (?, 'Delta shares', ?, ?, 9000, 4000, 5000, "
                                  "448, 4552)"),
                          {vb::Variant(person), vb::Variant(vb::Date::fromYmd(1992, 4, 15)),
                           vb::Variant(vb::Date::fromYmd(1997, 1, 5))});
    const auto figures = [&](std::int32_t person) {
        jet::Recordset rs = inst.db().OpenRecordset(rpiText("select AMOUNTG, AMOUNTI from WIZ_GAIN where PERSONNO = ?"),
                                                    {vb::Variant(person)});
        return kelbase::vNullToText(rs.Field(rpiText("AMOUNTG"))) + u'/' +
               kelbase::vNullToText(rs.Field(rpiText("AMOUNTI")));
    };
    {
        testui::MessageScript none;
        inViewer([&](frmRPI& w) {
            moveTo(w, 3);
            testui::click(w.cmdClose);
        });
        EXPECT_EQ(figures(ann), rpiText("448/4552"));
    }
    testui::MessageScript messages;
    messages.expect(kRpiTitle,
                    rpiText("The capital gains of these returns were worked out on the index as it was: Ann Smith.\n\n"
                            "The Capital Gains Wizard now shows their assets worked out on the new index. Their "
                            "capital gains pages keep the old figures until the wizard's Finish: open each "
                            "return's Capital Gains Wizard and press Next, then Finish."));
    inViewer([&](frmRPI& w) {
        typeCell(w, rowOf(w, rpiText("01/01/1997")), 1, rpiText("164.4"));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(figures(ann), rpiText("736/4264"));
    EXPECT_EQ(figures(bob), rpiText("736/4264"));
    // The page keeps what the wizard last transferred until its next Finish.
    jet::Recordset page = inst.db().OpenRecordset(rpiText("select * from _CG1 where PERSONNO = ?"), {vb::Variant(ann)});
    EXPECT_EQ(kelbase::vNullToText(page.Field(rpiText("8_1"))), rpiText("4552"));
}

TEST_F(PriceIndexViewerTest, RefusedRowsKeepWhatWasTypedAndLeaveTheTableAsItWas)
{
    const QStringList before = table();
    testui::MessageScript messages;
    messages.expect(kRpiTitle, rpiText("The table already holds the index of June 1990. Change that month's "
                                       "row instead."))
        .expect(kRpiTitle, rpiText("The index must be a number above 0."))
        .expect(kRpiTitle, rpiText("The table already holds the index of May 1990. Change that month's "
                                   "row instead."))
        .expect(kRpiTitle, rpiText("Not a valid date. Enter the month as dd/mm/yyyy."))
        .expect(kRpiTitle, rpiText("The index must be a number above 0."));
    inViewer([&](frmRPI& w) {
        // A second row for June 1990, typed on another day of the month: refused as the viewer
        // closes, and the viewer stays open with the row as typed.
        const int added = w.dbgRPI->rowCount();
        typeCell(w, added, 0, rpiText("20/06/1990"));
        typeCell(w, added, 1, rpiText("140"));
        testui::click(w.cmdClose);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(cell(w, added, 0), rpiText("20/06/1990"));
        EXPECT_EQ(cell(w, added, 1), rpiText("140"));
        EXPECT_EQ(table(), before);
        // The typed row is put right to a month the table lacks, and then stored.
        typeCell(w, added, 0, rpiText("01/05/1998"));
        moveTo(w, 0);

        // An index of 0 for a stored month, refused as the grid moves on.
        const int june = rowOf(w, rpiText("01/06/1990"));
        typeCell(w, june, 1, rpiText("0"));
        moveTo(w, 0);
        EXPECT_EQ(w.dbgRPI->row(), june);
        EXPECT_EQ(w.dbgRPI->columnText(1), rpiText("0"));
        // Moving the month onto May, which has its row: refused too.
        typeCell(w, june, 1, rpiText("126.7"));
        typeCell(w, june, 0, rpiText("01/05/1990"));
        moveTo(w, 0);
        EXPECT_EQ(w.dbgRPI->row(), june);
        // Text that is no date or no number: the cell keeps what it held.
        typeCell(w, june, 0, rpiText("31/02/1990"));
        EXPECT_EQ(cell(w, june, 0), rpiText("01/05/1990"));
        typeCell(w, june, 1, rpiText("abc"));
        EXPECT_EQ(cell(w, june, 1), rpiText("126.7"));
        typeCell(w, june, 0, rpiText("01/06/1990"));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
    QStringList expected = before;
    expected.append(rpiText("01/05/1998=") + QString::number(140));
    EXPECT_EQ(table(), expected);
}

// After a refused index, Esc gives the stored value back and the viewer closes with the table as
// it was.
TEST_F(PriceIndexViewerTest, EscAfterARefusedIndexRestoresTheStoredValue)
{
    const QStringList before = table();
    testui::MessageScript messages;
    messages.expect(kRpiTitle, rpiText("The index must be a number above 0."));
    inViewer([&](frmRPI& w) {
        const int june = rowOf(w, rpiText("01/06/1990"));
        const QString stored = cell(w, june, 1);
        typeCell(w, june, 1, rpiText("0"));
        moveTo(w, 0);
        ASSERT_EQ(w.dbgRPI->row(), june);
        testui::press(Qt::Key_Escape);
        testui::settle();
        EXPECT_EQ(cell(w, june, 1), stored);
        testui::click(w.cmdClose);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(table(), before);
}

TEST_F(PriceIndexViewerTest, DeletingAMonthAsksFirst)
{
    const int rows = testdb::countRows(inst.db(), rpiText("RPI"));
    testui::MessageScript messages;
    messages.expect(kRpiTitle, rpiText("Delete the index of March 1998 ?"), forms::answer::No)
        .expect(kRpiTitle, rpiText("Delete the index of March 1998 ?"), forms::answer::Yes);
    inViewer([&](frmRPI& w) {
        testui::focus(w.dbgRPI->view());
        w.dbgRPI->view()->selectRow(0);
        testui::press(Qt::Key_Delete);
        EXPECT_EQ(cell(w, 0, 0), rpiText("01/03/1998"));
        EXPECT_EQ(testdb::countRows(inst.db(), rpiText("RPI")), rows);
        w.dbgRPI->view()->selectRow(0);
        testui::press(Qt::Key_Delete);
        EXPECT_EQ(cell(w, 0, 0), rpiText("01/02/1998"));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testdb::countRows(inst.db(), rpiText("RPI")), rows - 1);
    // A disposal after the table now takes February 1998.
    EXPECT_EQ(indexOn("15/03/1998", true), vb::Currency::fromDouble(160.3));
}

TEST_F(PriceIndexViewerTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    inViewer([&](frmRPI& w) {
        w.dbgRPI->setCurrentCell(2, 1);
        testui::settle();
        EXPECT_TRUE(w.grab().save(QDir(folder).filePath(rpiText("frmRPI.png"))));
        testui::click(w.cmdClose);
    });
}

} // namespace
