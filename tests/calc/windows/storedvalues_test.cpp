// Values another program stored where the pages keep boxes of reliefs and the person's date of
// birth: numbers far beyond any amount, and texts that are no figure or date. Every calculator and
// the tax code checker tell in the user's words what cannot be worked with, once, under their own
// title, and save nothing; the pages open and print them without a word.
#include "calcdrive.h"

#include "coder/window/frmtaxcoder.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "pages/income/registration.h"
#include "pages/pagefixture.h"
#include "shell/menucommands.h"
#include "shell/sections.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

struct StoredValue
{
    const char* table;
    const char* column;
    vb::Variant value;
};

// A number beyond any amount, the same as a text, and a text that is no figure or date.
QList<StoredValue> storedValues()
{
    QList<StoredValue> values;
    for (const auto& [table, column] : {std::pair{"_TR5", "15_2"}, {"_TR5", "15_4"}, {"_TR5", "15_5"},
                                        {"_TR5", "15_7"}, {"_TR5", "15_8"}, {"_TR4", "12_9"}, {"PERSONS", "DOB"}})
        for (const vb::Variant& value : {vb::Variant(1e300), vb::Variant(str("-99999999999999999999")),
                                         vb::Variant(str("abc"))})
            values.append({table, column, value});
    return values;
}

bool isDateOfBirth(const StoredValue& v)
{
    return str(v.column) == u"DOB";
}

const char* const DateOfBirth = "The date of birth stored for this person is not a date that can be worked with. "
                                "Type it again in Personal Details/Forms on the Wizards menu.";

void store(const jet::Database& db, std::int32_t person, const StoredValue& v)
{
    if (isDateOfBirth(v))
        db.Execute(QStringLiteral("update PERSONS set DOB = ? where REFNO = ?"), {v.value, person});
    else
        db.Execute(QStringLiteral("update %1 set \"%2\" = ? where PERSONNO = ?").arg(str(v.table), str(v.column)),
                   {v.value, person});
}

std::string nameOf(const StoredValue& v)
{
    return std::string(v.table) + " " + v.column + " " + v.value.toString().toStdString();
}

class StoredValuesTest : public calcdrive::CalculatorTest
{
protected:
    void SetUp() override
    {
        calcdrive::CalculatorTest::SetUp();
        registerCoderWindow();
    }
    void TearDown() override
    {
        menucommands::setWindow(str("frmTaxCoder"), {});
        calcdrive::CalculatorTest::TearDown();
    }
};

// A text in an amount box counts as nothing, as the page's rules take it: the run goes on.
bool workedWith(const StoredValue& v)
{
    return !isDateOfBirth(v) && v.value.toString() == u"abc";
}

// The one message a window showed: its own title, the OK button with the exclamation mark, and a
// sentence saying what is too large or which date cannot be worked with.
void expectToldInWords(const QList<forms::MessageRequest>& shown, const StoredValue& v, const char* title)
{
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().title, str(title));
    EXPECT_EQ(shown.front().style, forms::mb::OKOnly | forms::mb::Exclamation);
    if (isDateOfBirth(v))
        EXPECT_EQ(shown.front().text, str(DateOfBirth));
    else
        EXPECT_TRUE(shown.front().text.endsWith(str(" too large to calculate."))) << shown.front().text.toStdString();
}

TEST_F(StoredValuesTest, EveryCalculatorAndTheCodeCheckerTellWhatTheyCannotWorkWith)
{
    for (const StoredValue& v : storedValues()) {
        SCOPED_TRACE(nameOf(v));
        const std::int32_t person = addReturn({.dob = vb::Date::fromYmd(1950, 1, 1)},
                                              {taxcase::boxRow("_TR4", 0, {{"11_1", "100"}}),
                                               taxcase::boxRow("_TR5", 0, {{"15_1", "0"}}),
                                               taxcase::boxRow("_EP1", 1, {{"1_8", "30000"}})});
        store(inst.db(), person, v);
        persons = inst.db().OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {person});
        const bool worked = workedWith(v);
        const QByteArray before = taxcase::databaseHash(inst.databasePath());
        for (const calcdrive::CalculatorItem& calculator : calcdrive::CalculatorItems) {
            SCOPED_TRACE(calculator.command);
            QList<forms::MessageRequest> shown;
            const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
                shown.append(r);
                return forms::answer::OK;
            });
            open(calculator.command, calculator.caption, [&](calcwindows::CalcWindow* window) {
                EXPECT_EQ(window->cmdSave->isVisible(), worked);
            });
            forms::setMessageHandler(previous);
            if (worked)
                EXPECT_TRUE(shown.isEmpty());
            else
                expectToldInWords(shown, v, "Tax Calculator");
        }
        // The checker reads the reliefs of page 5 that the allowances take, and the date of birth.
        const bool checked = worked || (!isDateOfBirth(v) && str(v.table) == u"_TR4") ||
                             str(v.column) == u"15_7" || str(v.column) == u"15_8";
        QList<forms::MessageRequest> shown;
        const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
            shown.append(r);
            return forms::answer::OK;
        });
        testui::ModalScript modal;
        modal.expect(str("Tax Code Checker"), [&](QWidget* window) {
            testui::settle();
            EXPECT_EQ(testui::child<QLineEdit>(window, str("txtCode"))->text().isEmpty(), !checked);
            testui::click(testui::child<QWidget>(window, str("cmdClose")));
        });
        EXPECT_TRUE(menucommands::showWindow(str("frmTaxCoder")));
        forms::setMessageHandler(previous);
        EXPECT_EQ(modal.pending(), 0);
        if (checked)
            EXPECT_TRUE(shown.isEmpty());
        else
            expectToldInWords(shown, v, "Tax Code Checker");
        EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before);
    }
}

class StoredValuesPageTest : public testpages::PageFixture
{
protected:
    void registerPages() override { pages::registerIncomePages(); }
};

// Pages 4 and 5 show what is stored as it is, print it, and close untouched without a question.
TEST_F(StoredValuesPageTest, PagesFourAndFiveOpenAndPrintThemWithoutAWord)
{
    for (const StoredValue& v : storedValues()) {
        if (isDateOfBirth(v))
            continue;
        SCOPED_TRACE(nameOf(v));
        const std::int32_t person =
            addReturn({{.form = "TR", .page = 4, .status = 3}, {.form = "TR", .page = 5, .status = 3}});
        store(db(), person, v);
        const vb::Variant stored = column(str(v.table), person, str(v.column));
        testui::MessageScript none;
        ASSERT_NE(openPage(str("TR"), str(v.table) == u"_TR4" ? 4 : 5), nullptr);
        (void)printedText();
        EXPECT_TRUE(kelbase::iSaveSection());
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(column(str(v.table), person, str(v.column)), stored);
        testpages::closeQuietly(openedPage());
    }
}

} // namespace
