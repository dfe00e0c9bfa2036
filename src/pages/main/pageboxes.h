// Every box and label line of a page, apart from any window: the box table's own lines, with the
// rows of the page's blocks expanded between them (a block's rows after the table's lines, the
// lines marked afterRows after them). The window lays these out; the rules over stored rows read
// and write the same boxes.
#pragma once

#include "pages/main/boxes.h"

#include <QByteArray>
#include <deque>
#include <span>
#include <vector>

namespace pages {

class PageBoxes
{
public:
    explicit PageBoxes(const PageDef& def);
    // The boxes refer into this object: it is neither copied nor moved.
    PageBoxes(const PageBoxes&) = delete;
    PageBoxes& operator=(const PageBoxes&) = delete;

    std::span<const BoxDef> boxes() const { return m_boxes; }

private:
    Name keep(const QByteArray& name);

    std::vector<BoxDef> m_boxes;
    std::deque<QByteArray> m_names;
    std::deque<std::vector<LabelDef>> m_headLines;
};

} // namespace pages
