// Capital gains page 2: the assets disposed of in the year, 22 asset rows to each copy of the page.
// The page shows one asset row at a time; "<" and ">" store the row shown, step to the previous or
// next row and read it, and the boxes stand for the columns of the row shown (columnOf). The row
// number box txtAsset takes no typing; it counts in the change checksum like every other box.
#pragma once

#include "pages/main/pagebase.h"

namespace forms {
class MaskedEdit;
class PictureButton;
} // namespace forms

namespace pages {

class frmCG2 : public PageBase
{
    Q_OBJECT

public:
    static constexpr int AssetRows = 22;

    explicit frmCG2(QWidget* parent = nullptr);

    Name columnOf(const BoxDef& box) const override;
    kelbase::ChecksumInputs checksumInputs() const override;
    QSize sizeHint() const override;

    // The asset row shown, 1 to 22.
    int assetRow() const { return m_row; }

protected:
    void formLoad() override;
    void formActivate() override;

private:
    void buildRowBar();
    void wireHelpLabel();
    void step(int by);
    void showRowNumber();

    int m_row = 1;
    QWidget* m_rowBar = nullptr;
    forms::MaskedEdit* m_txtAsset = nullptr;
    forms::PictureButton* m_cmdPrev = nullptr;
    forms::PictureButton* m_cmdNext = nullptr;
};

} // namespace pages
