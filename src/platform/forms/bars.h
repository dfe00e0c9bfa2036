// Progress bar, status bar and scroll bar.
#pragma once

#include "forms/control.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>

namespace forms {

// Progress bar (prg): Min, Max and Value. A Value outside Min to Max raises error 380 and leaves
// the bar as it was, as the common control did.
class ProgressBar : public QProgressBar
{
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int value) { setMinimum(value); }
    void setMax(int value) { setMaximum(value); }
    void setValue(int value);
};

// Status bar (stb) in its simple style: one text across the bar.
class StatusBar : public QStatusBar
{
public:
    explicit StatusBar(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);

private:
    QLabel* m_text;
};

// Scroll bar (hsb): Min, Max, Value, SmallChange, LargeChange; Change runs whenever Value changes,
// by the user or from code.
class ScrollBar : public Kit<QScrollBar>
{
public:
    explicit ScrollBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int value) { setMinimum(value); }
    void setMax(int value) { setMaximum(value); }
    // A value outside Min to Max raises error 380.
    void setValue(int value);
    int smallChange() const { return singleStep(); }
    void setSmallChange(int value) { setSingleStep(value); }
    int largeChange() const { return pageStep(); }
    void setLargeChange(int value) { setPageStep(value); }

    std::function<void()> change;
};

} // namespace forms
