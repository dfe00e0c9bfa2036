#include "pages/main/boxcontrols.h"

#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "pages/main/boxsums.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <cmath>

namespace pages {

namespace {

// Amount and number boxes take whatever is typed: their checks refuse a figure too long, so that
// no digit is dropped without a word.
constexpr int DateLength = 10;

// The additional-information box: a plain text box of several lines with a scroll bar. Tab
// leaves it; Ctrl+Tab types a tab, though the main window takes that key to switch between its
// windows before a box sees it.
class MemoBox final : public forms::Kit<QPlainTextEdit>
{
public:
    explicit MemoBox(QWidget* parent) : forms::Kit<QPlainTextEdit>(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == this && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
                insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
        return forms::Kit<QPlainTextEdit>::eventFilter(watched, event);
    }
};

QWidget* makeEdit(const BoxDef& box, QWidget* parent)
{
    auto* edit = new forms::MaskedEdit(parent);
    switch (box.kind) {
    case BoxKind::Date:
        edit->setMask(QStringLiteral("##/##/####"));
        edit->setFormat(QStringLiteral("dd/mm/yyyy"));
        edit->setMaxLength(DateLength);
        break;
    case BoxKind::Amount:
        edit->setFormat(box.format ? text(box.format) : QStringLiteral("#,##0"));
        // A figure with pence shows the whole pounds the page's sums take from it (halves to the
        // even pound), not the format's own rounding, so that a total shown is the sum of the
        // figures shown.
        if (edit->format() == QLatin1String("#,##0"))
            edit->formatter = [edit](const QString& shown) {
                double value = 0;
                if (vb::parseNumber(shown, &value) && value != std::nearbyint(value))
                    if (const std::optional<std::int64_t> pounds = wholePounds(shown))
                        return vb::format(vb::Variant(double(*pounds)), edit->format());
                return vb::format(vb::Variant(shown), edit->format());
            };
        if (box.maxLength > 0)
            edit->setMaxLength(box.maxLength);
        edit->setAlignment(Qt::AlignRight);
        break;
    case BoxKind::Number:
        if (box.format)
            edit->setFormat(text(box.format));
        if (box.maxLength > 0)
            edit->setMaxLength(box.maxLength);
        edit->setAlignment(Qt::AlignRight);
        break;
    default:
        if (box.format)
            edit->setFormat(text(box.format));
        if (box.maxLength > 0)
            edit->setMaxLength(box.maxLength);
        break;
    }
    return edit;
}

} // namespace

QString controlName(Name array, int index)
{
    if (index < 0)
        return array.toString();
    return array.toString() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QWidget* makeBox(const BoxDef& box, QWidget* parent)
{
    QWidget* made = nullptr;
    switch (box.kind) {
    case BoxKind::Tick:
        made = new forms::CheckBox(text(box.caption), parent);
        break;
    case BoxKind::Memo: {
        auto* memo = new MemoBox(parent);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
        made = memo;
        break;
    }
    case BoxKind::Label:
        return nullptr;
    default:
        made = makeEdit(box, parent);
        break;
    }
    made->setObjectName(controlName(box.array(), box.index));
    dynamic_cast<forms::Control*>(made)->setIndex(box.index);
    return made;
}

forms::Control& eventsOf(QWidget* control)
{
    return *dynamic_cast<forms::Control*>(control);
}

int tickOf(const QWidget* box)
{
    const auto* tick = dynamic_cast<const forms::CheckBox*>(box);
    return tick ? tick->value() : 0;
}

void setTickOf(QWidget* box, int value)
{
    if (auto* tick = dynamic_cast<forms::CheckBox*>(box))
        tick->setValue(value);
}

QString textOf(const QWidget* box)
{
    if (const auto* edit = dynamic_cast<const forms::MaskedEdit*>(box))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText();
    return QString();
}

void setTextOf(QWidget* box, const QString& text)
{
    if (auto* edit = dynamic_cast<forms::MaskedEdit*>(box))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        memo->setPlainText(text);
}

bool typedInto(const QWidget* box)
{
    const auto* edit = dynamic_cast<const forms::MaskedEdit*>(box);
    return !edit || edit->typed();
}

void selectAllOf(QWidget* box)
{
    if (auto* edit = dynamic_cast<forms::MaskedEdit*>(box))
        edit->selectForEntry();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        memo->selectAll();
}

QString CheckedBox::format() const
{
    const auto* edit = dynamic_cast<const forms::MaskedEdit*>(m_box);
    return edit ? edit->format() : QString();
}

} // namespace pages
