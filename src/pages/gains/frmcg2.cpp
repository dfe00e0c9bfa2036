/*
 * Shows one asset row of a page-2 copy at a time in a single set of boxes. The boxes are declared
 * with the columns of row 1, and columnOf turns each into the column of the row in m_row, so
 * reading and storing follow that number. The arrows call step, which stores the row in view,
 * changes m_row and reads the new row, and that order must hold. A box added to the row needs an
 * entry at the same place in both Cg2Boxes and AssetColumns.
 */
#include "pages/gains/frmcg2.h"

#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/pageservices.h"
#include "shell/helpids.h"
#include "shell/kelbase.h"
#include "vb/text.h"

#include <QByteArray>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

namespace pages {

namespace {

constexpr PartDef Cg2Parts[] = {
    {.caption = "Assets List",
     .tooltip = "Capital Gains Page 2, Assets List",
     .back = FirstBackTip,
     .next = Unchanged},
};

// The wizard's transfer cuts further information to the same 40 characters, so what it stores fits
// the box.
constexpr int TextLength = 40;

// The boxes of one asset row; their columns are those of asset row 1 here and of the row shown
// through columnOf.
constexpr BoxDef Cg2Boxes[] = {
    {.control = "txtDesc",
     .column = "DOA1",
     .kind = BoxKind::Text,
     .question = {.array = "lblCG2", .index = 0, .text = "Description of asset", .tag = "Assets"},
     .maxLength = TextLength},
    {.control = "chkUnquoted", .column = "DOA1_UNQUOTED", .kind = BoxKind::Tick, .caption = "Tick if unquoted shares", .keys = Keys::None},
    {.index = 0, .column = "DP1", .kind = BoxKind::Amount, .question = {.array = "lblCG2", .index = 1, .text = "Disposal proceeds"}},
    {.index = 1, .column = "NG1", .kind = BoxKind::Amount, .question = {.array = "lblCG2", .index = 2, .text = "Net gain (loss)"}},
    {.control = "chkEstimate", .column = "NG1_ESTIMATE", .kind = BoxKind::Tick, .caption = "Tick if estimate used", .keys = Keys::None},
    {.control = "chkHeld", .column = "HELD1", .kind = BoxKind::Tick, .caption = "Tick if assets held at 31/03/1982", .keys = Keys::None},
    {.control = "chkRelief", .column = "AH1_RELIEF", .kind = BoxKind::Tick, .caption = "Tick if relief claimed", .keys = Keys::None},
    {.control = "txtInfo",
     .column = "FI1",
     .kind = BoxKind::Text,
     .question = {.array = "lblCG2", .index = 4, .text = "Further information"},
     .maxLength = TextLength},
};

// A person can have several rows in _CG2, one for each copy, and each holds its asset rows side by
// side as numbered columns.
constexpr PageDef Cg2Page = {
    .name = "frmCG2",
    .caption = "Capital Gains - Page 2",
    .table = "_CG2",
    .rows = Rows::PerCopy,
    .report = "cg2.rpt",
    .parts = Cg2Parts,
    .boxes = Cg2Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .wizardWindow = "frmGains",
};

// The prefix and suffix of each column of an asset row, in the order of the boxes.
struct AssetColumn
{
    // Stands before the row number: "DOA", 3 and "_UNQUOTED" give DOA3_UNQUOTED.
    const char* prefix;
    // Stands after the row number; an empty string, not null, where the name ends with the number.
    const char* suffix;
};
// Entry c belongs to entry c of Cg2Boxes. Swapping two entries in one table alone would store a
// box's value in another box's column.
constexpr AssetColumn AssetColumns[] = {
    {"DOA", ""}, {"DOA", "_UNQUOTED"}, {"DP", ""}, {"NG", ""}, {"NG", "_ESTIMATE"}, {"HELD", ""}, {"AH", "_RELIEF"}, {"FI", ""},
};
constexpr std::size_t ColumnsPerRow = std::size(AssetColumns);
// Catches a box added to one table only; it compares the counts, not the order.
static_assert(ColumnsPerRow == std::size(Cg2Boxes));

using RowNames = std::array<std::array<QByteArray, ColumnsPerRow>, frmCG2::AssetRows>;

// Built at the first call and kept until the program ends, so the character pointers columnOf
// takes from it stay valid.
const RowNames& rowNames()
{
    static const RowNames names = [] {
        RowNames made;
        // Rows count from 0 here and from 1 in the column names, so names[2] holds the columns of
        // asset row 3.
        for (int row = 0; row < frmCG2::AssetRows; ++row)
            for (std::size_t c = 0; c < ColumnsPerRow; ++c)
                made[row][c] = QByteArray(AssetColumns[c].prefix) + QByteArray::number(row + 1) + AssetColumns[c].suffix;
        return made;
    }();
    return names;
}

} // namespace

frmCG2::frmCG2(QWidget* parent) : PageBase(Cg2Page, parent)
{
    // Runs after the base constructor because it looks up the main frame and the description box
    // by name; wireHelpLabel likewise looks up a label.
    buildRowBar();
    wireHelpLabel();
}

// The row number with its arrows and the note, above the boxes of the row.
void frmCG2::buildRowBar()
{
    // Without the frame or its vertical layout no bar is built, which is why other methods test
    // m_txtAsset and m_rowBar before using them.
    auto* frame = findChild<forms::Frame*>(ctl::fraMain.toString());
    auto* outer = frame ? qobject_cast<QVBoxLayout*>(frame->layout()) : nullptr;
    if (!outer)
        return;
    m_rowBar = new QWidget(frame);
    auto* bar = new QHBoxLayout(m_rowBar);
    bar->setContentsMargins(6, 6, 6, 0);
    m_txtAsset = new forms::MaskedEdit(m_rowBar);
    m_txtAsset->setObjectName(QStringLiteral("txtAsset"));
    m_txtAsset->setReadOnly(true);
    // Room for a leading space and three digits in the current font, plus 16 pixels.
    m_txtAsset->setFixedWidth(m_txtAsset->fontMetrics().horizontalAdvance(QStringLiteral(" 000")) + 16);
    m_cmdPrev = new forms::PictureButton(QStringLiteral("<"), m_rowBar);
    m_cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    m_cmdNext = new forms::PictureButton(QStringLiteral(">"), m_rowBar);
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    for (forms::PictureButton* arrow : {m_cmdPrev, m_cmdNext})
        arrow->setFixedWidth(arrow->fontMetrics().horizontalAdvance(QStringLiteral("<")) + 24);
    auto* note = new forms::Label(QStringLiteral("To add or remove assets please use the Capital Gains wizard.  "
                                                 "All entries in the Wizard will appear in this form."),
                                  m_rowBar);
    note->setObjectName(ctl::lblMain.toString());
    note->setWordWrap(true);
    bar->addWidget(m_txtAsset);
    bar->addWidget(m_cmdPrev);
    bar->addWidget(m_cmdNext);
    bar->addSpacing(12);
    bar->addWidget(note, 1);
    // Position 0 puts the bar above whatever the layout already holds.
    outer->insertWidget(0, m_rowBar);

    m_cmdPrev->onClick = [this] { step(-1); };
    m_cmdNext->onClick = [this] { step(1); };
    // The bar's widgets are created after the boxes and would come last in the tab order. The
    // calls link them one after another, from the number through the arrows to the description, so
    // their order counts.
    QWidget::setTabOrder(m_txtAsset, m_cmdPrev);
    QWidget::setTabOrder(m_cmdPrev, m_cmdNext);
    if (QWidget* first = control(Name("txtDesc")))
        QWidget::setTabOrder(m_cmdNext, first);
    showRowNumber();
}

// "Description of asset" opens the hints at its tag, with the quill as its pointer.
void frmCG2::wireHelpLabel()
{
    auto* label = dynamic_cast<forms::Label*>(control(Name("lblCG2"), 0));
    if (!label)
        return;
    // Runs at each mouse move, so the icon is loaded only until the pointer is Custom. If loading
    // fails the pointer stays as it is and the next move tries again.
    label->mouseMove = [label](int, int, int, int) {
        if (label->mousePointer() != forms::pointer::Custom && !label->tag.trimmed().isEmpty() &&
            label->setMouseIcon(exeFile(QStringLiteral("Kelquill.ico"))))
            label->setMousePointer(forms::pointer::Custom);
    };
    label->onClick = [label] {
        const QString key = label->tag.trimmed();
        if (!key.isEmpty())
            showHelpKey(QString(helpfile::Hints), key);
    };
}

Name frmCG2::columnOf(const BoxDef& box) const
{
    // With m_row at 3, the box declared as DOA1_UNQUOTED matches at c = 1 and becomes
    // DOA3_UNQUOTED.
    for (std::size_t c = 0; c < ColumnsPerRow; ++c)
        if (box.column == Cg2Boxes[c].column)
            return Name(rowNames()[m_row - 1][c].constData());
    // A column outside the asset row keeps its own name.
    return box.column;
}

// Adds the row number shown, so two rows with equal contents still give different inputs.
kelbase::ChecksumInputs frmCG2::checksumInputs() const
{
    kelbase::ChecksumInputs inputs = PageBase::checksumInputs();
    if (m_txtAsset)
        inputs.texts.append(m_txtAsset->text());
    return inputs;
}

QSize frmCG2::sizeHint() const
{
    const QSize boxes = PageBase::sizeHint();
    return m_rowBar ? boxes + QSize(0, m_rowBar->sizeHint().height()) : boxes;
}

void frmCG2::formLoad()
{
    // Set before the base class loads, so that anything it reads through columnOf comes from asset
    // row 1, whichever row was in view before.
    m_row = 1;
    showRowNumber();
    PageBase::formLoad();
}

// Reached with Back the page offers no wizard and selects no part, so it sets no tooltip.
void frmCG2::formActivate()
{
    if (kelbase::gbMoveBack != vb::True) {
        PageBase::formActivate();
        return;
    }
    // The base class's activation is skipped altogether on this path, so the checksum is taken
    // here.
    takeChecksum();
    forms::doEvents();
}

// The row shown is stored before another is read; a row that could not be stored stays in view
// with what the user typed. A page without its row has nothing to store and steps on.
void frmCG2::step(int by)
{
    // At the first or last row the arrow does nothing, and the row in view is not stored either.
    const int row = m_row + by;
    if (row < 1 || row > AssetRows)
        return;
    // Has to run while m_row is still the old number: after the change, the text of row 3 would go
    // into the columns of row 4.
    if (rowFound() && !WriteFormData())
        return;
    m_row = row;
    showRowNumber();
    // Comes after the change of m_row, since the columns to read depend on it.
    ReadFormData();
}

// The text is not bound to m_row, so this must be called after each change of the number.
void frmCG2::showRowNumber()
{
    if (m_txtAsset)
        m_txtAsset->setText(vb::str(vb::Variant(std::int16_t(m_row))));
}

} // namespace pages
