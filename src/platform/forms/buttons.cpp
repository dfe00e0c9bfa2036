/*
 * Gives check boxes, option groups and buttons one onClick handler for user and code alike. Qt's
 * click signals cover the user's clicks but stay silent when code changes a state, so each
 * setValue calls onClick itself, after the new state is in place and only if it differs.
 */
#include "forms/buttons.h"

#include "vb/error.h"

#include <QButtonGroup>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : Kit<QCheckBox>(parent)
{
    setText(caption);
    setTristate(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2)
        vb::raise(vb::err::InvalidPropertyValue);
    // Also ends the recursion when onClick sets the same value again.
    if (value == this->value())
        return;
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (onClick)
        onClick();
}

// Replaces Qt's three-step cycle: a click takes 0 to 1, 1 to 0 and 2 to 1, so a click never
// produces the greyed state.
void CheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

OptionList::OptionList(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(2);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void OptionList::addOption(const QString& caption, int value)
{
    auto* button = new QRadioButton(caption, this);
    // The value serves as the button's id and must not be -1, for which Qt assigns an id of its
    // own.
    m_group->addButton(button, value);
    m_layout->addWidget(button);
}

int OptionList::value() const
{
    // Qt gives -1 when nothing is chosen; callers see 0, the same as for an option added with
    // value 0.
    const int id = m_group->checkedId();
    return id == -1 ? 0 : id;
}

QAbstractButton* OptionList::option(int value) const
{
    return m_group->button(value);
}

void OptionList::setValue(int value)
{
    QAbstractButton* button = m_group->button(value);
    if (!button)
        vb::raise(vb::err::InvalidPropertyValue);
    if (button->isChecked())
        return;
    button->setChecked(true);
    if (onClick)
        onClick();
}

PictureButton::PictureButton(const QString& caption, QWidget* parent) : Kit<EnterPressedButton>(parent)
{
    setCaption(caption);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void EnterPressedButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, so that one is masked out. Repeats from a held key
    // go to the base class instead of clicking again here.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PictureButton::setCaption(const QString& caption)
{
    m_caption = caption;
    // Only trailing spaces are dropped from the shown text: "Next  " has end go from 6 to 4. The
    // full caption stays in m_caption.
    qsizetype end = caption.size();
    while (end > 0 && caption.at(end - 1) == QLatin1Char(' '))
        --end;
    setText(caption.left(end));
}

bool PictureButton::setPictureFile(const QString& path)
{
    const QPixmap picture(path);
    // A picture that fails to load also clears the icon shown before.
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    return !picture.isNull();
}

} // namespace forms
