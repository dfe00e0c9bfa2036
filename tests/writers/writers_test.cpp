// Every writer of a person's page rows besides the pages themselves: each wizard's Finish, each
// calculator's Finish, Edit > Delete Supplement and the return details dialog. After any of them the
// return is one its pages would keep as it stands: every page of the person, opened through its
// window and left by Save, by Next or by its close with nothing typed, changes no column (an empty
// box, a Null and 0 being one figure) and asks nothing but whether the section is complete.
#include "app/wiring.h"
#include "fixture.h"
#include "forms/buttons.h"
#include "forms/datagrid.h"
#include "forms/modal.h"
#include "forms/panels.h"
#include "jet/upgrade.h"
#include "pages/pagefixture.h"
#include "persons/returns.h"
#include "pages/wizard/wizardbase.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/gridinput.h"
#include "ui/messagescript.h"
#include "wizard/wizardtest.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <map>

namespace writerstest {
namespace {

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

vb::Variant money(const char* amount)
{
    return amount ? vb::Variant(*vb::Currency::parse(QString::fromLatin1(amount))) : vb::Variant(vb::Null);
}

// The figure a stored cell stands for, as every reader takes it: Null, blank and 0 are one.
QString figureOf(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (value.type() == vb::VarType::Boolean)
        return value.toBool() ? t("-1") : QString();
    QString text = value.toString().trimmed();
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool number = false;
    const double figure = plain.toDouble(&number);
    if (number)
        return figure == 0 ? QString() : QString::number(figure, 'f', 4);
    return text;
}

// Every page-table cell of a person, by "table copy column".
using Cells = std::map<QString, QString>;

// The ways a page is left with nothing typed.
enum class Way { Save, Next, Close };
constexpr Way Ways[] = {Way::Save, Way::Next, Way::Close};
const char* nameOf(Way way)
{
    static const char* const names[] = {"Save", "Next", "its close"};
    return names[int(way)];
}

// An interest item: its type and its gross, tax and net as typed (nullptr: left empty).
struct Typed
{
    const char* type;
    const char* gross;
    const char* tax;
    const char* net;
};

// A part of a return and its copies.
struct Held
{
    int part;
    int copies = 1;
};

// Answers "Is this section complete ?" Yes and takes the notice that the last page of the return
// was reached; any other message fails the test with its text and gets the box's safe answer.
class OnlyTheCompleteQuestion
{
public:
    explicit OnlyTheCompleteQuestion(QString where) : m_where(std::move(where))
    {
        m_previous = forms::setMessageHandler([this](const forms::MessageRequest& request) {
            if (request.text == t("Is this section complete ?"))
                return forms::answer::Yes;
            if (request.text.startsWith(t("You have now completed the last page of the Tax Return.")))
                return forms::answer::OK;
            ADD_FAILURE() << m_where.toStdString() << " asked \"" << request.title.toStdString() << ": "
                          << request.text.toStdString() << "\"";
            return testui::MessageScript::safeAnswer(request.style);
        });
    }
    ~OnlyTheCompleteQuestion() { forms::setMessageHandler(m_previous); }
    OnlyTheCompleteQuestion(const OnlyTheCompleteQuestion&) = delete;
    OnlyTheCompleteQuestion& operator=(const OnlyTheCompleteQuestion&) = delete;

private:
    QString m_where;
    forms::MessageHandler m_previous;
};

class WritersTest : public testpages::PageFixture
{
protected:
    void registerPages() override { app::registerPages(); }
    void SetUp() override
    {
        PageFixture::SetUp();
        kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
        kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
        kelbase::giCurrentCopy = 1;
        persons::clearCopyDeletionHooks();
        app::registerWriters();
        // Edit > Delete Supplement on the section list's current row, the list read again after.
        menucommands::setWindow(t("mnuEditDelete"), [this] {
            persons::mnuEditDelete_Click(db(), [this] { choose(m_person); });
        });
    }
    void TearDown() override
    {
        persons::clearCopyDeletionHooks();
        for (const char* command : {"mnuEditDelete", "frmTaxCalc", "frmTaxGain", "frmTaxBoth", "frmTaxLump"})
            menucommands::setWindow(t(command), {});
        kelbase::setStandardCalculatorLoader({});
        kelbase::giCurrentCopy = 1;
        PageFixture::TearDown();
    }

    // A return as the return details dialog creates it: the main return and these parts.
    std::int32_t makeReturn(const QList<Held>& parts)
    {
        m_details = returnstest::newReturn(t("Ann Smith"));
        for (const Held& held : parts)
            returnstest::choose(m_details, held.part, held.copies);
        const persons::Outcome out = persons::saveReturn(db(), m_details);
        EXPECT_TRUE(out.ok) << out.description.toStdString();
        m_person = out.personNo;
        choose(m_person);
        return m_person;
    }

    // The return amended in the return details dialog: `change` sets what the user changes.
    void amendReturn(const std::function<void(persons::ReturnDetails&)>& change)
    {
        persons::ReturnDetails amended = returnstest::amendment(m_details, m_person);
        change(amended);
        const persons::Outcome out = persons::saveReturn(db(), amended);
        ASSERT_TRUE(out.ok) << out.description.toStdString();
        choose(m_person);
    }

    void typeRow(const QString& table, int copy, const testdb::Values& values)
    {
        QStringList sets;
        jet::Params params;
        for (const auto& [column, value] : values) {
            sets.append(QStringLiteral("\"%1\" = ?").arg(column));
            params.append(value);
        }
        QString sql = QStringLiteral("update %1 set %2 where PERSONNO = ?").arg(table, sets.join(t(", ")));
        params.append(vb::Variant(m_person));
        if (copy > 0) {
            sql += t(" and COPY = ?");
            params.append(vb::Variant(std::int16_t(copy)));
        }
        db().Execute(sql, params);
    }

    Cells cells()
    {
        Cells all;
        for (const QString& table : persons::tablesWithColumn(db(), t("PERSONNO"))) {
            if (!table.startsWith(QLatin1Char('_')))
                continue;
            jet::Recordset rs = db().OpenRecordset(
                QStringLiteral("select * from \"%1\" where PERSONNO = ? order by rowid").arg(table), {vb::Variant(m_person)});
            const QStringList names = rs.FieldNames();
            const bool perCopy = names.contains(t("COPY"), Qt::CaseInsensitive);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString row = table + QLatin1Char(' ') + (perCopy ? rs.Field(t("COPY")).toString() : t("-"));
                for (const QString& name : names)
                    all[row + QLatin1Char(' ') + name] = figureOf(rs.Field(name));
            }
        }
        return all;
    }

    // The person's sections as the list shows them: form, page, copy.
    QList<std::tuple<QString, int, int>> sections()
    {
        QList<std::tuple<QString, int, int>> list;
        jet::Recordset rs = db().OpenRecordset(
            t("select * from PERSONS_SECTIONS where PERSONNO = ? order by FORMORDER, COPY, PAGE"), {vb::Variant(m_person)});
        for (; !rs.Eof(); rs.MoveNext())
            list.append({rs.Field(t("FORM")).toString().trimmed(), int(rs.Field(t("PAGE")).toLong()),
                         int(rs.Field(t("COPY")).toLong())});
        return list;
    }

    // Opens a section as a double-click does and leaves it the way given, nothing typed.
    void leaveUntouched(const QString& form, int page, int copy, Way way)
    {
        const QPointer<pages::PageBase> opened = openPage(form, page, copy);
        ASSERT_NE(opened, nullptr) << form.toStdString() << page << " copy " << copy;
        testui::activate(m_main.get());
        switch (way) {
        case Way::Save:
            testui::click(testui::child<QWidget>(m_main.get(), t("cmdMain_3")));
            break;
        case Way::Next:
            for (int press = 0; press < 60 && opened && openedPage() == opened; ++press)
                testui::click(testui::child<QWidget>(m_main.get(), t("cmdMain_1")));
            break;
        case Way::Close:
            if (auto* frame = qobject_cast<QMdiSubWindow*>(opened->parentWidget()))
                frame->close();
            else
                opened->close();
            break;
        }
        testui::settle();
        if (way != Way::Save) {
            EXPECT_TRUE(!opened || openedPage() != opened) << "the page is still open";
        }
        if (pages::PageBase* still = openedPage())
            testpages::closeQuietly(still);
    }

    // Every page of the person left untouched by every way: no column changes, nothing is asked.
    void expectUntouchedSavesChangeNothing(const char* after)
    {
        const Cells before = cells();
        for (const auto& [form, page, copy] : sections()) {
            for (Way way : Ways) {
                const QString where = QStringLiteral("after %1, %2%3 copy %4 left by %5")
                                          .arg(t(after), form).arg(page).arg(copy).arg(t(nameOf(way)));
                SCOPED_TRACE(where.toStdString());
                {
                    OnlyTheCompleteQuestion answers(where);
                    leaveUntouched(form, page, copy, way);
                }
                const Cells now = cells();
                for (const auto& [cell, figure] : now) {
                    const auto was = before.find(cell);
                    const QString old = was == before.end() ? t("<no row>") : was->second;
                    EXPECT_EQ(figure, old) << cell.toStdString();
                }
                for (const auto& [cell, figure] : before)
                    EXPECT_TRUE(now.count(cell)) << cell.toStdString() << " is gone";
                if (now != before)
                    return;
            }
        }
    }

    // Shows a window through its menu command and runs `body` while it is up, the only modal
    // window expected; its title starts with `title`.
    void whileShown(const char* command, const char* title, const std::function<void(QWidget*)>& body)
    {
        bool shown = false;
        const forms::ModalDriver previous = forms::setModalDriver([&](QWidget* window) {
            if (shown || !window->windowTitle().startsWith(t(title))) {
                ADD_FAILURE() << "unexpected window " << window->windowTitle().toStdString();
                testui::ModalScript::dismiss(window);
                return;
            }
            shown = true;
            testui::settle();
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::activate(window);
            body(window);
            testui::settle();
            if (window->isVisible()) {
                ADD_FAILURE() << title << " is still open";
                testui::ModalScript::dismiss(window);
            }
        });
        EXPECT_TRUE(menucommands::showWindow(t(command))) << command;
        forms::setModalDriver(previous);
        EXPECT_TRUE(shown) << title << " was not shown";
    }

    // A wizard from the Wizards menu on the current copy, finished: Next until Finish shows, then
    // Finish. Nothing is asked.
    void finishWizard(const char* command, const char* title, int copy = 1,
                      const std::function<void(QWidget*)>& typing = {})
    {
        kelbase::giCurrentCopy = std::int16_t(copy);
        testui::MessageScript none;
        whileShown(command, title, [&](QWidget* window) {
            if (typing)
                typing(window);
            for (int press = 0; press < 8 && window->isVisible(); ++press) {
                QWidget* finish = testui::child<QWidget>(window, t("cmdSave"));
                testui::click(finish->isVisibleTo(window) ? finish : testui::child<QWidget>(window, t("cmdNext")));
                testui::settle();
            }
        });
        kelbase::giCurrentCopy = 1;
    }

    // Selects the section in the list and chooses Edit > Delete Supplement, answering Yes.
    void deleteSupplement(const char* form, int page, int copy)
    {
        jet::Recordset* rs = m_main->sectionRecordset();
        ASSERT_NE(rs, nullptr);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (rs->Field(t("FORM")).toString().trimmed() == t(form) && rs->Field(t("PAGE")).toLong() == page &&
                rs->Field(t("COPY")).toLong() == copy)
                break;
        ASSERT_FALSE(rs->Eof()) << form << page << " copy " << copy;
        testui::MessageScript messages;
        messages.expect(t("Delete Form Supplement"),
                        QStringLiteral("This will permantly remove copy %1 of this supplement. Are you sure you want "
                                       "to do this ?")
                            .arg(copy),
                        forms::answer::Yes);
        testui::clickMenu(m_main.get(), {"mnuEdit", "mnuEditDelete"});
        EXPECT_EQ(messages.pending(), 0);
    }

    // Every page of the return saved once as it stands, so figures put straight into its rows are
    // worked out as the pages keep them.
    void saveEveryPage()
    {
        for (const auto& [form, page, copy] : sections()) {
            OnlyTheCompleteQuestion answers(t("the first saves"));
            leaveUntouched(form, page, copy, Way::Save);
        }
    }

    vb::Variant stored(const char* table, const char* name, int copy = 0)
    {
        return column(t(table), m_person, t(name), copy);
    }

    void addItem(const char* table, testdb::Values values)
    {
        values.prepend({t("PERSONNO"), vb::Variant(m_person)});
        testwizard::addItemRow(db(), t(table), values);
    }

    // A business's item in the self-employment wizard, then its Finish on that business.
    void businessFinished(int copy, const std::vector<std::pair<const char*, QString>>& items)
    {
        for (const auto& [code, amount] : items)
            addItem("WIZ_SEMP", {{t("COPY"), vb::Variant(std::int16_t(copy))},
                                 {t("ITEM"), t(code)},
                                 {t("DATE"), vb::Variant(vb::Date::fromYmd(1996, 6, 1))},
                                 {t("DESCRIPTION"), t("Item")},
                                 {t("AMOUNT"), vb::Variant(*vb::Currency::parse(amount))},
                                 {t("ALLOWABLE"), vb::Variant(true)}});
        finishWizard("frmSelfEmp", "Self", copy);
    }

    // Page 3's row of three of each type (its gross box) holds the sums of the person's interest
    // items of that type.
    void expectPage3HoldsTheItemSums(std::initializer_list<const char*> types)
    {
        for (const char* type : types) {
            const int first = QString::fromLatin1(type).mid(3).toInt();
            jet::Recordset sums = db().OpenRecordset(
                t("select sum(GROSS) as G, sum(TAX) as T, sum(NET) as N from WIZ_INTR where PERSONNO = ? and ITEM = ?"),
                {vb::Variant(m_person), vb::Variant(t(type))});
            const std::pair<const char*, int> boxes[] = {{"G", first}, {"T", first - 1}, {"N", first - 2}};
            for (const auto& [sum, box] : boxes)
                EXPECT_EQ(figureOf(stored("_TR3", QStringLiteral("10_%1").arg(box).toLatin1().constData())),
                          figureOf(sums.Field(t(sum))))
                    << "10." << box;
        }
    }

    std::int32_t m_person = 0;
    persons::ReturnDetails m_details;
};

// The interest wizard: items of one type each, their figures typed into the grid's cells as the
// user types them. What Finish stores is what the grid shows, and the untouched pages keep it.
class InterestWizard : public WritersTest
{
protected:
    // The item's figures typed into its row of the grid, cell by cell, left by Return.
    static void typeFigures(forms::DataGrid* grid, int row, const Typed& item)
    {
        const struct
        {
            const char* caption;
            const char* typed;
        } cells[] = {{"Gross", item.gross}, {"Tax", item.tax}, {"Net", item.net}};
        for (const auto& cell : cells) {
            if (!cell.typed)
                continue;
            testui::clickCell(grid, row, grid->columnIndex(t(cell.caption)));
            testui::type(t(cell.typed));
            testui::press(Qt::Key_Return);
        }
        // Off the row, so it is stored.
        testui::clickCell(grid, row == 0 ? 1 : 0, 2);
    }
};

TEST_F(InterestWizard, FinishStoresWhatTheGridShowsAndTheUntouchedPagesKeepIt)
{
    const struct
    {
        const char* name;
        std::vector<Typed> items;
    } cases[] = {
        {"items that add up", {{"10_4", "100", "20", "80"}, {"10_4", "50", "10", "40"}, {"10_1", "12.50", nullptr, nullptr}}},
        {"gross alone", {{"10_11", "100", nullptr, nullptr}}},
        {"gross and tax", {{"10_14", "200", "40", nullptr}}},
        {"net alone", {{"10_14", nullptr, nullptr, "80"}}},
        {"tax above gross", {{"10_32", "50", "80", nullptr}}},
        {"negative figures", {{"10_11", "-30", nullptr, nullptr}, {"10_14", nullptr, "-5", "-25"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({});
        for (const Typed& item : c.items)
            addItem("WIZ_INTR", {{t("ITEM"), t(item.type)}, {t("DESCRIPTION"), t("Account")}});
        // A gain on a life policy, on the wizard's other tab, goes to page 4 beside them.
        addItem("WIZ_INTR", {{t("ITEM"), t("12_5")},
                             {t("DESCRIPTION"), t("Policy")},
                             {t("TAX"), money("200")},
                             {t("NET"), money("1000")},
                             {t("YEARS"), vb::Variant(std::int16_t(2))}});
        finishWizard("frmInterest", "Interest and Dividends Wizard", 1, [&](QWidget* window) {
            auto* wizard = dynamic_cast<wizard::WizardBase*>(window);
            ASSERT_NE(wizard, nullptr);
            for (int row = 0; row < int(c.items.size()); ++row)
                typeFigures(wizard->grid(1), row, c.items[std::size_t(row)]);
        });
        // Page 3's triple of each type holds the sums of the items as the grid stored them.
        expectPage3HoldsTheItemSums({"10_4", "10_11", "10_14", "10_32"});
        expectUntouchedSavesChangeNothing("the interest wizard's Finish");
    }
}

// The other wizards, each finished over item rows stored before it opened.
class Wizards : public WritersTest
{
};

TEST_F(Wizards, SelfEmploymentFinishOnEachRouteAndCopy)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items; // code, amount
        int copy;
    } cases[] = {
        {"turnover under 15,000 on one business", {{"3_16", "10000"}, {"3_38", "1500"}}, 1},
        {"turnover above 15,000, items that add up", {{"3_16", "16000"}, {"3_16", "4000"}, {"3_38", "3000"}}, 1},
        {"a loss", {{"3_16", "2000"}, {"3_38", "5000"}}, 1},
        {"negative figures", {{"3_16", "-300"}, {"3_38", "-100"}}, 1},
        {"the second of two businesses", {{"3_16", "10000"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({{3, c.copy}});
        std::vector<std::pair<const char*, QString>> items;
        for (const auto& [code, amount] : c.items)
            items.emplace_back(code, t(amount));
        businessFinished(c.copy, items);
        EXPECT_FALSE(figureOf(stored("_SE3", "3_75", c.copy)).isEmpty()) << "nothing reached page 3";
        expectUntouchedSavesChangeNothing("the self-employment wizard's Finish");
    }
}

TEST_F(Wizards, LandAndPropertyFinish)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items;
    } cases[] = {
        {"rents and expenses that add up", {{"5_1", "500"}, {"5_1", "700"}, {"5_2", "100"}}},
        {"expenses above the rents", {{"5_1", "100"}, {"5_2", "900"}}},
        {"negative figures", {{"5_1", "-200"}, {"5_2", "-50"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({{6}});
        addItem("WIZ_PROP", {{t("FORM_GROUP"), t("LP1")}, {t("PROPERTY"), t("Cottage")}});
        jet::Recordset property = db().OpenRecordset(t("select REFNO from WIZ_PROP where PERSONNO = ?"), {vb::Variant(m_person)});
        for (const auto& [code, amount] : c.items)
            addItem("WIZ_LP", {{t("PROPERTY"), property.Field(t("REFNO"))},
                               {t("ITEM"), t(code)},
                               {t("DESCRIPTION"), t("Item")},
                               {t("AMOUNT"), money(amount)},
                               {t("DATE"), vb::Variant(vb::Date::fromYmd(1996, 6, 1))}});
        finishWizard("frmLand", "Land & Property Wizard");
        EXPECT_FALSE(figureOf(stored("_LP1", "5_1")).isEmpty()) << "nothing reached page 1";
        expectUntouchedSavesChangeNothing("the land and property wizard's Finish");
    }
}

TEST_F(Wizards, CapitalGainsFinish)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> assets; // proceeds, net gain
    } cases[] = {
        {"gains that add up", {{"50000", "29200"}, {"10000", "4000"}}},
        {"a loss beside a gain", {{"10000", "-3000"}, {"20000", "9000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({{9, int(c.assets.size())}});
        int n = 0;
        for (const auto& [proceeds, gain] : c.assets)
            addItem("WIZ_GAIN", {{t("ASSET"), QStringLiteral("Asset %1").arg(++n)},
                                 {t("AMOUNTA"), money(proceeds)},
                                 {t("AMOUNTI"), money(gain)}});
        finishWizard("frmGains", "Capital Gains Wizard");
        EXPECT_FALSE(figureOf(stored("_CG1", "8_1")).isEmpty()) << "nothing reached page 1";
        expectUntouchedSavesChangeNothing("the capital gains wizard's Finish");
    }
}

TEST_F(Wizards, ForeignFinish)
{
    const struct
    {
        const char* name;
        const char* item;
        const char* before;
        const char* ukTax;
        const char* foreignTax;
        const char* property; // an income of the property, or nullptr
    } cases[] = {
        {"savings that add up and a property", "6_1D", "1000", "100", "50", "900"},
        {"foreign tax above the income", "6_1D", "100", "0", "300", nullptr},
        {"negative figures", "6_3A", "-300", "0", "0", "-200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({{7, 1}});
        addItem("WIZ_FRGN", {{t("ITEM"), t(c.item)},
                             {t("COUNTRY"), t("Spain")},
                             {t("AMT_PRETAX"), money(c.before)},
                             {t("UKTAX"), money(c.ukTax)},
                             {t("FORTAX"), money(c.foreignTax)}});
        if (c.property)
            addItem("WIZ_FPROP", {{t("COPY"), vb::Variant(std::int16_t(1))},
                                  {t("ITEM"), t("6_11")},
                                  {t("DESCRIPTION"), t("Rent")},
                                  {t("AMOUNT"), money(c.property)}});
        finishWizard("frmForeign", "Foreign Wizard");
        EXPECT_FALSE(figureOf(stored("_FR1", "ABT1", 1)).isEmpty() && figureOf(stored("_FR2", "ABT1", 1)).isEmpty())
            << "nothing reached pages 1 and 2";
        expectUntouchedSavesChangeNothing("the foreign wizard's Finish");
    }
}

TEST_F(Wizards, EmploymentAndVehicleFinish)
{
    makeReturn({{1, 2}});
    for (const auto& [copy, pay, tax] : {std::tuple{1, "20000", "4000"}, std::tuple{2, "-100", "0"}})
        addItem("WIZ_EMPR", {{t("COPY"), vb::Variant(std::int16_t(copy))},
                             {t("FORM_GROUP"), t("EMP1")},
                             {t("ITEM"), t("1_8")},
                             {t("DESCRIPTION"), t("Pay")},
                             {t("AMOUNT"), money(pay)},
                             {t("TAX_PAID"), money(tax)}});
    finishWizard("frmEmployment", "Employment Wizard", 1);
    finishWizard("frmEmployment", "Employment Wizard", 2);
    EXPECT_EQ(figureOf(stored("_EP1", "1_8", 2)), figureOf(vb::Variant(t("-100"))));
    expectUntouchedSavesChangeNothing("the employment wizard's Finish");
    addItem("WIZ_VEH", {{t("COPY"), vb::Variant(std::int16_t(1))},
                        {t("VEHICLE"), t("Saloon")},
                        {t("VEH_VALUE"), money("15000")},
                        {t("ENGINE"), vb::Variant(1800)},
                        {t("AVAILABLE"), vb::Variant(365)},
                        {t("MILES"), vb::Variant(20000)}});
    finishWizard("frmVehicle", "Vehicle", 1);
    EXPECT_FALSE(figureOf(stored("_EP1", "1_16", 1)).isEmpty()) << "no car benefit";
    expectUntouchedSavesChangeNothing("the vehicle wizard's Finish");
}

TEST_F(Wizards, ShareOptionsFinish)
{
    makeReturn({{2, 2}});
    finishWizard("frmShares", "Share Options Wizard", 2, [](QWidget* window) {
        const auto type = [window](const char* box, const char* typed) {
            testui::typeInto(testui::child<QWidget>(window, t(box)), t(typed));
            testui::focus(testui::child<QWidget>(window, t("mtxText(1)")));
        };
        testui::click(testui::child<forms::OptionList>(window, t("optType"))->option(3));
        QTabBar* bar = testui::child<forms::TabStrip>(window, t("tabShares"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        testui::settle();
        type("mtxText(0)", "Acme Holdings plc");
        type("mtxAmount(0)", "2.50");
        type("mtxAmount(1)", "1,000");
        type("mtxAmount(3)", "1.20");
    });
    EXPECT_FALSE(figureOf(stored("_SS1", "2_31", 1)).isEmpty()) << "nothing reached page 1";
    expectUntouchedSavesChangeNothing("the share options wizard's Finish");
}

// The calculators' Finish, each from its Tools item.
class Calculators : public WritersTest
{
};

TEST_F(Calculators, EachCalculatorsFinish)
{
    const struct
    {
        const char* command;
        const char* caption;
    } calculators[] = {
        {"frmTaxCalc", "Tax Calculator"},
        {"frmTaxGain", "Tax Calculator (with Gains)"},
        {"frmTaxLump", "Tax Calculator (with Lump Sums)"},
        {"frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)"},
    };
    for (const auto& c : calculators) {
        SCOPED_TRACE(c.command);
        makeReturn({{1}, {3}});
        typeRow(t("_EP1"), 1, {{t("1_8"), t("27000")}, {t("1_11"), t("4000")}});
        typeRow(t("_TR7"), 0, {{t("18_1"), t("151")}});
        businessFinished(1, {{"3_16", t("12000")}});
        testui::MessageScript none;
        whileShown(c.command, c.caption, [](QWidget* window) {
            testui::click(testui::child<QWidget>(window, t("cmdSave")));
        });
        EXPECT_FALSE(figureOf(stored("_TR7", "18_3")).isEmpty()) << "no result on page 7";
        expectUntouchedSavesChangeNothing(c.caption);
    }
}

// Edit > Delete Supplement of one copy, the later copies moving down.
class DeleteSupplement : public WritersTest
{
};

TEST_F(DeleteSupplement, TheFirstAMiddleAndTheLastOfThreeBusinesses)
{
    for (int deleted : {1, 2, 3}) {
        SCOPED_TRACE(deleted);
        makeReturn({{3, 3}});
        for (int copy = 1; copy <= 3; ++copy) {
            businessFinished(copy, {{"3_16", QString::number(9000 + 1000 * copy)}});
        }
        deleteSupplement("SE", 1, deleted);
        expectUntouchedSavesChangeNothing("Delete Supplement of a business");
    }
}

// Two businesses, one deleted: the one left is the person's only business, and page 4 works its
// Class 4 figure 3.92 out (the user's box while there were two).
TEST_F(DeleteSupplement, TheOneBusinessLeftHasItsClassFourWorkedOut)
{
    const struct
    {
        int deleted;
        const char* classFour;
    } cases[] = {
        // Copy 2 left, 10,000: (10,000 - 6,860) x 6% = 188.40.
        {1, "188"},
        // Copy 1 left, 12,000: (12,000 - 6,860) x 6% = 308.40.
        {2, "308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        makeReturn({{3, 2}});
        for (const auto& [copy, income] : {std::pair{1, "12000"}, std::pair{2, "10000"}}) {
            businessFinished(copy, {{"3_16", t(income)}});
            EXPECT_EQ(figureOf(stored("_SE4", "3_92", copy)), QString()) << copy;
        }
        deleteSupplement("SE", 1, c.deleted);
        EXPECT_EQ(figureOf(stored("_SE4", "3_92", 1)), figureOf(vb::Variant(t(c.classFour))));
        expectUntouchedSavesChangeNothing("Delete Supplement of one of two businesses");
    }
}

TEST_F(DeleteSupplement, EmploymentsPartnershipsAndForeignProperties)
{
    const struct
    {
        const char* name;
        int part;
        const char* form;
        int page;
        const char* table;
        const char* box;
    } cases[] = {
        {"employment", 1, "EP", 1, "_EP1", "1_8"},
        {"short partnership", 4, "PS", 1, "_PS1", "4_7"},
        {"full partnership", 5, "PF", 1, "_PF1", "4_7"},
        {"foreign property", 7, "FR", 4, "_FR4", "6_11"},
    };
    for (const auto& c : cases) {
        for (int deleted : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + " copy " + std::to_string(deleted));
            makeReturn({{c.part, 3}});
            for (int copy = 1; copy <= 3; ++copy)
                typeRow(QString::fromLatin1(c.table), copy, {{t(c.box), QString::number(1000 * copy)}});
            saveEveryPage();
            deleteSupplement(c.form, c.page, deleted);
            expectUntouchedSavesChangeNothing("Delete Supplement");
        }
    }
}

// The return details dialog's Finish: a part removed, a copy added, over a return with figures.
class ReturnDetails : public WritersTest
{
};

TEST_F(ReturnDetails, ANewReturnWithSupplements)
{
    makeReturn({{3, 2}, {6}, {7, 1}});
    expectUntouchedSavesChangeNothing("a new return");
}

TEST_F(ReturnDetails, ASupplementRemovedOrACopyAdded)
{
    const struct
    {
        const char* name;
        std::function<void(persons::ReturnDetails&)> change;
    } cases[] = {
        {"the full partnership removed",
         [](persons::ReturnDetails& d) {
             d.ticks[5] = 0;
             d.suppleState[5] = persons::supple::RemovalConfirmed;
             d.numberTexts[3] = t("0");
         }},
        {"a second business added",
         [](persons::ReturnDetails& d) {
             d.numberTexts[1] = t("2");
             d.suppleState[3] = persons::supple::CountRaised;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturn({{3, 1}, {5, 1}});
        businessFinished(1, {{"3_16", t("12000")}});
        typeRow(t("_PF1"), 1, {{t("4_7"), t("5000")}});
        saveEveryPage();
        amendReturn(c.change);
        expectUntouchedSavesChangeNothing(c.name);
    }
}

// A database an earlier version saved, its figures as that version left them, brought up by the
// upgrade the start runs. Hand-worked: page 1's profit 12,000 reaches 3.75 and 3.89, and 3.92 of the
// one business is (12,000 - 6,860) x 6% = 308.40; land page 1's 5.14 2,300 reaches 5.19 and 5.43 is
// 2,300 + 500 - 100 = 2,700; foreign property income 1,000 less 200 reaches row 13 of foreign page
// 2 as 800 with its tax 100 (700 after it). The interest wizard had stored its items as typed and
// their sums on page 3: the items get what the wizard now works out as they are typed, and page 3
// their sums, so every gross stays: gross 200 and tax 40 give 160 after tax, a gross of 100 alone
// 100 after tax, tax 80 above a gross of 50 -30 after tax, and an amount after tax of 80 alone its
// gross, 80. A gross typed alone on the page (10.17) stays as it is, and so does a row typed over on
// the page since the wizard put its sums there (10.21 to 10.23).
class Upgrade : public WritersTest
{
};

TEST_F(Upgrade, AReturnAnEarlierVersionSavedIsBroughtUpAndItsPagesKeepIt)
{
    makeReturn({{3, 1}, {6}, {7, 1}});
    typeRow(t("_SE1"), 1, {{t("3_11"), t("12000")}, {t("3_13"), t(" 12000")}});
    typeRow(t("_SE3"), 1, {{t("3_75"), t(" 8000")}, {t("3_89"), t(" 8000")}});
    typeRow(t("_LP1"), 0, {{t("5_11"), t("2300")}, {t("5_14"), t(" 2300")}, {t("5_18"), t("100")}});
    typeRow(t("_LP2"), 0, {{t("5_20"), t("500")}});
    typeRow(t("_FR4"), 1, {{t("6_11"), t("1000")}, {t("6_12"), t("200")}, {t("6_30"), t("100")}});
    typeRow(t("_TR3"), 0,
            {{t("10_2"), t("80")}, {t("10_3"), t("0")}, {t("10_4"), t("0")},
             {t("10_5"), t("0")}, {t("10_6"), t("80")}, {t("10_7"), t("50")},
             {t("10_9"), t("0")}, {t("10_10"), t("0")}, {t("10_11"), t("100")},
             {t("10_12"), t("0")}, {t("10_13"), t("40")}, {t("10_14"), t("200")},
             {t("10_17"), t("300")},
             {t("10_21"), t("50")}, {t("10_22"), t("0")}, {t("10_23"), t("50")}});
    // The wizard's items those sums came from.
    const Typed items[] = {
        {"10_4", nullptr, nullptr, "80"}, {"10_7", "50", "80", nullptr}, {"10_11", "100", nullptr, nullptr},
        {"10_14", "200", "40", nullptr}, {"10_23", "100", nullptr, nullptr}};
    for (const auto& item : items)
        addItem("WIZ_INTR", {{t("ITEM"), t(item.type)}, {t("DESCRIPTION"), t("Account")}, {t("GROSS"), money(item.gross)},
                             {t("TAX"), money(item.tax)}, {t("NET"), money(item.net)}});
    jet::setSchemaVersion(db(), 3);

    EXPECT_EQ(jet::upgradeDatabase(db()), 3);

    const struct
    {
        const char* table;
        const char* box;
        int copy;
        const char* figure;
    } expected[] = {
        {"_SE3", "3_75", 1, "12000"}, {"_SE3", "3_89", 1, "12000"}, {"_SE4", "3_92", 1, "308"},
        {"_LP2", "5_19", 0, "2300"},  {"_LP2", "5_43", 0, "2700"},  {"_FR2", "ABT13", 0, "800"},
        {"_FR2", "FT13", 0, "100"},   {"_FR2", "AC13", 0, "700"},   {"_TR3", "10_4", 0, "80"},
        {"_TR3", "10_5", 0, "-30"},   {"_TR3", "10_7", 0, "50"},    {"_TR3", "10_9", 0, "100"},
        {"_TR3", "10_11", 0, "100"},  {"_TR3", "10_12", 0, "160"},  {"_TR3", "10_14", 0, "200"},
        {"_TR3", "10_15", 0, ""},     {"_TR3", "10_17", 0, "300"},  {"_TR3", "10_21", 0, "50"},
        {"_TR3", "10_23", 0, "50"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(figureOf(stored(e.table, e.box, e.copy)), figureOf(vb::Variant(t(e.figure)))) << e.table << " " << e.box;
    expectPage3HoldsTheItemSums({"10_4", "10_7", "10_11", "10_14"});
    expectUntouchedSavesChangeNothing("the upgrade");
}

} // namespace
} // namespace writerstest
