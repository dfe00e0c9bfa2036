/*
 * Lets the user step through a person's copies of a supplement with a scroll bar, and shows the
 * copy number in a read-only box and in the window's title. The owner sets the texts, then calls
 * place(), which takes the number of copies from the current person and positions the bar. Later
 * moves by mouse, key or moveTo() arrive in changed(), which asks `leaving` first and calls
 * `shown` afterwards. The copy on show is held in m_shown and mirrored in the global
 * giCurrentCopy.
 */
#include "pages/wizard/copyscroller.h"

#include "forms/bars.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/twips.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "vb/text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace wizard {

CopyScroller::CopyScroller(QWidget* window, QWidget* parent)
    : QWidget(parent), m_window(window), m_label(new forms::Label(QStringLiteral("Copy"), this)),
      m_text(new forms::MaskedEdit(this)), m_bar(new forms::ScrollBar(Qt::Horizontal, this))
{
    m_label->setObjectName(QStringLiteral("lblCopy"));
    m_text->setObjectName(QStringLiteral("txtCopy"));
    m_bar->setObjectName(QStringLiteral("hsbCopy"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setFixedWidth(forms::toPixels(450));
    // The keys move through the copies too: Tab reaches the bar (see eventFilter for its keys).
    m_bar->setFocusPolicy(Qt::StrongFocus);
    m_bar->installEventFilter(this);
    m_bar->setMin(1);
    m_bar->setMax(1);
    m_bar->setMinimumWidth(forms::toPixels(600));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    row->addWidget(m_text);
    row->addWidget(m_bar, 1);
    m_bar->change = [this] { changed(); };
}

// Right, Down and PgDn go to the next copy, Left, Up and PgUp to the one before, as the bar's
// right and left arrows do; Home and End to the first and the last.
bool CopyScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_bar || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys may carry the keypad modifier, so that one is let through; with Shift, Ctrl or
    // Alt the key keeps its usual meaning.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Moving the bar rather than the copy sends the keys through changed(), with the same question
    // to `leaving` as a click. Returning true keeps the bar from handling the key again; by itself
    // a Qt slider takes Down as a step back.
    m_bar->triggerAction(action);
    return true;
}

void CopyScroller::setCaptionPrefix(const QString& prefix)
{
    m_prefix = prefix;
    showCopy();
}

void CopyScroller::setNoCopyMessage(const QString& text, const QString& title)
{
    m_noCopyText = text;
    m_noCopyTitle = title;
}

// Returns false when the person has no copy, with a message unless `quiet`, and leaves the bar as
// it was. A null or empty count is taken as none. A current copy out of range becomes 1, for
// example copy 5 of 3. `shown` is not called, so the caller loads the copy itself.
bool CopyScroller::place(bool quiet)
{
    const vb::Variant number = kelbase::CurrentPerson::instance().field(m_countColumn);
    const int copies = number.isNull() || number.isEmpty() ? 0 : int(number.toLong());
    if (copies < 1 && quiet)
        return false;
    if (copies < 1) {
        kelbase::giMsgStyle = forms::mb::Exclamation;
        kelbase::gsMsgTitle = m_noCopyTitle;
        kelbase::gsMsgText = m_noCopyText;
        kelbase::ShowMessage();
        return false;
    }
    // From the Wizards menu the current copy may be another supplement's.
    if (kelbase::giCurrentCopy < 1 || kelbase::giCurrentCopy > copies)
        kelbase::giCurrentCopy = 1;
    // Setting the range or the value can set off changed(); the flag stops it from asking
    // `leaving` about a move the user did not make.
    m_placing = true;
    m_bar->setMax(copies);
    m_bar->setValue(kelbase::giCurrentCopy);
    m_placing = false;
    m_shown = kelbase::giCurrentCopy;
    showCopy();
    return true;
}

int CopyScroller::copy() const
{
    return m_shown;
}

int CopyScroller::count() const
{
    return m_bar->max();
}

void CopyScroller::moveTo(int copy)
{
    m_bar->setValue(copy);
}

void CopyScroller::changed()
{
    if (m_placing || m_bar->value() == m_shown)
        return;
    // While `leaving` runs, m_shown and giCurrentCopy still name the old copy, so what it saves
    // belongs there. If it refuses, the bar goes back under the flag, so that it is not asked
    // again.
    if (leaving && !leaving()) {
        m_placing = true;
        m_bar->setValue(m_shown);
        m_placing = false;
        return;
    }
    // Both are set before `shown` is called, so that it finds the new copy.
    m_shown = m_bar->value();
    kelbase::giCurrentCopy = std::int16_t(m_shown);
    showCopy();
    if (shown)
        shown();
}

void CopyScroller::showCopy()
{
    const QString number = vb::str(vb::Variant(std::int16_t(m_shown)));
    m_text->setText(number);
    if (!m_prefix.isEmpty())
        m_window->setWindowTitle(m_prefix + number);
}

} // namespace wizard
