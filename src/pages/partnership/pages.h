// The partnership pages, one copy per partnership. Short and full page 1 are one page with the
// same boxes (the full one adds the name and tax reference at its head): the partnership's
// details, its profit or loss with the losses used, and the Class 4 contributions; page 1's trade
// names the copy's sections. Short page 2 holds taxed income and tax paid and shows page 1's
// total taxable profits; full page 2 the savings and untaxed income; full page 3 the rest of the
// income and the tax paid, with totals that take figures of pages 1 and 2; full page 4 additional
// information. Every page's Wizard opens the employment wizard; none offers it unasked.
#pragma once

#include "pages/main/pagebase.h"

#include <QString>
#include <cstdint>
#include <span>

namespace pages {

// Page 1, short or full: leaving 4.7, 4.8, 4.9, 4.16 or 4.18 works out 4.10, 4.11, 4.17 and 4.19.
class PartnershipPage1 : public PageBase
{
    Q_OBJECT

protected:
    PartnershipPage1(const PageDef& def, QWidget* parent);
};

class frmPS1 : public PartnershipPage1
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmPS1(QWidget* parent = nullptr);
};

class frmPF1 : public PartnershipPage1
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmPF1(QWidget* parent = nullptr);
};

// Short page 2: 4.68 shows page 1's 4.19 of the same copy; 4.72 = 4.69 + 4.70.
class frmPS2 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmPS2(QWidget* parent = nullptr);

protected:
    bool afterRead() override;
};

// Full page 2: 4.32 = 4.27 + 4.31.
class frmPF2 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmPF2(QWidget* parent = nullptr);
};

// Full page 3: 4.62, 4.65, 4.68 and 4.72, worked out when the page reads its row and as their boxes
// are left; 4.60 may be no more than 4.56.
class frmPF3 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmPF3(QWidget* parent = nullptr);
    // The box being typed in is checked, then the page's figures together (lossAboveProfit).
    bool settleEdit() override;
    bool WriteFormData() override;

protected:
    bool checkAmountFurther(const BoxDef& box) override;
    bool afterRead() override;

private:
    // Whether 4.60 claims more loss than 4.56's profit, as the boxes show them; and the message that
    // says so.
    bool lossAboveProfit() const;
    void tellLossAboveProfit();
    // 4.60 shown and given the focus.
    void focusLoss();
    // Within WriteFormData.
    bool m_writing = false;
    // Leaving 4.56 has just given the message; the focus is on its way to 4.60.
    bool m_toldAboveProfit = false;
};

// Full page 4: one text of additional information.
class frmPF4 : public PageBase
{
    Q_OBJECT

public:
    explicit frmPF4(QWidget* parent = nullptr);
};

} // namespace pages

// The rules of the pages that take figures of the partnership's earlier pages, over a row of boxes
// with those figures given, for the pages' windows and for their stored rows alike.
namespace partnership {

std::span<const pages::BoxDef> shortPage2Boxes();
// Short page 2: 4.68 shows page 1's 4.19 as stored; 4.72 = 4.69 + 4.70.
void applyShortPage2Rules(pages::BoxRow& row, const QString& page1Total);

// What full page 3 takes of pages 1 and 2: 4.19, 4.39 and 4.47 as money (ten-thousandths of a
// pound), 4.51 in whole pounds (a half to the even pound).
struct FullPage3Carried
{
    std::int64_t box4_19 = 0;
    std::int64_t box4_39 = 0;
    std::int64_t box4_47 = 0;
    std::int64_t box4_51 = 0;
};
// From the stored columns; Null or not a number counts as 0.
FullPage3Carried fullPage3Carried(const vb::Variant& box4_19, const vb::Variant& box4_39, const vb::Variant& box4_47,
                                  const vb::Variant& box4_51);

std::span<const pages::BoxDef> fullPage3Boxes();
// Full page 3: 4.62 = 4.39 + 4.47 + 4.51 + 4.56 - 4.60 - 4.61; 4.65 = 4.63 - 4.64;
// 4.68 = 4.19 + 4.62 + 4.66 - 4.67; 4.72 = 4.69 + 4.70 + 4.71.
void applyFullPage3Rules(pages::BoxRow& row, const FullPage3Carried& carried);

} // namespace partnership
