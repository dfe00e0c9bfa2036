/*
 * Flattens a page's definition into one ordered list of boxes, all within the constructor. Table
 * boxes not marked afterRows come first, then the generated rows, then the afterRows boxes. Names
 * and head lines made on the way are stored in members, because the boxes refer to them for as
 * long as the list is used.
 */
#include "pages/main/pageboxes.h"

#include <algorithm>
#include <iterator>

namespace pages {

Name PageBoxes::keep(const QByteArray& name)
{
    // The stored array keeps the characters alive after the caller's temporary is gone.
    m_names.push_back(name);
    return Name(m_names.back().constData());
}

// The rows of each block become boxes of the page after the table's own, row by row, each part of
// the block headed by a line of the cells' heads.
PageBoxes::PageBoxes(const PageDef& def)
{
    std::copy_if(def.boxes.begin(), def.boxes.end(), std::back_inserter(m_boxes),
                 [](const BoxDef& box) { return !box.afterRows; });
    int heads = 0;
    for (const RowDef& block : def.blocks) {
        for (int row = 0; row < block.count; ++row) {
            // With firstPart 2 and perPart 5, rows 0 to 4 fall in part 2 and row 5 opens part 3
            // with heads again; perPart 0 keeps the whole block in firstPart.
            const int part = block.firstPart + (block.perPart > 0 ? row / block.perPart : 0);
            const bool headed = block.perPart > 0 ? row % block.perPart == 0 : row == 0;
            const bool anyHead = std::any_of(block.cells.begin(), block.cells.end(),
                                             [](const CellDef& cell) { return cell.head.text != nullptr; });
            if (headed && anyHead) {
                std::vector<LabelDef> line;
                for (const CellDef& cell : block.cells) {
                    // A head without an index of its own is lblHead(k), counted over the page.
                    LabelDef head = cell.head;
                    if (head.text && head.index < 0) {
                        head.array = ctl::lblHead;
                        head.index = heads++;
                    }
                    // A cell without head text still takes its place, since the layout finds a
                    // head's column from its position in the line.
                    line.push_back(head);
                }
                m_headLines.push_back(std::move(line));
                m_boxes.push_back({.part = part, .heads = m_headLines.back()});
            }
            const QByteArray number = QByteArray::number(block.firstNumber + row);
            bool first = true;
            for (const CellDef& cell : block.cells) {
                // Index and name count separately: firstIndex 0 and firstNumber 3 give row 1 index
                // 1 and the number 4 between prefix and suffix.
                m_boxes.push_back({.control = cell.control,
                                   .index = block.firstIndex + row,
                                   .column = keep(QByteArray(cell.prefix) + number + cell.suffix),
                                   .kind = cell.kind,
                                   .part = part,
                                   .question = first && row == 0 ? block.label : LabelDef{},
                                   .caption = cell.caption,
                                   .maxLength = cell.maxLength,
                                   .recalc = cell.recalc,
                                   .flow = first ? Flow::Below : Flow::Beside,
                                   .enabled = cell.enabled,
                                   .keys = cell.keys,
                                   .format = cell.format});
                first = false;
            }
        }
    }
    std::copy_if(def.boxes.begin(), def.boxes.end(), std::back_inserter(m_boxes),
                 [](const BoxDef& box) { return box.afterRows; });
}

} // namespace pages
