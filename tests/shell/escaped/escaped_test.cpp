// A run-time error that escapes a window's handler, inside the program's own application object:
// the error handler shows it with where it escaped, and the program goes on with the window as
// the user left it.
#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "shell/errorhandler.h"
#include "ui/endtrap.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "vb/error.h"

#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window whose handlers fail while `failing` is set: its button's click, its box's Enter and
// its QueryUnload.
class FailingForm : public forms::Form
{
public:
    FailingForm()
    {
        setObjectName(QStringLiteral("frmEntry"));
        auto* layout = new QVBoxLayout(this);
        box = new forms::MaskedEdit(this);
        box->setObjectName(QStringLiteral("mtxAmount(0)"));
        next = new forms::PictureButton(QStringLiteral("&Next"), this);
        next->setObjectName(QStringLiteral("cmdNext"));
        layout->addWidget(box);
        layout->addWidget(next);
        box->focusEvents.gotFocus = [this] { box->selectAll(); };
        next->onClick = [this] { fail(); };
        box->keys.keyPress = [this](int& keyAscii) {
            if (keyAscii == '\r')
                fail();
        };
    }
    bool failing = true;
    int closesAsked = 0;
    forms::MaskedEdit* box = nullptr;
    forms::PictureButton* next = nullptr;

protected:
    void formQueryUnload(bool& /*cancel*/, forms::UnloadMode /*mode*/) override
    {
        ++closesAsked;
        fail();
    }

private:
    void fail()
    {
        if (failing)
            vb::raise(vb::err::TypeMismatch);
    }
};

class EscapedErrorTest : public ::testing::Test
{
protected:
    void SetUp() override { kelbase::reportEscapedErrors(); }
};

TEST_F(EscapedErrorTest, IsShownWithItsPlaceAndTheWindowKeepsWhatWasTyped)
{
    const struct
    {
        const char* way;
        const char* location;
        std::function<void(FailingForm&)> act;
    } cases[] = {
        {"a click", "frmEntry:cmdNext", [](FailingForm& form) { testui::click(form.next); }},
        {"a key", "frmEntry:mtxAmount(0)", [](FailingForm&) { testui::press(Qt::Key_Return); }},
        {"the close box", "frmEntry", [](FailingForm& form) { form.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        FailingForm form;
        form.showForm();
        testui::activate(&form);
        testui::typeInto(form.box, QStringLiteral("1O00"));
        testui::EndTrap ended;
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Error in : %1 :  0").arg(QString::fromLatin1(c.location)),
                            QStringLiteral("13 - Type mismatch"), forms::answer::OK,
                            forms::mb::OKOnly + forms::mb::Critical);
            c.act(form);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), 1);
        }
        EXPECT_FALSE(ended.ended());
        EXPECT_TRUE(form.isLoaded());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.box->text(), u"1O00");
        // The program goes on: the box takes more typing, and the window closes once its handler
        // lets it, asking again.
        testui::focus(form.next);
        testui::typeInto(form.box, QStringLiteral("1000"));
        EXPECT_EQ(form.box->text(), u"1000");
        form.failing = false;
        const int asked = form.closesAsked;
        form.close();
        EXPECT_FALSE(form.isLoaded());
        EXPECT_EQ(form.closesAsked, asked + 1);
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// These tests throw a run-time error through Qt's event delivery on purpose. Debian's Qt Gui and
// Widgets carry no unwind tables, so the few locals of Qt's own frames the error passes (an event
// copy, weak pointers) are never destroyed; that is the unwinding, not a leak of the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Core.so\nleak:libQt6Gui.so\nleak:libQt6Widgets.so\n";
}
#endif
