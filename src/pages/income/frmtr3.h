// Main return page 3: question 10, income from UK savings and investments. Ten rows carry an
// amount after tax, the tax and the amount before tax; leaving one of them keeps the row in step.
#pragma once

#include "pages/main/pagebase.h"

#include <QHash>
#include <QSet>

namespace pages {

class frmTR3 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmTR3(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
    bool afterRead() override;
    // The interest and dividends wizard.
    void showWizard() override;

private:
    void suggestTax(int first);

    // The tax boxes (by index) that hold the page's own suggestion, not typed over since.
    QSet<int> m_suggested;
    // The suggestion the user refused for a tax box, by index.
    QHash<int, QString> m_refused;
};

} // namespace pages
