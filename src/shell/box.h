// A box as the value checks and converters see it: a text they read and may correct, and for date
// boxes the display format.
#pragma once

#include <QString>
#include <concepts>

namespace kelbase {

class Box
{
public:
    virtual ~Box() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // The display format of a date box ("dd/mm/yyyy" or "dd/mm/yy"); empty when it has none.
    virtual QString format() const { return QString(); }
};

// Any control with text() and setText() (a masked edit box, a text box, a line edit) as a Box;
// its format() too when it has one.
template <class Control> class BoxOf final : public Box
{
public:
    explicit BoxOf(Control& control) : m_control(control) {}
    QString text() const override { return m_control.text(); }
    void setText(const QString& text) override { m_control.setText(text); }
    QString format() const override
    {
        if constexpr (requires(const Control& c) {
                          {
                              c.format()
                              } -> std::convertible_to<QString>;
                      })
            return m_control.format();
        else
            return QString();
    }

private:
    Control& m_control;
};

// A control that is not itself a Box.
template <class T>
concept BoxControl = !std::derived_from<T, Box> && requires(T & c, const QString& s)
{
    {
        c.text()
        } -> std::convertible_to<QString>;
    c.setText(s);
};

// A box that holds only its text (grid cells, tests).
class TextBox final : public Box
{
public:
    explicit TextBox(QString text = QString(), QString format = QString())
        : m_text(std::move(text)), m_format(std::move(format))
    {
    }
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    QString format() const override { return m_format; }

private:
    QString m_text;
    QString m_format;
};

} // namespace kelbase
