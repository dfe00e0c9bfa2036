// Main return page 8: other information (22.1 to 22.5), additional information, the pages sent
// back and the declaration (23.1, 23.2). Next on its last part ends the return: the page is saved
// and closed and a closing message shows instead of another section.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR8 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTR8(QWidget* parent = nullptr);

protected:
    void leaveLastPart() override;
};

} // namespace pages
