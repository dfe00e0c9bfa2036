// What the kit's controls share: the Index in their control array, Tag, the key and focus events,
// and Click. Kit<Base> puts a Qt widget under those events; ControlArray holds a control array
// indexed as the program indexes it, and binds each element's events to a handler that receives
// the element's index.
#pragma once

#include "forms/focus.h"
#include "forms/keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace forms {

class Control : public FocusClient
{
public:
    // Index within its control array; -1 for a control that is not in one.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    QString tag;
    KeyEvents keys;
    std::function<void()> onClick;

private:
    int m_index = -1;
};

// A Qt widget with the kit's key routing (KeyPreview, KeyDown, KeyPress that may swallow or
// replace the key) and GotFocus/LostFocus.
template <class Base> class Kit : public Base, public Control
{
public:
    using Base::Base;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        handleFocusIn(this, this, event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        handleFocusOut(this, this, event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        QPointer<QWidget> guard(this);
        const KeyRoute route = routeKey(this, event, keys);
        if (!guard)
            return;
        if (route.swallowed) {
            event->accept();
            return;
        }
        if (route.replacedAscii) {
            QKeyEvent replaced(event->type(), 0, event->modifiers(), QString(QChar(route.replacedAscii)));
            Base::keyPressEvent(&replaced);
        } else {
            Base::keyPressEvent(event);
        }
        // The form has had its chance through KeyPreview; the key goes no further.
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QPointer<QWidget> guard(this);
        routeKeyUp(this, event, keys);
        if (guard)
            Base::keyReleaseEvent(event);
        event->accept();
    }
};

// Raises run-time error 340 (control array element does not exist).
[[noreturn]] void raiseMissingElement(int index);

template <class T> class ControlArray
{
public:
    using Binder = std::function<void(T& control, int index)>;

    // Adds `control` as element `index` and applies every binder to it.
    T* add(int index, T* control)
    {
        control->setIndex(index);
        m_items.insert(index, control);
        for (const Binder& bind : m_binders)
            bind(*control, index);
        return control;
    }

    // Runs `bind` on every element, now and as elements are added; the usual use sets the element's
    // events to lambdas that pass `index` on to the form's handler.
    void bind(Binder bind)
    {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (it.value())
                bind(*it.value(), it.key());
        m_binders.append(std::move(bind));
    }

    // Element `index`; a missing element raises error 340, as the run time did.
    T* operator[](int index) const
    {
        T* control = at(index);
        if (!control)
            raiseMissingElement(index);
        return control;
    }
    T* at(int index) const { return m_items.value(index); }
    bool contains(int index) const { return at(index) != nullptr; }
    QList<int> indexes() const { return m_items.keys(); }
    int count() const { return int(m_items.size()); }
    int lbound() const { return m_items.isEmpty() ? 0 : m_items.firstKey(); }
    int ubound() const { return m_items.isEmpty() ? -1 : m_items.lastKey(); }

private:
    QMap<int, QPointer<T>> m_items;
    QList<Binder> m_binders;
};

} // namespace forms
