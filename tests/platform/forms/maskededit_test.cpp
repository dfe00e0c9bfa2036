// The masked edit box: prompt characters, Text as the checks read it, unfocused format, Enter as
// Tab, and a LostFocus check that sends the focus back without the checks calling each other.
#include "forms/control.h"
#include "forms/form.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "ui/ui.h"
#include "vb/error.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A dialog with three date boxes in a control array; each refuses a date of 31/02.
class DateForm : public Form
{
public:
    DateForm()
    {
        setWindowTitle(QStringLiteral("Dates"));
        resize(400, 200);
        for (int i = 0; i < 3; ++i) {
            auto* box = mtxDate.add(i, new MaskedEdit(this));
            box->setMask(QStringLiteral("##/##/####"));
            box->setGeometry(10, 10 + i * 30, 120, 24);
        }
        mtxDate.bind([this](MaskedEdit& box, int index) {
            box.keys.keyPress = [](int& keyAscii) {
                if (keyAscii == key::Return) {
                    keyAscii = 0;
                    sendTab();
                }
            };
            box.focusEvents.gotFocus = [this, index] { gotFocus.append(index); };
            box.focusEvents.lostFocus = [this, index] { mtxDate_LostFocus(index); };
        });
    }
    void mtxDate_LostFocus(int index)
    {
        checks.append(index);
        if (mtxDate[index]->text().startsWith(QLatin1String("31/02"))) {
            msgBox(QStringLiteral("Not a valid date."), mb::Exclamation, QStringLiteral("Check Date"));
            mtxDate[index]->setFocus();
        }
    }
    ControlArray<MaskedEdit> mtxDate;
    QList<int> checks;
    QList<int> gotFocus;
};

} // namespace

TEST(MaskedEdit, DateBoxShowsPromptsAndGivesThemBack)
{
    MaskedEdit box;
    box.setMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
    EXPECT_EQ(box.displayText(), QStringLiteral("__/__/____"));
    box.setText(QStringLiteral("06/04/1996"));
    EXPECT_EQ(box.text(), QStringLiteral("06/04/1996"));
    box.setText(QStringLiteral("12/0_/____"));
    EXPECT_EQ(box.text(), QStringLiteral("12/0_/____"));
    EXPECT_EQ(box.clipText(), QStringLiteral("120"));
    box.setText(QStringLiteral("__/__/____"));
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
}

TEST(MaskedEdit, TextThatDoesNotFitTheMaskRaises380AndChangesNothing)
{
    MaskedEdit box;
    box.setMask(QStringLiteral("##/##/####"));
    box.setText(QStringLiteral("01/01/1990"));
    for (const char* bad : {"1996-04-06", "6/4/1996", "ab/cd/efgh"}) {
        try {
            box.setText(QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " was taken";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 380) << bad;
        }
        EXPECT_EQ(box.text(), QStringLiteral("01/01/1990"));
    }
}

TEST(MaskedEdit, TypingFillsThePlacesInOrder)
{
    DateForm form;
    form.showForm();
    testui::activate(&form);
    testui::typeInto(form.mtxDate[0], QStringLiteral("0604"));
    EXPECT_EQ(form.mtxDate[0]->text(), QStringLiteral("06/04/____"));
}

namespace {

// A shown form with an amount box in the format "#,##0" and another box to move the focus to.
struct AmountForm
{
    Form form;
    MaskedEdit* amount = new MaskedEdit(&form);
    MaskedEdit* other = new MaskedEdit(&form);

    AmountForm()
    {
        other->move(0, 40);
        amount->setFormat(QStringLiteral("#,##0"));
    }
    void show()
    {
        form.showForm();
        testui::activate(&form);
    }
};

} // namespace

TEST(MaskedEdit, AmountShowsItsFormatOnlyWithoutTheFocus)
{
    AmountForm f;
    MaskedEdit* amount = f.amount;
    f.show();
    testui::typeInto(amount, QStringLiteral("1234567"));
    EXPECT_EQ(amount->displayText(), QStringLiteral("1234567"));
    testui::focus(f.other);
    EXPECT_EQ(amount->displayText(), QStringLiteral("1,234,567"));
    EXPECT_EQ(amount->text(), QStringLiteral("1234567")) << "Text stays what was typed";
    amount->setText(QStringLiteral("abc"));
    EXPECT_EQ(amount->displayText(), QStringLiteral("abc"));
    testui::focus(amount);
    EXPECT_EQ(amount->displayText(), QStringLiteral("abc"));
}

// A figure set from code into an amount box without the focus shows in its format at once; Change
// runs once for each new figure and reads the figure set.
TEST(MaskedEdit, AmountSetFromCodeShowsItsFormatAndRunsChangeOnce)
{
    AmountForm f;
    MaskedEdit* amount = f.amount;
    QStringList changes;
    amount->change = [&] { changes.append(amount->text()); };
    f.show();
    testui::focus(f.other);
    EXPECT_EQ(amount->displayText(), QString());
    amount->setText(QStringLiteral("1234567"));
    EXPECT_EQ(amount->displayText(), QStringLiteral("1,234,567"));
    EXPECT_EQ(amount->text(), QStringLiteral("1234567"));
    EXPECT_EQ(amount->cursorPosition(), 0);
    amount->setText(QStringLiteral("25"));
    amount->setText(QString());
    EXPECT_EQ(amount->displayText(), QString());
    EXPECT_EQ(changes, (QStringList{QStringLiteral("1234567"), QStringLiteral("25"), QString()}));
    testui::focus(amount);
    EXPECT_EQ(amount->displayText(), QString());
}

// A box narrower than its text shows the text from its start whenever it does not have the focus.
TEST(MaskedEdit, ALongTextShowsFromItsStartWithoutTheFocus)
{
    Form form;
    auto* name = new MaskedEdit(&form);
    name->resize(60, 24);
    auto* other = new MaskedEdit(&form);
    other->move(0, 40);
    form.showForm();
    testui::activate(&form);
    testui::focus(other);
    name->setText(QStringLiteral("Winchester Road Building Society"));
    EXPECT_EQ(name->cursorPosition(), 0);
    testui::focus(name);
    testui::press(Qt::Key_End);
    testui::type(QStringLiteral(" Ltd"));
    EXPECT_GT(name->cursorPosition(), 0);
    testui::focus(other);
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Winchester Road Building Society Ltd"));
}

TEST(MaskedEdit, EnterMovesOnAsTab)
{
    DateForm form;
    form.showForm();
    testui::activate(&form);
    testui::focus(form.mtxDate[0]);
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), form.mtxDate[1]);
    EXPECT_EQ(form.checks, (QList<int>{0}));
}

TEST(MaskedEdit, RefusedValueKeepsTheFocusAndShowsItsMessageOnce)
{
    DateForm form;
    form.showForm();
    testui::activate(&form);
    testui::typeInto(form.mtxDate[0], QStringLiteral("31021996"));
    form.checks.clear();
    form.gotFocus.clear();
    {
        testui::MessageScript script;
        script.expect(QStringLiteral("Check Date"), QStringLiteral("Not a valid date."));
        testui::press(Qt::Key_Tab);
    }
    EXPECT_EQ(testui::focused(), form.mtxDate[0]);
    EXPECT_EQ(form.checks, (QList<int>{0})) << "the box the focus went to ran no check";
    EXPECT_EQ(form.gotFocus, (QList<int>{0}));

    // Corrected, the value stands and the focus goes on.
    form.mtxDate[0]->setText(QStringLiteral("28/02/1996"));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), form.mtxDate[1]);
}

TEST(MaskedEdit, RefusalShownInARealMessageBoxStillDoesNotRecurse)
{
    DateForm form;
    form.showForm();
    testui::activate(&form);
    testui::typeInto(form.mtxDate[1], QStringLiteral("31021996"));
    form.mtxDate[2]->setText(QStringLiteral("31/02/1990")); // would refuse too, if it were checked
    form.checks.clear();
    testui::ModalScript modals;
    modals.expect(QStringLiteral("Check Date"), [](QWidget* box) { testui::ModalScript::dismiss(box); });
    testui::press(Qt::Key_Tab);
    testui::settle();
    EXPECT_EQ(testui::focused(), form.mtxDate[1]);
    EXPECT_EQ(form.checks, (QList<int>{1}));
}

TEST(ControlArray, MissingElementRaises340)
{
    ControlArray<MaskedEdit> boxes;
    try {
        boxes[4];
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 340);
    }
}

namespace {

// A window of the kind a page is: an amount box, a date box and a text box, each selecting its
// text when entered (as a page's boxes do) and moving on with Enter, and a button. It counts each
// box's LostFocus and notes the texts its QueryUnload reads.
class EntryForm : public Form
{
public:
    EntryForm()
    {
        setWindowTitle(QStringLiteral("Entry"));
        resize(400, 200);
        amount->setFormat(QStringLiteral("#,##0"));
        date->setMask(QStringLiteral("##/##/####"));
        int top = 10;
        for (MaskedEdit* box : {amount, date, text}) {
            box->setGeometry(10, top, 160, 24);
            top += 30;
            box->focusEvents.gotFocus = [box] { box->selectForEntry(); };
            box->focusEvents.lostFocus = [this, box] { ++left[box]; };
            box->keys.keyPress = [](int& keyAscii) {
                if (keyAscii == key::Return) {
                    keyAscii = 0;
                    sendTab();
                }
            };
        }
        button->setGeometry(200, 10, 80, 24);
    }
    MaskedEdit* amount = new MaskedEdit(this);
    MaskedEdit* date = new MaskedEdit(this);
    MaskedEdit* text = new MaskedEdit(this);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), this);
    QHash<QWidget*, int> left;
    QStringList readAtUnload;

protected:
    void formQueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) override
    {
        readAtUnload = {amount->text(), date->text()};
    }
};

// A point inside a box, `fraction` of its width from the left.
QPoint at(QWidget* box, double fraction)
{
    return {int(box->width() * fraction), box->height() / 2};
}

} // namespace

// Whatever way the user leaves a box, the text typed stands in it, shows in its format and its
// LostFocus runs once; closing the window reads what was typed.
TEST(MaskedEdit, TypingStandsOnEveryWayOut)
{
    struct WayOut
    {
        const char* name;
        std::function<void(EntryForm&)> leave;
        bool leavesBox; // false: the window closes with the box still in the edit
    };
    const WayOut ways[] = {
        {"Tab", [](EntryForm&) { testui::press(Qt::Key_Tab); }, true},
        {"Shift+Tab", [](EntryForm&) { testui::press(Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        {"Enter", [](EntryForm&) { testui::press(Qt::Key_Return); }, true},
        {"a click on another box", [](EntryForm& f) { testui::click(f.text); }, true},
        {"a click on a button", [](EntryForm& f) { testui::click(f.button); }, true},
        {"the close box", [](EntryForm& f) { f.close(); }, false},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        EntryForm form;
        form.showForm();
        testui::activate(&form);
        testui::typeInto(form.date, QStringLiteral("06041996"));
        testui::typeInto(form.amount, QStringLiteral("1234"));
        form.left.clear();
        way.leave(form);
        testui::settle();
        EXPECT_EQ(form.amount->text(), QStringLiteral("1234"));
        EXPECT_EQ(form.date->text(), QStringLiteral("06/04/1996"));
        if (way.leavesBox) {
            EXPECT_NE(testui::focused(), form.amount);
            EXPECT_EQ(form.amount->displayText(), QStringLiteral("1,234"));
            EXPECT_EQ(form.left.value(form.amount), 1);
        } else {
            EXPECT_EQ(form.readAtUnload, (QStringList{QStringLiteral("1234"), QStringLiteral("06/04/1996")}));
        }
    }
}

// A box with nothing of the user's in it (an empty masked box, a figure of nought) takes typing
// from its start however it is clicked: entering it or already in it, once or twice, anywhere.
// A box holding the user's figure puts the cursor where a click in it lands.
TEST(MaskedEdit, ClicksIntoABox)
{
    enum class Click { Entering, InTheBox, Twice };
    struct Case
    {
        const char* name;
        bool date; // the date box, else the amount box
        const char* holds;
        Click click;
        double where;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"empty date box, click entering it", true, "", Click::Entering, 0.5, "12031930", "12/03/1930"},
        {"empty date box already in it (a refused date emptied)", true, "", Click::InTheBox, 0.5, "12031930",
         "12/03/1930"},
        {"empty date box, at its end", true, "", Click::InTheBox, 0.95, "12031930", "12/03/1930"},
        {"empty date box, double click", true, "", Click::Twice, 0.5, "12031930", "12/03/1930"},
        {"nought, click entering it", false, "0", Click::Entering, 0.1, "4321", "4321"},
        {"nought already in it", false, "0", Click::InTheBox, 0.1, "4321", "4321"},
        {"nought already in it, right of the figure", false, "0", Click::InTheBox, 0.99, "4321", "4321"},
        {"nought, double click", false, "0", Click::Twice, 0.99, "4321", "4321"},
        {"a figure, click entering it selects it", false, "1234", Click::Entering, 0.1, "5", "5"},
        {"a figure already in it: the cursor goes where the click lands", false, "1234", Click::InTheBox,
         0.99, "5", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        MaskedEdit* box = c.date ? form.date : form.amount;
        box->setText(QString::fromLatin1(c.holds));
        form.showForm();
        testui::activate(&form);
        testui::focus(form.text);
        if (c.click != Click::Entering) {
            testui::focus(box);
            box->setCursorPosition(int(box->displayText().size()) / 2); // the user moved the cursor
        }
        if (c.click == Click::Twice)
            QTest::mouseDClick(box, Qt::LeftButton, {}, at(box, c.where));
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, at(box, c.where));
        testui::settle();
        ASSERT_EQ(testui::focused(), box);
        testui::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.result));
    }
}

// A one-line box keeps no control character the user pastes or types: newline, Esc, bell, tab.
TEST(MaskedEdit, ControlCharactersPastedAreDropped)
{
    EntryForm form;
    form.showForm();
    testui::activate(&form);
    testui::typeInto(form.text, QStringLiteral("AB"));
    form.text->setCursorPosition(1);
    const QChar esc(0x1b);
    const QChar bell(0x07);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2") + esc + u'3' + bell + u'\t' + u'4' + u'\r');
    testui::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.text->text(), QStringLiteral("A1234B"));
    EXPECT_EQ(form.text->cursorPosition(), 5) << "the cursor stays after what was pasted";
    testui::type(QStringLiteral("x"));
    EXPECT_EQ(form.text->text(), QStringLiteral("A1234xB"));
}
