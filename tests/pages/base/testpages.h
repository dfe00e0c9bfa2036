// Two small pages built on the page base, with tables of their own that the fixture makes:
//  - frmBaseTest ("SE" 1, table _ZZ1 per copy): five parts with a chain of sums over derived
//    boxes, the three ways of bounding dates, tick groups and tick reactions, a block of rows with
//    column heads, a box that names the copy's sections, and a partner row of _ZZ9 read after its
//    own row;
//  - frmBaseOne ("SE" 2, table _ZZ2 per copy): one part that sets only the Back tooltip, on a page
//    whose boxes never turn Enter into Tab, with the wizard window "frmBaseWizard" and a box that
//    may be bound to another column.
#pragma once

#include "pages/main/boxsums.h"
#include "pages/main/pagebase.h"

#include <span>

namespace basetest {

class frmBaseTest : public pages::PageBase
{
    Q_OBJECT

public:
    explicit frmBaseTest(QWidget* parent = nullptr);

    // The formulas of the page, also for running them on a row without a window.
    static std::span<const pages::Formula> formulas();
    static std::span<const pages::BoxDef> table();

    // How often each tick reaction ran, and whether the first ran while the row was read.
    static inline int reactionRuns = 0;
    static inline int readingReactionRuns = 0;
    static inline int guardedReactionRuns = 0;

protected:
    void rules(pages::BoxRow& row) const override;
    void tickClicked(const pages::BoxDef& box) override;
    bool afterRead() override;
};

class frmBaseOne : public pages::PageBase
{
    Q_OBJECT

public:
    explicit frmBaseOne(QWidget* parent = nullptr);

    pages::Name columnOf(const pages::BoxDef& box) const override;
    // mtxAmount(1) reads and writes X9 in place of X1.
    static inline bool boundToOther = false;
};

// The test pages' tables in the fixture's database.
void makeTables(const jet::Database& db);
void registerTestPages();

} // namespace basetest
