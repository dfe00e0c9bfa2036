// Services and the form-level behaviours that go through the kit's controls.
#include "forms/application.h"
#include "forms/buttons.h"
#include "forms/commondialog.h"
#include "forms/form.h"
#include "forms/help.h"
#include "forms/maskededit.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "ui/ui.h"
#include "vb/error.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A page-like form: Esc closes through the form's own key handling when KeyPreview is set.
class PreviewForm : public Form
{
public:
    PreviewForm()
    {
        box = new MaskedEdit(this);
        // The box and the form write to the same log, so its order shows which of them saw a key
        // first.
        box->keys.keyDown = [this](int& code, int) { log.append(QStringLiteral("box:%1").arg(code)); };
    }
    MaskedEdit* box;
    QStringList log;
    bool swallowEscape = false;

protected:
    // With KeyPreview set this runs before the box's keyDown. The code comes by reference, and
    // setting it to 0 keeps the key from the box.
    void formKeyDown(int& code, int) override
    {
        log.append(QStringLiteral("form:%1").arg(code));
        if (swallowEscape && code == key::Escape)
            code = 0;
    }
};

// A dialog that hands back what was typed when OK is pressed.
class NameDialog : public Form
{
public:
    NameDialog()
    {
        setWindowTitle(QStringLiteral("Tax Form Details"));
        mtxName = new MaskedEdit(this);
        cmdOK = new PictureButton(QStringLiteral("&OK  "), this);
        cmdOK->move(0, 40);
        // The text is copied into result before unload, so the caller can read the answer once
        // showModal has returned and the window is gone.
        cmdOK->onClick = [this] {
            result = mtxName->text();
            unload();
        };
    }
    MaskedEdit* mtxName;
    PictureButton* cmdOK;
    QString result;

protected:
    // Puts the cursor in the name box on opening, so that typing needs no click first.
    void formActivate() override { mtxName->setFocus(); }
};

} // namespace

TEST(KeyPreview, TheFormSeesKeysBeforeItsBoxesAndMaySwallowThem)
{
    PreviewForm form;
    form.showForm();
    testui::activate(&form);
    testui::focus(form.box);
    testui::press(Qt::Key_PageDown);
    EXPECT_EQ(form.log, (QStringList{"box:34"})) << "without KeyPreview the form sees nothing";

    form.log.clear();
    form.setKeyPreview(true);
    form.swallowEscape = true;
    testui::press(Qt::Key_PageDown);
    testui::press(Qt::Key_Escape);
    // Page Down (34) is not swallowed and reaches both; Escape (27) is set to 0 by the form, so no
    // "box:27" follows.
    EXPECT_EQ(form.log, (QStringList{"form:34", "box:34", "form:27"}));
}

TEST(ModalRunner, ADialogIsDrivenToItsOK)
{
    NameDialog dialog;
    testui::ModalScript modals;
    // The script has to be in place before showModal, which does not return until the dialog
    // closes; the steps here run while it is open.
    modals.expect(QStringLiteral("Tax Form Details"), [](QWidget* window) {
        auto* d = static_cast<NameDialog*>(window);
        EXPECT_EQ(testui::focused(), d->mtxName);
        testui::type(QStringLiteral("Jane Smith"));
        testui::click(d->cmdOK);
    });
    dialog.showModal();
    EXPECT_EQ(dialog.result, QStringLiteral("Jane Smith"));
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(modalDepth(), 0);
}

TEST(Services, HourglassAndDefaultPointer)
{
    setMousePointer(pointer::Hourglass);
    // Qt stacks override cursors and wants one restore for each one set. Setting the hourglass
    // twice checks that the second call adds no further layer, which a single Default would leave
    // behind.
    setMousePointer(pointer::Hourglass);
    EXPECT_EQ(mousePointer(), pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setMousePointer(pointer::Default);
    EXPECT_EQ(mousePointer(), pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one Default undoes the hourglass";
}

TEST(Services, ClipboardCommandsWorkOnTheFocusedBox)
{
    Form form;
    auto* from = new MaskedEdit(&form);
    auto* to = new MaskedEdit(&form);
    to->move(0, 40);
    form.showForm();
    testui::activate(&form);
    from->setText(QStringLiteral("1234"));
    // The clipboard commands are given no box and work on the one with the focus, so the focus is
    // moved before each of them.
    testui::focus(from);
    from->selectAll();
    EXPECT_TRUE(clipboardCut());
    EXPECT_EQ(from->text(), QString());
    testui::focus(to);
    EXPECT_TRUE(clipboardPaste());
    EXPECT_EQ(to->text(), QStringLiteral("1234"));
    from->setFocus();
    form.hide();
    testui::settle();
}

TEST(CommonDialog, HelpGoesToTheInstalledEngine)
{
    QList<HelpRequest> seen;
    const HelpHandler old = setHelpHandler([&](const HelpRequest& r) { seen.append(r); });
    CommonDialog dlgMain;
    dlgMain.helpFile = QStringLiteral("/opt/kelodge/Exe/Kelhints.hlp");
    dlgMain.helpKey = QStringLiteral("residence");
    dlgMain.helpCommand = helpcmd::Key;
    dlgMain.setAction(cdlaction::Help);
    // The old handler goes back before the ASSERT below, which may leave the test early; the
    // lambda refers to the local list and must not stay installed after it.
    setHelpHandler(old);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].file, QStringLiteral("/opt/kelodge/Exe/Kelhints.hlp"));
    EXPECT_EQ(seen[0].key, QStringLiteral("residence"));
    EXPECT_EQ(seen[0].command, 257);
}

TEST(CommonDialog, CancelledOpenRaisesCancelOnlyWithCancelError)
{
    testui::ModalScript modals;
    const auto cancel = [](QWidget* w) { testui::ModalScript::dismiss(w); };
    // Two entries, one for each showOpen below; each is used up by one dialog.
    modals.expect(QStringLiteral("Open Database"), cancel).expect(QStringLiteral("Open Database"), cancel);
    CommonDialog dlg;
    dlg.dialogTitle = QStringLiteral("Open Database");
    dlg.filter = QStringLiteral("Databases (*.mdb)|*.mdb");
    dlg.fileName = QStringLiteral("kept.mdb");
    // Without cancelError a cancel is reported by the return value alone and the file name stays
    // as it was; with it set, the same cancel raises CdlCancel.
    EXPECT_FALSE(dlg.showOpen());
    EXPECT_EQ(dlg.fileName, QStringLiteral("kept.mdb"));
    dlg.cancelError = true;
    try {
        dlg.showOpen();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), CdlCancel);
    }
}

TEST(CommonDialog, PrinterSetupGoesThroughTheModalRunner)
{
    testui::ModalScript modals;
    bool shown = false;
    modals.expect(QStringLiteral("Print"), [&](QWidget* w) {
        shown = true;
        testui::ModalScript::dismiss(w);
    });
    CommonDialog dlg;
    EXPECT_FALSE(dlg.showPrinter());
    EXPECT_TRUE(shown);
}

TEST(MessageBox, IsAtLeastAsWideAsItsTitleAndShowsItsTextAndButtons)
{
    const QString titles[] = {QStringLiteral("Exit Lodgeon"), QStringLiteral("Record Locking Control"),
                              QStringLiteral("A title very much longer than the short text of its box")};
    for (const QString& title : titles) {
        testui::ModalScript modals;
        int width = 0;
        int titleWidth = 0;
        QStringList buttons;
        // msgBox blocks until it is answered, so the box is measured from in here and the figures
        // are copied out for the checks after it.
        modals.expect(title, [&](QWidget* w) {
            QFont bold = w->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            width = w->width();
            for (auto* b : w->findChildren<QPushButton*>())
                buttons.append(b->text().remove(QLatin1Char('&')));
            // Any button will do: the click is there to close the box, and the answer is not
            // looked at.
            testui::click(w->findChildren<QPushButton*>().constFirst());
        });
        msgBox(QStringLiteral("Are you sure ?"), mb::YesNo + mb::Question, title);
        // Nothing pending means the steps above did run, so width and titleWidth are not merely
        // their starting zeros.
        EXPECT_EQ(modals.pending(), 0);
        EXPECT_GE(width, titleWidth + 100) << title.toStdString();
        // Sorted, so the check does not depend on the order in which the buttons are laid out or
        // found.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    }
}

// Enter answers with the default button: the first unless the style names the second or third.
TEST(MessageBox, EnterGivesTheDefaultButtonsAnswer)
{
    const struct
    {
        int style;
        int answer;
    } cases[] = {
        {mb::YesNo + mb::Question, answer::Yes},
        {mb::YesNo + mb::Question + mb::DefaultButton2, answer::No},
        {mb::YesNoCancel + mb::DefaultButton3, answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        testui::ModalScript modals;
        // Return goes to the box itself and not to a button, so the box has to pick its default.
        modals.expect(QStringLiteral("Delete Form"), [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(msgBox(QStringLiteral("Are you sure you want to do this ?"), c.style, QStringLiteral("Delete Form")),
                  c.answer);
        EXPECT_EQ(modals.pending(), 0);
    }
}

TEST(ProgramIcon, IsTheProgramsOwnSmallPictureAndEveryWindowShowsIt)
{
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
    // The window icon belongs to the whole application, so it is kept here and put back at the end
    // for the tests that follow.
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(icon);
    Form form;
    QDialog dialog;
    // A child window of the main window shows the icon in its own title bar.
    MdiForm main;
    main.load();
    testui::activate(&main);
    Form child;
    child.setMdiChild(true);
    child.showForm();
    // A shown MDI child sits inside a frame window that draws its title bar, so the icon is looked
    // for on the parent and not on the form.
    QWidget* childFrame = child.parentWidget();
    ASSERT_NE(childFrame, nullptr);
    for (const QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&dialog), childFrame})
        EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
    child.unload();
    main.unload();
    QApplication::setWindowIcon(before);
}

namespace {

// A click as the window system delivers it: a window that a modal window blocks never gets it.
void clickThroughTheWindowSystem(QWidget* button)
{
    QWindow* window = button->window()->windowHandle();
    // A failed ASSERT returns from this helper alone; the calling test carries on, and its click
    // counts then show the miss.
    ASSERT_NE(window, nullptr);
    // The event goes to the top-level window, so the button's centre is given in that window's
    // coordinates.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(button->window(), button->rect().center()));
}

} // namespace

TEST(ModelessWindow, StaysUsableOverModalWindowsAndStandsOverTheOwnerAfterThem)
{
    Form owner;
    testui::activate(&owner);
    QWidget usable;
    auto* usableButton = new QPushButton(QStringLiteral("Next topic"), &usable);
    int usableClicks = 0;
    QObject::connect(usableButton, &QPushButton::clicked, [&] { ++usableClicks; });
    QWidget plain; // shown the ordinary way: the modal window blocks it
    auto* plainButton = new QPushButton(QStringLiteral("Other"), &plain);
    int plainClicks = 0;
    QObject::connect(plainButton, &QPushButton::clicked, [&] { ++plainClicks; });
    // Starts at x 700 while the modal window ends at 400, so the two do not overlap and neither
    // has to move for the click.
    usable.setGeometry(700, 100, 200, 150);
    showModeless(&usable);
    plain.show();
    testui::settle();

    Form modal;
    modal.setWindowTitle(QStringLiteral("Modal"));
    modal.setGeometry(100, 100, 300, 200);
    QWindow* ownerDuringModal = nullptr;
    testui::ModalScript script;
    script.expect(QStringLiteral("Modal"), [&](QWidget* w) {
        clickThroughTheWindowSystem(usableButton);
        clickThroughTheWindowSystem(plainButton);
        // Read while the modal window is up, because the transient parent goes back to the owner
        // once it has closed.
        ownerDuringModal = usable.windowHandle()->transientParent();
        // Hiding the window is what lets runModal return.
        w->hide();
    });
    runModal(&modal);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(usableClicks, 1);
    EXPECT_EQ(plainClicks, 0);
    EXPECT_EQ(ownerDuringModal, modal.windowHandle());
    // After the modal window the usable window stands over the window active before it.
    EXPECT_TRUE(usable.isVisible());
    EXPECT_EQ(usable.windowHandle()->transientParent(), owner.windowHandle());
}

// A usable window that covers part of a modal window as it opens moves beside it, stays usable, and
// no longer covers the modal window's question.
TEST(ModelessWindow, MovesClearOfTheModalWindowsQuestion)
{
    Form owner;
    testui::activate(&owner);
    QWidget usable;
    // Covers x 150 to 350 and y 150 to 300, wholly within the modal window's 100 to 400 by 100 to
    // 300, so it is in the way from the start.
    usable.setGeometry(150, 150, 200, 150);
    showModeless(&usable);
    testui::settle();
    Form modal;
    modal.setWindowTitle(QStringLiteral("Modal"));
    modal.setGeometry(100, 100, 300, 200);
    QWindow* ownerDuringModal = nullptr;
    // Starts as true, so the test fails if the script never runs.
    bool covers = true;
    testui::ModalScript script;
    script.expect(QStringLiteral("Modal"), [&](QWidget* w) {
        // Pending events are worked off first, so that the move has taken place before the overlap
        // is tested.
        testui::settle();
        ownerDuringModal = usable.windowHandle()->transientParent();
        covers = coversModal(&usable);
        w->hide();
    });
    runModal(&modal);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(covers);
    EXPECT_EQ(ownerDuringModal, modal.windowHandle());
}
