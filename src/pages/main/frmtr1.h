// Main return page 1: the front page as the return was issued (references, date of issue, tax
// office, the taxpayer's name and address, the personal representative). One part; its date of
// issue lies between 1 January 1900 and today.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR1 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTR1(QWidget* parent = nullptr);

protected:
    void formActivate() override;
};

} // namespace pages
