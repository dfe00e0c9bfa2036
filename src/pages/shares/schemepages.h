// Share schemes pages 1 and 2. Page 1 holds the person's ten lines of share scheme events (a
// company, an unquoted tick and a taxable amount each) and their totals, worked out again whenever
// an amount box is left. Page 2 holds the details of one taxable share event per copy; its save
// names the copy's page 2 section after the company in 2.32. Both offer the share options wizard,
// which writes an event into page 2's row and onto its line of page 1.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmSS1 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmSS1(QWidget* parent = nullptr);
};

class frmSS2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmSS2(QWidget* parent = nullptr);
};

} // namespace pages
