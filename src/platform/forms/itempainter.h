// The painting of one item of an icon, small-icon or list view, as the style paints it, but with
// the item's text laid out once rather than several times over.
#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace forms {

// Paints the item `option` describes (as QStyledItemDelegate::initStyleOption fills it in) as the
// style's own item painting would: background or selection, picture, text wrapped and elided to
// its cell, and the focus frame. Returns false, having painted nothing, for an item or a style it
// does not paint the same as the style does (a check box, right to left, a label being edited, an
// empty text, a style other than Fusion); the caller then has the style paint it.
bool paintViewItem(QPainter* painter, const QStyleOptionViewItem& option);

} // namespace forms
