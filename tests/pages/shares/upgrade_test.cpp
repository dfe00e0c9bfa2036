// A share option exercise stored by an earlier version, in the grant columns of 2.36 and 2.37: once
// the database is brought up to date it reads back in the wizard's exercise boxes and is written
// where the wizard writes exercises.
#include "fixture.h"

#include "forms/maskededit.h"
#include "jet/upgrade.h"
#include "pages/shares/frmshares.h"
#include "shell/kelbase.h"
#include "ui/ui.h"

namespace sharestest {
namespace {

class UpgradedShareEvent : public SharesTest
{
};

TEST_F(UpgradedShareEvent, AnExerciseInTheGrantColumnsReadsBackInTheExerciseBoxes)
{
    const std::int32_t person =
        addShares({}, 1,
                  {{QStringLiteral("EVENT"), std::int16_t(2)}, {QStringLiteral("TYPE"), std::int16_t(3)},
                   {QStringLiteral("2_32"), sv("Acme Holdings plc")}, {QStringLiteral("2_40"), sv("2.5")},
                   {QStringLiteral("2_36a"), sv("1000")}, {QStringLiteral("2_37a"), sv("1.2")}});
    // The file as the version before the exercise columns were used left it.
    jet::setSchemaVersion(db(), 1);
    jet::upgradeDatabase(db());

    kelbase::giCurrentCopy = 1;
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Share Options Wizard - Copy 1"), [&](QWidget* window) {
        testui::activate(window);
        const auto box = [&](int index) {
            return testui::child<forms::MaskedEdit>(window, QStringLiteral("mtxAmount(%1)").arg(index))->text();
        };
        EXPECT_EQ(box(0), u"2.5");
        EXPECT_EQ(box(1), u"1000");
        EXPECT_EQ(box(3), u"1.2");
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdSave")));
    });
    pages::frmShares::showWizard();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(stored(2, person, "2_36b").toString(), u"1000");
    EXPECT_EQ(stored(2, person, "2_37b").toString(), u"1.2");
    EXPECT_TRUE(stored(2, person, "2_36a").isNull());
    EXPECT_TRUE(stored(2, person, "2_37a").isNull());
}

} // namespace
} // namespace sharestest
