// Label, frame and tab strip.
#pragma once

#include "forms/control.h"

#include <QGroupBox>
#include <QLabel>

class QTabBar;

namespace forms {

// Mouse events: button (1 left, 2 right, 4 middle), shift (shiftmask), position in twips.
using MouseEvent = std::function<void(int button, int shift, int x, int y)>;

// Label (lbl): Caption, Tag, Click, DblClick, MouseMove, and its own mouse pointer: MousePointer 0
// is the normal arrow, 11 the hourglass, 99 the custom pointer from MouseIcon. A caption's access
// key ("Your date of &birth") moves the focus to the control that follows the label in tab order.
class Label : public QLabel, public Control
{
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    int mousePointer() const { return m_pointer; }
    void setMousePointer(int pointer);
    // Loads the custom pointer from an icon file (.ico). A file that cannot be read leaves the
    // pointer as it was and gives false.
    bool setMouseIcon(const QString& path);
    bool hasMouseIcon() const { return !m_icon.isNull(); }

    std::function<void()> dblClick;
    MouseEvent mouseMove;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyPointer();
    int m_pointer = 0;
    QPixmap m_icon;
};

// Frame (fra): a captioned group; Click runs on a click inside it.
class Frame : public QGroupBox, public Control
{
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Tab strip (tab): tabs numbered from 1, each with a caption and a tooltip, over a panel. The
// strip holds no pages: the form puts its frames over the client area and shows the one of the
// selected tab. Click runs when the selected tab changes, by a click or from code.
class TabStrip : public QWidget, public Control
{
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab at the end and gives its number.
    int addTab(const QString& caption, const QString& toolTip = QString());
    int tabCount() const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    QString tabToolTip(int tab) const;
    void setTabToolTip(int tab, const QString& toolTip);

    // SelectedItem.Index; 0 while there are no tabs. Selecting a tab that does not exist raises
    // error 380.
    int selectedTab() const;
    void setSelectedTab(int tab);

    // ClientLeft, ClientTop, ClientWidth, ClientHeight: the panel under the tabs, in twips of the
    // strip's parent.
    QRect clientArea() const;

    QTabBar* tabBar() const { return m_bar; }

    // As tall as its tabs and as wide as they need, so a layout never squeezes the tabs away.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkTab(int tab) const;
    QTabBar* m_bar;
};

} // namespace forms
