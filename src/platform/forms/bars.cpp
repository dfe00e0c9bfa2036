/*
 * The range checks raise before the widget is touched; Qt alone would ignore an outlying progress
 * value and clamp a scroll value.
 */
#include "forms/bars.h"

#include "vb/error.h"

namespace forms {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    // A new Qt bar stands at -1, below its minimum.
    QProgressBar::setValue(0);
    setTextVisible(false);
}

void ProgressBar::setValue(int value)
{
    if (value < minimum() || value > maximum())
        vb::raise(vb::err::InvalidPropertyValue);
    QProgressBar::setValue(value);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_text(new QLabel(this))
{
    setSizeGripEnabled(false);
    addWidget(m_text, 1);
}

QString StatusBar::text() const
{
    return m_text->text();
}

void StatusBar::setText(const QString& text)
{
    m_text->setText(text);
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : Kit<QScrollBar>(orientation, parent)
{
    // Qt signals only a real change, so setting the present value runs nothing, and setValue need
    // not call the handler itself.
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (change)
            change();
    });
}

void ScrollBar::setValue(int value)
{
    if (value < minimum() || value > maximum())
        vb::raise(vb::err::InvalidPropertyValue);
    QScrollBar::setValue(value);
}

} // namespace forms
