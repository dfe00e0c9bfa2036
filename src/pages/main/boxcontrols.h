// The controls a page is built of, made from its box table with the forms kit: tick boxes
// (chkMain), masked edit boxes for amounts, numbers, dates and texts (mtxAmount, mtxNumber,
// mtxDate, mtxText), the plain multi-line text box (txtAddInf) and labels. Each is named
// "<array>(<index>)", or "<array>" for a single control, so pages and tests find it by name.
#pragma once

#include "forms/control.h"
#include "pages/main/boxes.h"
#include "shell/box.h"

#include <QWidget>

namespace pages {

QWidget* makeBox(const BoxDef& box, QWidget* parent);
// The kit's events of a control made here.
forms::Control& eventsOf(QWidget* control);

// The tick of a tick box (0, 1, 2) and the text of any other box, as the old controls gave them:
// an empty date box reads "__/__/____".
int tickOf(const QWidget* box);
void setTickOf(QWidget* box, int value);
QString textOf(const QWidget* box);
void setTextOf(QWidget* box, const QString& text);
// Whether the user typed into a box since its text was last set from code.
bool typedInto(const QWidget* box);
// GotFocus selection: the whole text, so typing replaces it.
void selectAllOf(QWidget* box);

// A box as the shared checks see it.
class CheckedBox final : public kelbase::Box
{
public:
    explicit CheckedBox(QWidget* box) : m_box(box) {}
    QString text() const override { return textOf(m_box); }
    void setText(const QString& text) override { setTextOf(m_box, text); }
    QString format() const override;

private:
    QWidget* m_box;
};

QString controlName(Name array, int index);

} // namespace pages
