#include "wizard_fixture.h"

#include "forms/modal.h"
#include "jet/recordset.h"
#include "shell/kelbase.h"

namespace incometest {

void WizardTest::SetUp()
{
    IncomeTest::SetUp();
    kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
    kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
}

std::int32_t WizardTest::addWizardReturn(bool foreign)
{
    const std::int32_t person = addReturn();
    if (foreign)
        testdb::addPageRow(db(), QStringLiteral("_FR2"), person, 1);
    return person;
}

void WizardTest::addItem(std::int32_t person, const Item& item)
{
    db().Execute(QStringLiteral("insert into WIZ_INTR (PERSONNO, ITEM, DESCRIPTION, GROSS, TAX, NET, YEARS, "
                                "\"DATE\") values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {vb::Variant(person), item.code ? vb::Variant(item.code) : vb::Variant(vb::Null),
                  vb::Variant(item.description), item.gross, item.tax, item.net, item.years, item.date});
}

void WizardTest::withWizard(const std::function<void(income::frmInterest&)>& body)
{
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Interest and Dividends Wizard"), [&](QWidget* window) {
        auto* wizard = qobject_cast<income::frmInterest*>(window);
        ASSERT_NE(wizard, nullptr);
        testui::activate(wizard);
        body(*wizard);
    });
    income::showInterestWizard();
    EXPECT_EQ(modal.pending(), 0);
}

int WizardTest::itemRows(std::int32_t person, const QString& where, const jet::Params& params)
{
    jet::Params all{vb::Variant(person)};
    all.append(params);
    return testdb::countRows(db(), QStringLiteral("WIZ_INTR"),
                             QStringLiteral("PERSONNO = ?") +
                                 (where.isEmpty() ? QString() : QStringLiteral(" and ") + where),
                             all);
}

vb::Variant WizardTest::foreignColumn(std::int32_t person, const QString& name)
{
    jet::Recordset rs =
        db().OpenRecordset(QStringLiteral("select * from _FR2 where PERSONNO = ?"), {vb::Variant(person)});
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

void cancelWizard(income::frmInterest& wizard, int answer)
{
    testui::MessageScript messages;
    if (wizard.confirmCancel())
        messages.expect(
            QStringLiteral("Interest && Dividends Wizard"),
            QStringLiteral("The items will not be transferred to your Tax Return form. Do you want to "
                           "cancel ?"),
            answer);
    wizard.cmdClose_Click();
}

vb::Currency money(const char* text)
{
    return *vb::Currency::parse(QString::fromUtf8(text));
}

} // namespace incometest
