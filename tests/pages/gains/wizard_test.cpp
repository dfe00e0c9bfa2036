// The capital gains wizard driven as a user would, from capital gains page 2's Wizard button: the
// first asset typed is stored and worked out when the grid is left, Next totals and offers Finish,
// Finish writes both pages and the page shows its row again; Cancel, the tooltips, the Next and
// Finish cycle, full copies and a transfer that fails.
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "jet/database.h"
#include "pages/gains/frmcg2.h"
#include "pages/gains/assettransfer.h"
#include "pages/gains/frmgains.h"
#include "pages/gains/registration.h"
#include "pages/pagefixture.h"
#include "pages/wizard/transfer.h"
#include "reports/control.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "ui/gridinput.h"

#include <QDir>

namespace {

using testpages::closeQuietly;

const QString WizardTitle = QStringLiteral("Capital Gains Wizard");

class GainsWizardTest : public testpages::PageFixture
{
protected:
    void registerPages() override
    {
        gains::registerGainsPages();
        gains::registerGainsWindows();
    }
    void TearDown() override
    {
        kelbase::giUserLevel = 0;
        testpages::PageFixture::TearDown();
    }

    std::int32_t addGainsReturn(int copies = 1, const testdb::Values& page1 = {}, const testdb::Values& page2 = {})
    {
        QList<testpages::Section> sections{{.form = "CG", .page = 1, .values = page1}};
        for (int copy = 1; copy <= copies; ++copy)
            sections.append({.form = "CG", .page = 2, .copy = copy, .values = copy == 1 ? page2 : testdb::Values{}});
        return addReturn(sections);
    }
    // Runs `open`, which shows the wizard modal, and `body` while the wizard is up.
    void whileUp(const std::function<void()>& open, const std::function<void(gains::frmGains&)>& body)
    {
        testui::ModalScript modal;
        modal.expect(WizardTitle, [&](QWidget* window) {
            auto* wizard = dynamic_cast<gains::frmGains*>(window);
            ASSERT_NE(wizard, nullptr);
            testui::activate(wizard);
            body(*wizard);
        });
        open();
        testui::settle();
        EXPECT_EQ(modal.pending(), 0);
    }
    // The toolbar's Wizard button on the open page.
    void throughWizardButton(const std::function<void(gains::frmGains&)>& body)
    {
        whileUp([&] { testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_6"))); }, body);
    }
    void fromMenu(const std::function<void(gains::frmGains&)>& body) { whileUp(gains::showGainsWizard, body); }
    static QWidget* in(gains::frmGains& w, const QString& name) { return testui::child<QWidget>(&w, name); }
    static QString box(gains::frmGains& w, int index)
    {
        return pages::textOf(in(w, QStringLiteral("mtxAmount(%1)").arg(index)));
    }
    // Types the amounts A to E into the boxes of the row in view, leaving each for the next.
    static void typeAmounts(gains::frmGains& w, const QStringList& amounts)
    {
        for (int i = 0; i < amounts.size(); ++i)
            testui::typeInto(in(w, QStringLiteral("mtxAmount(%1)").arg(i)), amounts[i]);
        testui::focus(in(w, QStringLiteral("txtInfo")));
    }
    // A new asset typed into the grid's new-row line, stored by leaving the grid for its first box.
    static void newAsset(gains::frmGains& w, const QString& description)
    {
        forms::DataGrid* grid = w.grid(1);
        testui::focus(grid);
        ASSERT_TRUE(grid->setCellText(grid->rowCount(), 0, description));
        testui::focus(in(w, QStringLiteral("mtxAmount(0)")));
        testui::settle();
    }
    void addAsset(std::int32_t person, const QString& name, int net)
    {
        inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, AMOUNTA, AMOUNTI) values (?, ?, ?, ?)"),
                       {vb::Variant(person), vb::Variant(name), vb::Variant(vb::Currency(net)),
                        vb::Variant(vb::Currency(net))});
    }
    const jet::Database& inst() { return db(); }
    // Delta shares stored with the figures of a disposal on 05/01/1997, whatever its date, and
    // Omega land without dates.
    void addDeltaAndOmega(std::int32_t person, const vb::Date& disposed)
    {
        inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, ACQUIRED, DISPOSED, AMOUNTA, AMOUNTC, "
                                      "AMOUNTF, AMOUNTG, AMOUNTI) values (?, 'Delta shares', ?, ?, 9000, 4000, 5000, "
                                      "448, 4552)"),
                       {vb::Variant(person), vb::Variant(vb::Date::fromYmd(1992, 4, 15)), vb::Variant(disposed)});
        addAsset(person, QStringLiteral("Omega land"), 31447);
    }
    QString stored(const QString& table, std::int32_t person, const QString& name, int copy = 0)
    {
        return kelbase::vNullToText(column(table, person, name, copy));
    }
};

TEST_F(GainsWizardTest, AssetsTypedInTheWizardReachBothPagesAndThePageShowsItsRowAgain)
{
    const std::int32_t person = addGainsReturn(1, {}, {{"DOA5", QStringLiteral("Typed on the page")}, {"HELD1", vb::Variant(true)}});
    auto* page = dynamic_cast<pages::frmCG2*>(openPage(QStringLiteral("CG"), 2));
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 4; ++i)
        testui::click(control(QStringLiteral("cmdNext")));
    ASSERT_EQ(page->assetRow(), 5);

    throughWizardButton([&](gains::frmGains& w) {
        EXPECT_EQ(box(w, 0), QString());
        newAsset(w, QStringLiteral("Zeta shares"));
        // Leaving the grid stored the first asset for the person.
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_GAIN"), QStringLiteral("PERSONNO = %1").arg(person)), 1);
        typeAmounts(w, {QStringLiteral("50000"), QStringLiteral("1000"), QStringLiteral("20000"), QStringLiteral("500"),
                        QStringLiteral("2000")});
        EXPECT_EQ(box(w, 5), QStringLiteral("26500"));
        EXPECT_EQ(box(w, 8), QStringLiteral("26500"));

        newAsset(w, QStringLiteral("Alpha painting"));
        typeAmounts(w, {QStringLiteral("10000"), QString(), QStringLiteral("12000")});
        EXPECT_EQ(box(w, 8), QStringLiteral("-2000"));
        EXPECT_FALSE(in(w, QStringLiteral("mtxAmount(7)"))->isEnabled());

        testui::click(in(w, QStringLiteral("cmdNext")));
        EXPECT_TRUE(in(w, QStringLiteral("cmdSave"))->isVisibleTo(&w));
        EXPECT_FALSE(in(w, QStringLiteral("cmdNext"))->isVisibleTo(&w));
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(0)"))), QStringLiteral("£26,500.00"));
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(1)"))), QStringLiteral("£2,000.00"));
        testui::MessageScript messages;
        messages.expect(WizardTitle, wizard::replaceQuestion({QStringLiteral("asset row 5 description")}),
                        forms::answer::Yes);
        testui::click(in(w, QStringLiteral("cmdSave")));
        EXPECT_EQ(messages.pending(), 0);
    });
    // The page shows row 5 again, reset by the transfer.
    EXPECT_EQ(page->assetRow(), 5);
    EXPECT_EQ(text(QStringLiteral("txtDesc")), QString());
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), QStringLiteral("0"));
    testui::click(control(QStringLiteral("cmdPrev")));
    for (int i = 0; i < 3; ++i)
        testui::click(control(QStringLiteral("cmdPrev")));
    EXPECT_EQ(text(QStringLiteral("txtDesc")), QStringLiteral("Alpha painting"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), QStringLiteral("-2000"));
    // The held tick of the empty row 1 stood for no asset: Alpha painting does not take it.
    EXPECT_EQ(tick(QStringLiteral("chkHeld")), 0);
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA2"), 1), QStringLiteral("Zeta shares"));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QStringLiteral("26500"));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_2")), QStringLiteral("2000"));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_8")), QStringLiteral("18200"));
    closeQuietly(openedPage());
}

// Text typed on page 2 is asked about before Finish replaces or empties it, as a typed figure is:
// No writes nothing and keeps the wizard open, Yes replaces it.
struct TypedTextCase
{
    const char* name;
    const char* box;    // on page 2, asset row 1
    const char* column; // its column
    const char* named;  // as the question names it
    int answer;
    const char* stored; // the column afterwards
};

class GainsWizardTypedTextTest : public GainsWizardTest, public ::testing::WithParamInterface<TypedTextCase>
{};

TEST_P(GainsWizardTypedTextTest, FinishAsksBeforeItReplacesTextTypedOnThePage)
{
    const TypedTextCase& c = GetParam();
    const std::int32_t person = addGainsReturn();
    addAsset(person, QStringLiteral("Alpha shares"), 500);
    ASSERT_NE(openPage(QStringLiteral("CG"), 2), nullptr);
    testui::typeInto(control(QString::fromLatin1(c.box)), QStringLiteral("Hand note"));
    throughWizardButton([&](gains::frmGains& w) {
        testui::click(in(w, QStringLiteral("cmdNext")));
        testui::MessageScript messages;
        messages.expect(WizardTitle, wizard::replaceQuestion({QString::fromLatin1(c.named)}), c.answer,
                        forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
        testui::click(in(w, QStringLiteral("cmdSave")));
        EXPECT_EQ(messages.pending(), 0);
        if (c.answer == forms::answer::No) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QString());
            testui::click(in(w, QStringLiteral("cmdClose")));
        }
    });
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QString::fromLatin1(c.column), 1), QString::fromUtf8(c.stored));
    EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromUtf8(c.stored));
    closeQuietly(openedPage());
}

INSTANTIATE_TEST_SUITE_P(
    Gains, GainsWizardTypedTextTest,
    ::testing::Values(TypedTextCase{"InformationKept", "txtInfo", "FI1", "asset row 1 further information",
                                    forms::answer::No, "Hand note"},
                      TypedTextCase{"InformationEmptied", "txtInfo", "FI1", "asset row 1 further information",
                                    forms::answer::Yes, ""},
                      TypedTextCase{"DescriptionKept", "txtDesc", "DOA1", "asset row 1 description",
                                    forms::answer::No, "Hand note"},
                      TypedTextCase{"DescriptionReplaced", "txtDesc", "DOA1", "asset row 1 description",
                                    forms::answer::Yes, "Alpha shares"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new asset typed on the grid's new-row line stays the highlighted row once stored: the amounts
// typed next belong to it, and the asset stored before keeps its own.
TEST_F(GainsWizardTest, AmountsTypedAfterANewAssetBelongToTheNewAsset)
{
    const std::int32_t person = addGainsReturn();
    inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, AMOUNTA, AMOUNTB, AMOUNTC, AMOUNTD, AMOUNTI) "
                                  "values (?, ?, 50000, 500, 20000, 300, 29200)"),
                   {vb::Variant(person), vb::Variant(QStringLiteral("Shares in ACME plc"))});
    fromMenu([&](gains::frmGains& w) {
        forms::DataGrid* grid = w.grid(1);
        testui::clickCell(grid, grid->rowCount(), 0);
        testui::type(QStringLiteral("Painting"));
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("010180"));
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("050397"));
        testui::press(Qt::Key_Return);
        EXPECT_EQ(grid->columnText(0), QStringLiteral("Painting"));
        EXPECT_EQ(box(w, 0), QString());
        testui::click(in(w, QStringLiteral("mtxAmount(0)")));
        testui::type(QStringLiteral("10000"));
        testui::press(Qt::Key_Return);
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("12000"));
        testui::press(Qt::Key_Return);
        testui::click(in(w, QStringLiteral("cmdNext")));
        EXPECT_EQ(grid->columnText(0), QStringLiteral("Painting"));
        EXPECT_EQ(box(w, 0), QStringLiteral("10000"));
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
    const auto amount = [&](const QString& asset, const char* field) {
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select %1 from WIZ_GAIN where PERSONNO = ? and ASSET = ?").arg(QString::fromLatin1(field)),
            {vb::Variant(person), vb::Variant(asset)});
        return rs.Eof() ? QStringLiteral("no row") : kelbase::vNullToText(rs.Field(QString::fromLatin1(field)));
    };
    const QString acme = QStringLiteral("Shares in ACME plc");
    const QString painting = QStringLiteral("Painting");
    EXPECT_EQ(amount(acme, "AMOUNTA"), QStringLiteral("50000"));
    EXPECT_EQ(amount(acme, "AMOUNTC"), QStringLiteral("20000"));
    EXPECT_EQ(amount(acme, "AMOUNTI"), QStringLiteral("29200"));
    EXPECT_EQ(amount(painting, "AMOUNTA"), QStringLiteral("10000"));
    EXPECT_EQ(amount(painting, "AMOUNTC"), QStringLiteral("12000"));
    EXPECT_EQ(amount(painting, "AMOUNTI"), QStringLiteral("-2000"));
    EXPECT_EQ(amount(painting, "ACQUIRED"), QStringLiteral("01/01/1980"));
    EXPECT_EQ(amount(painting, "DISPOSED"), QStringLiteral("05/03/1997"));
}

// After Next, a grid write or a recalculation brings Next back before Finish.
TEST_F(GainsWizardTest, FinishWaitsForNextAfterEveryChange)
{
    const std::int32_t person = addGainsReturn();
    addAsset(person, QStringLiteral("Shares"), 100);
    fromMenu([&](gains::frmGains& w) {
        QWidget* next = in(w, QStringLiteral("cmdNext"));
        QWidget* finish = in(w, QStringLiteral("cmdSave"));
        testui::click(next);
        ASSERT_TRUE(finish->isVisibleTo(&w));
        typeAmounts(w, {QStringLiteral("700")});
        EXPECT_TRUE(next->isVisibleTo(&w));
        EXPECT_FALSE(finish->isVisibleTo(&w));
        testui::click(next);
        ASSERT_TRUE(finish->isVisibleTo(&w));
        forms::DataGrid* grid = w.grid(1);
        testui::focus(grid);
        ASSERT_TRUE(grid->setCellText(0, 0, QStringLiteral("Shares in Acme")));
        ASSERT_TRUE(grid->update());
        EXPECT_TRUE(next->isVisibleTo(&w));
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

// Delete on an asset's record selector asks, No (and Enter) keeping it; a yes takes it out of the
// totals shown at once, and Finish writes the assets left.
TEST_F(GainsWizardTest, DeletingAnAssetAsksAndTheTotalsLeaveItOut)
{
    const std::int32_t person = addGainsReturn();
    addAsset(person, QStringLiteral("Alpha shares"), 100);
    addAsset(person, QStringLiteral("Beta painting"), -40);
    const QString question = QStringLiteral("Delete this asset?");
    fromMenu([&](gains::frmGains& w) {
        forms::DataGrid* grid = w.grid(1);
        testui::click(in(w, QStringLiteral("cmdNext")));
        ASSERT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(1)"))), QStringLiteral("£40.00"));
        for (const auto answer : {testui::DeleteAnswer::No, testui::DeleteAnswer::Enter}) {
            testui::deleteRowAnswering(grid, 1, WizardTitle, question, answer);
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(1)"))), QStringLiteral("£40.00"));
        }
        testui::deleteRowAnswering(grid, 1, WizardTitle, question, testui::DeleteAnswer::Yes);
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(0)"))), QStringLiteral("£100.00"));
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(1)"))), QStringLiteral("£0.00"));
        testui::MessageScript none;
        if (!in(w, QStringLiteral("cmdSave"))->isVisibleTo(&w))
            testui::click(in(w, QStringLiteral("cmdNext")));
        testui::click(in(w, QStringLiteral("cmdSave")));
    });
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_GAIN"), QStringLiteral("PERSONNO = %1").arg(person)), 1);
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA1"), 1), QStringLiteral("Alpha shares"));
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA2"), 1), QString());
}

// Cancel closes without a question; what was typed is kept in the wizard's rows and the pages are
// not touched.
TEST_F(GainsWizardTest, CancelClosesAtOnceAndKeepsTheRows)
{
    const std::int32_t person = addGainsReturn(1, {{"8_1", QStringLiteral("10")}});
    fromMenu([&](gains::frmGains& w) {
        newAsset(w, QStringLiteral("Kept"));
        testui::typeInto(in(w, QStringLiteral("mtxAmount(0)")), QStringLiteral("4000"));
        testui::MessageScript none;
        testui::click(in(w, QStringLiteral("cmdClose")));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_GAIN"), QStringLiteral("ASSET = 'Kept' and AMOUNTA = 4000")), 1);
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA1"), 1), QString());
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QStringLiteral("10"));
}

// Boxes A to E and H refuse a text that is no figure, or too long, with the pages' message: the
// box keeps it and the focus, Next neither totals nor stores it, and nothing reaches the pages.
TEST_F(GainsWizardTest, TheAmountBoxesRefuseWhatIsNoFigureAndStoreNothingOfIt)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    const struct
    {
        int box;
        const char* column;
        const char* typed;
        QString message;
    } cases[] = {
        {0, "AMOUNTA", "1O00", notValid},
        {1, "AMOUNTB", "1,O00", notValid},
        {2, "AMOUNTC", "abc", notValid},
        {3, "AMOUNTD", "12345678901234", QStringLiteral("Data entered too long.")},
        {4, "AMOUNTE", "1O00", notValid},
        {7, "AMOUNTH", "abc", notValid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const std::int32_t person = addGainsReturn();
        addAsset(person, QStringLiteral("Alpha shares"), 100);
        const QString column = QString::fromLatin1(c.column);
        fromMenu([&](gains::frmGains& w) {
            QWidget* box = in(w, QStringLiteral("mtxAmount(%1)").arg(c.box));
            ASSERT_TRUE(box->isEnabled());
            testui::focus(box);
            const QString before = stored(QStringLiteral("WIZ_GAIN"), person, column);
            testui::press(Qt::Key_Home);
            testui::press(Qt::Key_End, Qt::ShiftModifier);
            testui::type(QString::fromLatin1(c.typed));
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Currency"), c.message);
            messages.expect(QStringLiteral("Check Currency"), c.message);
            testui::press(Qt::Key_Tab);
            testui::click(in(w, QStringLiteral("cmdNext")));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(testui::focused(), box);
            EXPECT_EQ(box->property("text").toString(), QString::fromLatin1(c.typed));
            EXPECT_FALSE(in(w, QStringLiteral("cmdSave"))->isVisibleTo(&w));
            EXPECT_EQ(stored(QStringLiteral("WIZ_GAIN"), person, column), before);
            testui::press(Qt::Key_Home);
            testui::press(Qt::Key_End, Qt::ShiftModifier);
            testui::type(QStringLiteral("40"));
            testui::click(in(w, QStringLiteral("cmdClose")));
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(stored(QStringLiteral("WIZ_GAIN"), person, column), u"40");
        EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA1"), 1), QString());
    }
}

struct TipCase
{
    const char* name;
    int level;
    bool shown;
};

class GainsWizardTipTest : public GainsWizardTest, public ::testing::WithParamInterface<TipCase>
{};

TEST_P(GainsWizardTipTest, TooltipsShowAtTheBeginnerLevelOnly)
{
    addGainsReturn();
    kelbase::giUserLevel = std::int16_t(GetParam().level);
    const std::pair<const char*, const char*> tips[] = {
        {"cmdClose", "Close the wizard"},
        {"cmdPrint", "Print the capital gains report"},
        {"cmdCalc", "Calculate the indexation allowance"},
        {"cmdNext", "Calculate total gains/losses"},
        {"cmdSave", "Save asset details to capital gains form"},
    };
    fromMenu([&](gains::frmGains& w) {
        for (const auto& [name, tip] : tips)
            EXPECT_EQ(in(w, QString::fromLatin1(name))->toolTip(), GetParam().shown ? QString::fromUtf8(tip) : QString())
                << name;
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

INSTANTIATE_TEST_SUITE_P(Gains, GainsWizardTipTest,
                         ::testing::Values(TipCase{"Beginner", 1, true}, TipCase{"Expert", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beginner hears that the pages were filled, and about assets the copies could not hold.
TEST_F(GainsWizardTest, FullCopiesAreReportedOnceAndABeginnerHearsOfTheTransfer)
{
    const std::int32_t person = addGainsReturn();
    for (int i = 1; i <= 23; ++i)
        addAsset(person, QStringLiteral("Asset %1").arg(i, 2, 10, QLatin1Char('0')), 10);
    kelbase::giUserLevel = 1;
    fromMenu([&](gains::frmGains& w) {
        testui::click(in(w, QStringLiteral("cmdNext")));
        testui::MessageScript messages;
        messages.expect(QString(), gains::exceededText(1));
        messages.expect(WizardTitle, QStringLiteral("Capital Gains information has been entered into your CG2 form"));
        testui::click(in(w, QStringLiteral("cmdSave")));
        EXPECT_EQ(messages.pending(), 0);
    });
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA22"), 1), QStringLiteral("Asset 22"));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QStringLiteral("230"));
}

// A transfer the database refuses is reported and leaves both pages as they were; the wizard stays
// open with its rows.
TEST_F(GainsWizardTest, AFailedTransferLeavesBothPagesAsTheyWere)
{
    const std::int32_t person =
        addGainsReturn(1, {{"8_1", QStringLiteral("10")}}, {{"DOA1", QStringLiteral("Typed")}, {"DOA2", QStringLiteral("Also")}});
    addAsset(person, QStringLiteral("Shares"), 500);
    fromMenu([&](gains::frmGains& w) {
        testui::click(in(w, QStringLiteral("cmdNext")));
        jet::setLockTimeout(200);
        {
            testpages::LockHolder other(installation().paths().taxData, person);
            ASSERT_TRUE(other.locked());
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Error in : WIZ_GAINS:SaveAssets :  0"),
                            QStringLiteral("3260 - Couldn't update; currently locked by another user."),
                            forms::answer::Abort);
            testui::click(in(w, QStringLiteral("cmdSave")));
            EXPECT_EQ(messages.pending(), 0);
        }
        jet::setLockTimeout(2000);
        EXPECT_TRUE(w.isVisible());
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA1"), 1), QStringLiteral("Typed"));
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA2"), 1), QStringLiteral("Also"));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QStringLiteral("10"));
}

TEST_F(GainsWizardTest, PrintStoresTheRowAndListsThePersonsAssets)
{
    const std::int32_t person = addGainsReturn();
    fromMenu([&](gains::frmGains& w) {
        newAsset(w, QStringLiteral("Printed"));
        testui::typeInto(in(w, QStringLiteral("mtxAmount(0)")), QStringLiteral("1234"));
        testui::click(in(w, QStringLiteral("cmdPrint")));
        EXPECT_EQ(kelbase::gsSQL, QStringLiteral("{WIZ_GAIN.PERSONNO} = %1").arg(person));
        if (QWidget* preview = kelbase::reportControl().previewWindow())
            preview->close();
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_GAIN"), QStringLiteral("ASSET = 'Printed' and AMOUNTA = 1234")), 1);
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

struct CellCase
{
    const char* name;
    int column;
    const char* typed;
    const char* message; // nullptr: refused with a beep only
    int answer;
    const char* kept;    // what the cell shows afterwards
};

class GainsWizardCellTest : public GainsWizardTest, public ::testing::WithParamInterface<CellCase>
{};

// A refused cell keeps its old value; a date after the tax year stands once the user says so.
TEST_P(GainsWizardCellTest, TheGridChecksItsCells)
{
    const CellCase& c = GetParam();
    const std::int32_t person = addGainsReturn();
    inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, ACQUIRED, DISPOSED) values (?, ?, ?, ?)"),
                   {vb::Variant(person), vb::Variant(QStringLiteral("Shares")),
                    vb::Variant(vb::Date::fromYmd(1990, 1, 15)), vb::Variant(vb::Date::fromYmd(1996, 6, 1))});
    fromMenu([&](gains::frmGains& w) {
        forms::DataGrid* grid = w.grid(1);
        testui::focus(grid);
        testui::MessageScript messages;
        if (c.message)
            messages.expect(QStringLiteral("Check Date"), QString::fromUtf8(c.message), c.answer);
        grid->setCellText(0, c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(grid->columnText(c.column), QString::fromUtf8(c.kept));
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Gains, GainsWizardCellTest,
    ::testing::Values(CellCase{"BlankDescription", 0, "   ", nullptr, 0, "Shares"},
                      CellCase{"NoSuchDate", 1, "31/02/97", "Not a valid date.", forms::answer::OK, "15/01/1990"},
                      CellCase{"AfterTheYearRefused", 2, "10/04/97", "Date is after end of tax year. Is this correct ?",
                               forms::answer::No, "01/06/1996"},
                      CellCase{"AfterTheYearKept", 2, "10/04/97", "Date is after end of tax year. Is this correct ?",
                               forms::answer::Yes, "10/04/1997"}),
    [](const auto& info) { return std::string(info.param.name); });

// Index works the allowance out from the price index of the two dates; without the dates there is none.
TEST_F(GainsWizardTest, IndexTakesTheAllowanceFromThePriceIndex)
{
    const std::int32_t person = addGainsReturn();
    inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, ACQUIRED, DISPOSED, AMOUNTA, AMOUNTC) "
                                  "values (?, ?, ?, ?, ?, ?)"),
                   {vb::Variant(person), vb::Variant(QStringLiteral("A dated asset")),
                    vb::Variant(vb::Date::fromYmd(1985, 3, 10)), vb::Variant(vb::Date::fromYmd(1996, 9, 30)),
                    vb::Variant(vb::Currency(30000)), vb::Variant(vb::Currency(10000))});
    inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, AMOUNTA, AMOUNTC) values (?, ?, ?, ?)"),
                   {vb::Variant(person), vb::Variant(QStringLiteral("B undated")), vb::Variant(vb::Currency(30000)),
                    vb::Variant(vb::Currency(10000))});
    fromMenu([&](gains::frmGains& w) {
        testui::click(in(w, QStringLiteral("cmdCalc")));
        EXPECT_EQ(box(w, 5), QStringLiteral("20000"));
        const int allowance = box(w, 6).toInt();
        EXPECT_GT(allowance, 0);
        EXPECT_EQ(box(w, 8), QString::number(20000 - allowance));
        w.grid(1)->setCurrentCell(1, 0);
        testui::click(in(w, QStringLiteral("cmdCalc")));
        EXPECT_EQ(box(w, 6), QStringLiteral("0"));
        EXPECT_EQ(box(w, 8), QStringLiteral("20000"));
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

// A change of any input of a row, typed by keys, works that row out again, whichever way the row
// is left, and Next and Finish total every row as worked out. Two assets: Delta shares, acquired
// 15/04/1992 (index 138.8) for 4,000 and sold for 9,000 on 05/01/1997 (index 154.4): F 5,000,
// factor 15.6 / 138.8 = 0.112, G 448, I 4,552; Omega land sold for 31,447 with no dates: no
// allowance, I 31,447. Gains 4,552 + 31,447 = 35,999.
struct RowChange
{
    const char* name;
    std::function<void(gains::frmGains&)> change;
    const char* gainBefore; // Delta's F, G and I as stored
    const char* allowance;
    const char* netGain;
    const char* total;   // Total Chargeable Gain after Next
    const char* page1;   // 8.1 after Finish
};

class GainsWizardRowTest : public GainsWizardTest, public ::testing::WithParamInterface<RowChange>
{};

TEST_P(GainsWizardRowTest, ARowFollowsEveryInputAndTheTotalsEveryRow)
{
    const RowChange& c = GetParam();
    const std::int32_t person = addGainsReturn();
    addDeltaAndOmega(person, vb::Date::fromYmd(1997, 1, 5));
    fromMenu([&](gains::frmGains& w) {
        c.change(w);
        testui::click(in(w, QStringLiteral("cmdNext")));
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(0)"))), QString::fromUtf8(c.total));
        testui::MessageScript none;
        testui::click(in(w, QStringLiteral("cmdSave")));
    });
    const auto delta = [&](const char* field) {
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select %1 from WIZ_GAIN where ASSET = 'Delta shares'").arg(QString::fromLatin1(field)));
        return kelbase::vNullToText(rs.Field(QString::fromLatin1(field)));
    };
    EXPECT_EQ(delta("AMOUNTF"), QString::fromUtf8(c.gainBefore));
    EXPECT_EQ(delta("AMOUNTG"), QString::fromUtf8(c.allowance));
    EXPECT_EQ(delta("AMOUNTI"), QString::fromUtf8(c.netGain));
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QString::fromUtf8(c.page1));
}

// Delta's disposal date typed into its grid cell, then the other row made current by a click in
// the grid, which keeps the focus.
void disposedOn(gains::frmGains& w, const char* typed)
{
    forms::DataGrid* grid = w.grid(1);
    testui::clickCell(grid, 0, 2);
    testui::type(QString::fromLatin1(typed));
    testui::clickCell(grid, 1, 0);
    EXPECT_EQ(grid->columnText(0), u"Omega land");
}

// An amount box of Delta typed, then left by a click on the other row.
void amountTyped(gains::frmGains& w, int box, const char* typed)
{
    testui::clickCell(w.grid(1), 0, 0);
    testui::click(testui::child<QWidget>(&w, QStringLiteral("mtxAmount(%1)").arg(box)));
    testui::type(QString::fromLatin1(typed));
    testui::clickCell(w.grid(1), 1, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gains, GainsWizardRowTest,
    ::testing::Values(
        // Nothing changed: the figures stand.
        RowChange{"Unchanged", [](gains::frmGains&) {}, "5000", "448", "4552", "£35,999.00", "35999"},
        // Disposed 01/02/1997 (index 155.0): factor 16.2 / 138.8 = 0.117, G 468, I 4,532;
        // 4,532 + 31,447 = 35,979.
        RowChange{"DisposalDate", [](gains::frmGains& w) { disposedOn(w, "010297"); }, "5000", "468", "4532",
                  "£35,979.00", "35979"},
        // Disposed 10/06/1992 (index 139.3): 0.5 / 138.8 = 0.0036, factor 0.004, G 16, I 4,984;
        // 4,984 + 31,447 = 36,431.
        RowChange{"EarlierDisposal", [](gains::frmGains& w) { disposedOn(w, "100692"); }, "5000", "16", "4984",
                  "£36,431.00", "36431"},
        // Proceeds 10,000: F 6,000, G 448, I 5,552; 5,552 + 31,447 = 36,999.
        RowChange{"Proceeds", [](gains::frmGains& w) { amountTyped(w, 0, "10000"); }, "6000", "448", "5552",
                  "£36,999.00", "36999"},
        // Proceeds 4,300 cut the allowance to F = 300 (I 0); proceeds of 9,000 again bring the whole
        // 448 back: I 4,552 as at first.
        RowChange{"AllowanceBackAfterACut",
                  [](gains::frmGains& w) {
                      amountTyped(w, 0, "4300");
                      amountTyped(w, 0, "9000");
                  },
                  "5000", "448", "4552", "£35,999.00", "35999"},
        // Cost 5,000 (the indexed cost): F 4,000, G 0.112 x 5,000 = 560, I 3,440; 3,440 + 31,447 = 34,887.
        RowChange{"Cost", [](gains::frmGains& w) { amountTyped(w, 2, "5000"); }, "4000", "560", "3440",
                  "£34,887.00", "34887"},
        // Reliefs 6,000 on 4,552 are cut to F - G = 4,552: I 0; 0 + 31,447.
        RowChange{"ReliefsCut", [](gains::frmGains& w) { amountTyped(w, 7, "6000"); }, "5000", "448", "0",
                  "£31,447.00", "31447"},
        // Ticking "Estimates used" is stored and changes no figure.
        RowChange{"EstimateTicked",
                  [](gains::frmGains& w) {
                      testui::clickCell(w.grid(1), 0, 0);
                      testui::click(testui::child<QWidget>(&w, QStringLiteral("chkEstimate")));
                      testui::clickCell(w.grid(1), 1, 0);
                  },
                  "5000", "448", "4552", "£35,999.00", "35999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Reliefs box follows the row in view: greyed for a loss once worked out, open again on going
// back to a gain, where what is typed goes into the box and not into the grid.
TEST_F(GainsWizardTest, TheReliefsBoxFollowsTheRowInView)
{
    const std::int32_t person = addGainsReturn();
    inst().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, AMOUNTA, AMOUNTC) values (?, 'Shares A', "
                                  "5000, 1000), (?, 'Shares B', 100, 900)"),
                   {vb::Variant(person), vb::Variant(person)});
    fromMenu([&](gains::frmGains& w) {
        QWidget* reliefs = in(w, QStringLiteral("mtxAmount(7)"));
        testui::clickCell(w.grid(1), 1, 0);
        testui::click(in(w, QStringLiteral("cmdCalc")));
        EXPECT_FALSE(reliefs->isEnabled());
        testui::clickCell(w.grid(1), 0, 0);
        ASSERT_TRUE(reliefs->isEnabled());
        testui::click(reliefs);
        testui::type(QStringLiteral("500"));
        testui::clickCell(w.grid(1), 1, 0);
        EXPECT_FALSE(reliefs->isEnabled());
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select ASSET, AMOUNTH from WIZ_GAIN where PERSONNO = ? order by ASSET"),
                                           {vb::Variant(person)});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(kelbase::vNullToText(rs.Field(QStringLiteral("ASSET"))), QStringLiteral("Shares A"));
    EXPECT_EQ(kelbase::vNullToText(rs.Field(QStringLiteral("AMOUNTH"))), QStringLiteral("500"));
}

// A row stored before its figures followed its dates (a disposal date changed, the figures of the
// old date kept) is worked out again by Next without being touched.
TEST_F(GainsWizardTest, NextWorksOutRowsStoredWithStaleFigures)
{
    const std::int32_t person = addGainsReturn();
    addDeltaAndOmega(person, vb::Date::fromYmd(1997, 2, 1));
    fromMenu([&](gains::frmGains& w) {
        testui::clickCell(w.grid(1), 1, 0);
        testui::click(in(w, QStringLiteral("cmdNext")));
        EXPECT_EQ(pages::textOf(in(w, QStringLiteral("mtxTotal(0)"))), QStringLiteral("£35,979.00"));
        testui::click(in(w, QStringLiteral("cmdSave")));
    });
    EXPECT_EQ(stored(QStringLiteral("_CG1"), person, QStringLiteral("8_1")), QStringLiteral("35979"));
}

TEST_F(GainsWizardTest, Screenshots)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    const std::int32_t person = addGainsReturn();
    addAsset(person, QStringLiteral("Zeta shares"), 26500);
    addAsset(person, QStringLiteral("Alpha painting"), -2000);
    addAsset(person, QStringLiteral("Midway cottage"), 12000);
    kelbase::giUserLevel = 1;
    fromMenu([&](gains::frmGains& w) {
        testui::click(in(w, QStringLiteral("cmdNext")));
        testui::settle();
        const QDir folder(qEnvironmentVariable("KELODGE_SCREENSHOTS"));
        EXPECT_TRUE(w.grab().save(folder.filePath(QStringLiteral("frmGains.png"))));
        testui::click(in(w, QStringLiteral("cmdClose")));
    });
}

} // namespace
