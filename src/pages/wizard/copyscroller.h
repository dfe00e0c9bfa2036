// The copy scroller of the windows that work on one copy of a supplement at a time: the label
// "Copy", a box showing the copy (which the user cannot type into) and a scroll bar from 1 to the
// person's number of copies, a column of the current person's PERSONS row (EP_NUM, SE_NUM,
// PROPERTIES, SHARES). The window's caption is a prefix followed by the copy in its signed text
// form ("Employment Wizard - Copy 2").
//
// Placing the scroller when the window opens chooses the copy shown: giCurrentCopy when it lies in
// 1 to the count, else copy 1 (giCurrentCopy then says so too). Placing it is not a move. A move by
// the user runs `leaving` while giCurrentCopy still holds the copy left; when that refuses, the
// scroller goes back and nothing changes; otherwise giCurrentCopy becomes the new copy, the caption
// follows and `shown` runs.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace forms {
class Label;
class MaskedEdit;
class ScrollBar;
} // namespace forms

namespace wizard {

class CopyScroller : public QWidget
{
public:
    // `window` is the window whose caption follows the copy.
    CopyScroller(QWidget* window, QWidget* parent);

    void setCountColumn(const QString& column) { m_countColumn = column; }
    // The caption's prefix; setting it retitles the window.
    void setCaptionPrefix(const QString& prefix);
    // The message shown when the person has no copy of the supplement, and its title.
    void setNoCopyMessage(const QString& text, const QString& title);

    // Sets the range from the current person and the copy shown, without a move. False when the
    // person has no copy (count 0 or Null): unless `quiet`, the message has been shown and the
    // window should not open.
    bool place(bool quiet = false);

    int copy() const;
    int count() const;
    // Moves to a copy as the user would with the scroll bar.
    void moveTo(int copy);

    forms::ScrollBar* bar() const { return m_bar; }

    // A false answer keeps the copy left.
    std::function<bool()> leaving;
    std::function<void()> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void showCopy();

    QWidget* m_window;
    forms::Label* m_label;
    forms::MaskedEdit* m_text;
    forms::ScrollBar* m_bar;
    QString m_countColumn;
    QString m_prefix;
    QString m_noCopyText;
    QString m_noCopyTitle;
    int m_shown = 1;
    bool m_placing = false;
};

} // namespace wizard
