// Tick box, option list and picture button.
#pragma once

#include "forms/control.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

class QButtonGroup;
class QVBoxLayout;

namespace forms {

// Tick box (chk): Value 0 clear, 1 ticked, 2 greyed. Setting Value from code to a different value
// runs Click, as a click by the user does. A click on a ticked box clears it, on any other ticks it.
class CheckBox : public Kit<QCheckBox>
{
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    int value() const;
    // A value other than 0, 1 or 2 raises error 380.
    void setValue(int value);

protected:
    void nextCheckState() override;
};

// Option list (opt): a captioned group of options, each with its value; Value is the value of the
// chosen option (0 when none is chosen). Choosing an option, by a click or from code, runs Click.
class OptionList : public QGroupBox, public Control
{
public:
    explicit OptionList(const QString& caption = QString(), QWidget* parent = nullptr);

    void addOption(const QString& caption, int value);
    int value() const;
    // A value that no option has raises error 380.
    void setValue(int value);
    QAbstractButton* option(int value) const;

private:
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
};

// A push button that Enter presses while it has the focus, as Space does.
class EnterPressedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Picture button (cmd): a picture beside its caption. Captions may carry trailing blanks for
// placement; Caption gives them back as set, the button shows the wording without them. Enter
// presses the button that has the focus (once the form's key preview has let the key through).
class PictureButton : public Kit<EnterPressedButton>
{
public:
    explicit PictureButton(const QString& caption = QString(), QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The picture from a file (.ico, .png, .bmp); a file that cannot be read leaves no picture and
    // gives false.
    bool setPictureFile(const QString& path);
    void setPicture(const QIcon& icon) { setIcon(icon); }

private:
    QString m_caption;
};

} // namespace forms
