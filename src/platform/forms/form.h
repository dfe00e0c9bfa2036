// A form of the old forms run time over a Qt widget: the events Load, Activate, QueryUnload,
// Unload, KeyDown/KeyPress (with KeyPreview) and Resize, positions and sizes in twips, modeless and
// modal showing, and MDI children inside an MdiForm.
//
// A form is loaded by load(), by show() or by showModal(), and unloaded by unload() or its close
// box; the C++ object outlives its unload (whoever created it owns it) and can be loaded again.
//
// Activate runs, for a top-level form, each time it becomes the active form of the program: when it
// is first shown, when another form of the program gave way to it, and when a modal form shown over
// it closes. Message boxes and the common dialogs are not forms: their closing does not run it. An
// MDI child's Activate runs only when it becomes the active child of the MDI form, not when a modal
// window opened from it closes.
#pragma once

#include "forms/twips.h"

#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QVBoxLayout;

namespace forms {

// The UnloadMode of QueryUnload.
enum class UnloadMode { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3, MdiForm = 4 };

// WindowState.
namespace windowstate {
inline constexpr int Normal = 0;
inline constexpr int Minimized = 1;
inline constexpr int Maximized = 2;
} // namespace windowstate

class MdiForm;

class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Load: runs formLoad() unless the form is loaded already.
    void load();
    bool isLoaded() const { return m_loaded; }
    bool isUnloading() const { return m_unloading; }

    // Show (modeless): loads the form and shows it; an MDI child shows inside the MDI form.
    void showForm();
    // Show vbModal: loads the form and shows it modal through the modal runner; returns once the form
    // is hidden or unloaded. A form that unloads itself while loading is not shown.
    void showModal();
    // Hide: hides the form, which ends its modal showing; it stays loaded.
    void hideForm();
    // Unload: QueryUnload then Unload; either may cancel, and then false is returned and the form
    // stays. Unloading a form that is not loaded does nothing and returns true.
    bool unload(UnloadMode mode = UnloadMode::Code);

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int id) { m_helpContextId = id; }

    // Outer position and size in twips, frame included (Left, Top, Width, Height); an MDI child's are
    // relative to the MDI form's client area.
    int left() const;
    int top() const;
    int formWidth() const;
    int formHeight() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setFormWidth(int twips);
    void setFormHeight(int twips);
    // Move in one step (Form.Move); a negative width or height leaves that dimension as it is.
    void moveTo(int leftTwips, int topTwips, int widthTwips = -1, int heightTwips = -1);
    // The inner area in twips (ScaleWidth, ScaleHeight).
    int scaleWidth() const { return toTwips(width()); }
    int scaleHeight() const { return toTwips(height()); }

    int windowStateValue() const;
    void setWindowStateValue(int state);

    // MDIChild: the form shows inside the program's MDI form.
    bool isMdiChild() const { return m_mdiChild; }
    void setMdiChild(bool on) { m_mdiChild = on; }

    // The form a widget belongs to (the widget itself when it is a form), or null.
    static Form* formOf(const QWidget* widget);
    // The active form of the program, as Activate last saw it.
    static Form* activeForm();

    // Raised by the kit's key routing (KeyPreview) and by the window itself.
    void raiseKeyDown(int& keyCode, int shift) { formKeyDown(keyCode, shift); }
    void raiseKeyPress(int& keyAscii) { formKeyPress(keyAscii); }
    void raiseKeyUp(int& keyCode, int shift) { formKeyUp(keyCode, shift); }

signals:
    // After the form has been unloaded.
    void unloaded();

protected:
    virtual void formLoad() {}
    virtual void formActivate() {}
    virtual void formDeactivate() {}
    virtual void formQueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
    virtual void formUnload(bool& /*cancel*/) {}
    virtual void formKeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void formKeyPress(int& /*keyAscii*/) {}
    virtual void formKeyUp(int& /*keyCode*/, int /*shift*/) {}
    virtual void formResize() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MdiForm;
    QWidget* outer() const;
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect& rect);
    void activateAsChild();
    void becameActive();
    bool endUnload(bool cancelled);
    void finishUnload();

    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    bool m_keyPreview = false;
    bool m_mdiChild = false;
    int m_helpContextId = 0;
    QString m_tag;
    QPointer<QMdiSubWindow> m_subWindow;
};

// The MDI parent form: a menu bar, a client area for the child forms, and room for the program's
// own panels around it. There is one per program; child forms show inside it.
class MdiForm : public Form
{
    Q_OBJECT

public:
    explicit MdiForm(QWidget* parent = nullptr);
    ~MdiForm() override;

    static MdiForm* instance();

    QMenuBar* menuBar() const { return m_menuBar; }
    // The column the window stacks its parts in: menu bar, then whatever the program adds (tool bar,
    // panels), the client area and the status bar. insertWidget puts a part above the client area.
    QVBoxLayout* frameLayout() const { return m_layout; }
    QMdiArea* clientArea() const { return m_area; }

    // The active child form (ActiveForm), or null.
    Form* activeChild() const;
    QList<Form*> children() const;

    // Unloading the MDI form unloads its children first (their QueryUnload sees UnloadMode::MdiForm);
    // a child that cancels stops it.
    bool unloadAll(UnloadMode mode = UnloadMode::Code);

private:
    friend class Form;
    void addChild(Form* child);
    void removeChild(Form* child);
    void onSubWindowActivated(QMdiSubWindow* window);

    QMenuBar* m_menuBar;
    QVBoxLayout* m_layout;
    QMdiArea* m_area;
    QPointer<Form> m_lastActiveChild;
    // The child being added: the area's activation of it while it shows is left to addChild.
    Form* m_adding = nullptr;
};

} // namespace forms
