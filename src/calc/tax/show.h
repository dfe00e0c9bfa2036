// Showing a box of the sheet in an element of the window's mskCalc or mskTax array, and letting the
// window repaint after it unless the step shows several boxes together.
#pragma once

#include "calc/rules/record.h"
#include "calc/rules/sheet.h"

namespace calc::tax {

enum class Repaint { After, Later };

class Shower
{
public:
    Shower(const Sheet& sheet, RunRecord& record) : m_sheet(sheet), m_record(record) {}

    void calc(std::string_view box, int index, Repaint repaint = Repaint::After)
    {
        show("mskCalc", box, index, repaint);
    }
    void tax(std::string_view box, int index, Repaint repaint = Repaint::After)
    {
        show("mskTax", box, index, repaint);
    }
    void show(std::string_view control, std::string_view box, int index, Repaint repaint = Repaint::After)
    {
        if (isMoneyBox(box))
            m_record.show(control, index, m_sheet.money(box));
        else
            m_record.show(control, index, m_sheet[box]);
        if (repaint == Repaint::After)
            m_record.repaint();
    }
    RunRecord& record() { return m_record; }

private:
    const Sheet& m_sheet;
    RunRecord& m_record;
};

} // namespace calc::tax
