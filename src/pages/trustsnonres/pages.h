// The trusts supplement's pages 1 and 2 and the non-residence supplement's pages 1 and 2. Each is
// a table of boxes: the trusts pages only store what is typed; the non-residence pages keep their
// Yes/No answers in groups of which exactly one box stays ticked once the user has touched one.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTS1 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTS1(QWidget* parent = nullptr);
};

class frmTS2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTS2(QWidget* parent = nullptr);
};

class frmNR1 : public PageBase
{
    Q_OBJECT

public:
    explicit frmNR1(QWidget* parent = nullptr);
};

class frmNR2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmNR2(QWidget* parent = nullptr);
};

} // namespace pages
