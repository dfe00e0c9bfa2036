// The controls the windows use: what the program relies on of each.
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/lists.h"
#include "forms/listview.h"
#include "forms/panels.h"
#include "forms/richtext.h"
#include "forms/twips.h"
#include "ui/ui.h"
#include "errorof.h"
#include "vb/error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace forms;

using testsupport::errorOf;

// The handler stores the value it sees, so the list tells both how often Click ran and that the
// new value was already in place when it did.
TEST(CheckBox, ValueFromCodeRunsClickOnlyWhenItChanges)
{
    CheckBox married(QStringLiteral("&Married"));
    QList<int> clicks;
    married.onClick = [&] { clicks.append(married.value()); };
    married.setValue(1);
    // A second 1 changes nothing and must stay silent: the two calls leave a single 1 in the
    // expected list.
    married.setValue(1);
    married.setValue(0);
    married.setValue(2);
    EXPECT_EQ(clicks, (QList<int>{1, 0, 2}));
    // 3 is just past the accepted values used above, 0 to 2. A refused value raises the error and
    // leaves the earlier 2 standing.
    EXPECT_EQ(errorOf([&] { married.setValue(3); }), 380);
    EXPECT_EQ(married.value(), 2);
}

TEST(CheckBox, UserClickTogglesAndRunsClick)
{
    Form form;
    auto* tick = new CheckBox(QStringLiteral("Tick"), &form);
    tick->resize(120, 24);
    int clicks = 0;
    tick->onClick = [&] { ++clicks; };
    form.showForm();
    testui::activate(&form);
    // From 0 a click gives 1 and the next gives 0 again, so the user's clicks do not pass through
    // 2, which the code could set in the test before.
    testui::click(tick);
    EXPECT_EQ(tick->value(), 1);
    testui::click(tick);
    EXPECT_EQ(tick->value(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(OptionList, ValueIsTheChosenOptionsValue)
{
    OptionList select(QStringLiteral("&Select"));
    const QStringList captions{"Date", "Type", "Both", "All"};
    // Captions count from 0 and option values from 1, so v = 1 pairs with "Date" and v = 4 with
    // "All".
    for (int v = 1; v <= 4; ++v)
        select.addOption(captions[v - 1], v);
    QList<int> clicks;
    select.onClick = [&] { clicks.append(select.value()); };
    // 0 belongs to no option and means that none is chosen yet.
    EXPECT_EQ(select.value(), 0);
    select.setValue(4);
    // The 1 here means the option with the value 1, not the second one in a count from zero.
    // Pressing it must report through the same handler as setValue, hence 4 from code and then 1
    // from the click.
    select.option(1)->click();
    EXPECT_EQ(select.value(), 1);
    EXPECT_EQ(clicks, (QList<int>{4, 1}));
    EXPECT_EQ(errorOf([&] { select.setValue(9); }), 380);
}

TEST(ComboBox, EntriesCarryACodeBesideTheirText)
{
    ComboBox type;
    int changes = 0;
    // The handler is in place before the list is filled, so that a change raised by addItem would
    // be counted.
    type.change = [&] { ++changes; };
    type.addItem(QStringLiteral("Bank interest"), QStringLiteral("10_4"));
    type.addItem(QStringLiteral("Dividends"), QStringLiteral("10_15"));
    EXPECT_EQ(type.listIndex(), -1);
    EXPECT_EQ(type.code(), QString());
    EXPECT_EQ(changes, 0) << "filling the list is no change";
    type.setText(QStringLiteral("Dividends"));
    EXPECT_EQ(type.code(), QStringLiteral("10_15"));
    EXPECT_EQ(changes, 1);
    // Only the text of an entry can be set; "Rent" was never added, so it raises 380 instead of
    // becoming free text.
    EXPECT_EQ(errorOf([&] { type.setText(QStringLiteral("Rent")); }), 380);
    // Clearing has to drop the choice along with the entries, or the code would still read
    // "10_15".
    type.clear();
    EXPECT_EQ(type.code(), QString());
}

TEST(Label, CustomPointerFromAnIconAndMouseEvents)
{
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("Kelquill.ico"));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    // Qt writes the ICO format through an image plugin. Without it there is no icon to load and
    // the rest proves nothing, so the test stops here.
    ASSERT_TRUE(image.save(icon, "ICO"));

    Form form;
    auto* label = new Label(QStringLiteral("Question"), &form);
    label->tag = QStringLiteral(" keyword ");
    label->resize(120, 24);
    int moves = 0, clicks = 0;
    label->mouseMove = [&](int, int, int, int) { ++moves; };
    label->onClick = [&] { ++clicks; };
    form.showForm();
    testui::activate(&form);

    // A file that cannot be read is reported by the return value, not by a raised error.
    EXPECT_FALSE(label->setMouseIcon(dir.filePath(QStringLiteral("missing.ico"))));
    // The custom pointer is asked for before any icon is there. The cursor stays an arrow until
    // setMouseIcon succeeds, and then changes without a second call to setMousePointer.
    label->setMousePointer(99);
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor) << "no icon, normal pointer";
    EXPECT_TRUE(label->setMouseIcon(icon));
    EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor);

    // The move is built by hand and sent straight to the label, so the test does not depend on
    // where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), label->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    testui::click(label);
    // At least one, since the simulated click may bring moves of its own; the clicks can be
    // counted exactly.
    EXPECT_GE(moves, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(Label, AccessKeyMovesTheFocusToTheNextControl)
{
    Form form;
    auto* label = new Label(QStringLiteral("Your date of &birth"), &form);
    auto* box = new QLineEdit(&form);
    form.showForm();
    testui::activate(&form);
    // Nothing here sets the buddy: the label has to find it by itself, as the control made after
    // it, by the time the form is shown and active.
    EXPECT_EQ(label->buddy(), box);
}

// A doubled ampersand shows as one, as in a caption written with a single one.
TEST(Label, ADoubledAmpersandShowsAsOne)
{
    Form form;
    auto* doubled = new Label(QStringLiteral("Legal && professional costs"), &form);
    // A QLabel without a buddy draws an ampersand as it stands, which makes this one the picture
    // to compare with.
    auto* single = new QLabel(QStringLiteral("Legal & professional costs"), &form);
    new QLineEdit(&form);
    form.showForm();
    testui::activate(&form);
    // Both get the same size because images of different sizes are never equal. Their places do
    // not matter, as grab() draws each widget alone.
    doubled->resize(300, 30);
    single->resize(300, 30);
    EXPECT_EQ(doubled->grab().toImage(), single->grab().toImage());
}

TEST(TabStrip, TabsFromOneWithCaptionsTooltipsAndClick)
{
    TabStrip tabs;
    tabs.resize(400, 200);
    QList<int> clicks;
    tabs.onClick = [&] { clicks.append(tabs.selectedTab()); };
    tabs.addTab(QStringLiteral("Q 1 to 5"), QStringLiteral("Tax Return Page 2, Q 1 - 5"));
    tabs.addTab(QStringLiteral("Q 6 to 7"), QStringLiteral("Tax Return Page 2, Q 6 - 7"));
    tabs.addTab(QStringLiteral("Complete"));
    EXPECT_EQ(tabs.selectedTab(), 1);
    EXPECT_EQ(tabs.tabToolTip(2), QStringLiteral("Tax Return Page 2, Q 6 - 7"));
    // Adding the first tab also selects it, which may have run Click; clearing the list leaves
    // only what the calls below cause.
    clicks.clear();
    tabs.setSelectedTab(3);
    // Choosing the tab that is already chosen runs no Click, so 3 appears once.
    tabs.setSelectedTab(3);
    EXPECT_EQ(clicks, (QList<int>{3}));
    // Tabs count from 1, so with three of them 4 is the first number out of range.
    EXPECT_EQ(errorOf([&] { tabs.setSelectedTab(4); }), 380);
    // The client area starts below the row of tabs; a top of 0 would put the page's controls over
    // the captions.
    EXPECT_GT(tabs.clientArea().top(), 0);
}

TEST(Bars, ProgressValueOutsideItsRangeRaises380)
{
    ProgressBar bar;
    bar.setMax(6);
    // The maximum itself is allowed: 6 of 6 is accepted, 7 raises 380 and the bar stays at 6.
    bar.setValue(6);
    EXPECT_EQ(errorOf([&] { bar.setValue(7); }), 380);
    EXPECT_EQ(bar.value(), 6);

    ScrollBar copies;
    copies.setMin(1);
    copies.setMax(3);
    int changes = 0;
    // The handler is set after the range, so a value moved by the new minimum of 1 would not be
    // counted. Only the step to 2 is.
    copies.change = [&] { ++changes; };
    copies.setValue(2);
    EXPECT_EQ(changes, 1) << "Change runs for a value set from code";
    EXPECT_EQ(errorOf([&] { copies.setValue(4); }), 380);
    EXPECT_EQ(copies.value(), 2);

    StatusBar status;
    status.setText(QStringLiteral("Saving section..."));
    EXPECT_EQ(status.text(), QStringLiteral("Saving section..."));
}

TEST(PictureButton, CaptionKeepsItsPlacementBlanks)
{
    PictureButton next(QStringLiteral("&Next     "));
    // The caption comes back exactly as it was given, while the text the button draws loses the
    // trailing blanks. Code that compares captions must therefore use caption().
    EXPECT_EQ(next.caption(), QStringLiteral("&Next     "));
    EXPECT_EQ(next.text(), QStringLiteral("&Next"));
    // A missing picture is a false result, not an error.
    EXPECT_FALSE(next.setPictureFile(QStringLiteral("/nonexistent.ico")));
}

// Enter presses the button that has the focus, as Space does; with Shift or Ctrl it does not.
TEST(PictureButton, EnterPressesTheButtonWithTheFocus)
{
    // The window is a plain QWidget, so the click on Enter must come from the button itself and
    // not from any key handling of a Form.
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* next = new PictureButton(QStringLiteral("&Next"), &window);
    next->move(0, 40);
    int clicks = 0;
    next->onClick = [&clicks] { ++clicks; };
    window.show();
    // Focus and key events are only dependable once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct
    {
        Qt::Key key;
        // Qt marks the Enter of the number pad with KeypadModifier, so the button cannot simply
        // ask for no modifiers: it has to let this one through and still refuse Shift and Ctrl.
        Qt::KeyboardModifiers modifiers;
        // The total so far, not the clicks of one case. The three accepted keys bring it to 3 and
        // the two refused ones leave it there, so the order of the cases matters.
        int clicks;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 2},
        {Qt::Key_Space, Qt::NoModifier, 3},
        {Qt::Key_Return, Qt::ShiftModifier, 3},
        {Qt::Key_Return, Qt::ControlModifier, 3},
    };
    for (const auto& c : cases) {
        // Set again for each case, in case the key before it moved the focus.
        next->setFocus();
        QTest::keyClick(next, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.key << " " << int(c.modifiers);
    }
    // Enter in another box is that box's own.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST(ListView, ItemsViewsAndKeys)
{
    ListView persons;
    persons.addColumn(QStringLiteral("Name"), 3000);
    persons.addColumn(QStringLiteral("Form"), 750, Qt::AlignHCenter);
    persons.addColumn(QStringLiteral("Status"), 1000);
    EXPECT_EQ(persons.columnCount(), 3);
    // addItem returns the number of the new item, which the sub-item calls take. Items count from
    // 1, so itemKey(2) below is the second person.
    const int jane = persons.addItem(QStringLiteral("REF12"), QStringLiteral("Jane Smith"), 1);
    persons.addItem(QStringLiteral("REF13"), QStringLiteral("Jane Smith"), 1);
    // Sub-item 2 is the column "Status": the item's own text fills the first column, and sub-item
    // 1 belongs to "Form".
    persons.setSubItem(jane, 2, QStringLiteral("started"));
    EXPECT_EQ(persons.count(), 2);
    EXPECT_EQ(persons.itemKey(2), QStringLiteral("REF13"));
    EXPECT_EQ(persons.subItem(jane, 2), QStringLiteral("started"));
    // Two items may share a text, as the two Jane Smiths do, but not a key. The second REF12
    // raises 35602.
    EXPECT_EQ(errorOf([&] { persons.addItem(QStringLiteral("REF12"), QStringLiteral("Again")); }), 35602);
    for (int view = 0; view <= 3; ++view) {
        persons.setView(view);
        EXPECT_EQ(persons.view(), view);
    }
    // The refused 4 leaves the view at 3, the last one the loop set.
    EXPECT_EQ(errorOf([&] { persons.setView(4); }), 380);
    EXPECT_EQ(persons.view(), 3);
    persons.setSelectedItem(2);
    EXPECT_EQ(persons.selectedItem(), 2);
}

TEST(ListView, ItemsAddedTogetherAreAsItemsAddedOneByOne)
{
    ListView persons;
    persons.addColumn(QStringLiteral("Name"), 3000);
    persons.addColumn(QStringLiteral("Form"), 750, Qt::AlignHCenter);
    persons.addColumn(QStringLiteral("Status"), 1000);
    persons.addItem(QStringLiteral("REF1"), QStringLiteral("Ann"), 2);
    // The first entry of subItems is sub-item 1, so "1" goes under "Form" and "completed" under
    // "Status". REF3 brings none, and its sub-items read as empty.
    persons.addItems({{.key = QStringLiteral("REF2"), .text = QStringLiteral("Bob"), .picture = 3,
                       .subItems = {QStringLiteral("1"), QStringLiteral("completed")}},
                      {.key = QStringLiteral("REF3"), .text = QStringLiteral("Cy"), .picture = 1, .subItems = {}}});
    ASSERT_EQ(persons.count(), 3);
    EXPECT_EQ(persons.itemKey(2), QStringLiteral("REF2"));
    EXPECT_EQ(persons.itemText(2), QStringLiteral("Bob"));
    EXPECT_EQ(persons.itemPicture(2), 3);
    EXPECT_EQ(persons.subItem(2, 1), QStringLiteral("1"));
    EXPECT_EQ(persons.subItem(2, 2), QStringLiteral("completed"));
    EXPECT_EQ(persons.subItem(3, 2), QString());
    persons.setView(lvw::Report);
    // The model counts from 0 where the control counts from 1: row 1 is item 2 and column 1 is
    // "Form".
    const QModelIndex form = persons.currentView()->model()->index(1, 1);
    EXPECT_EQ(form.data().toString(), QStringLiteral("1"));
    // The mask removes any vertical part of the alignment, so only the centring asked for in
    // addColumn is compared.
    EXPECT_EQ(form.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));

    // A key met before, or twice in the batch, adds none of the batch.
    const struct
    {
        const char* first;
        // In both pairs the first key is free and the second is not. A batch added item by item
        // would leave REF4 behind before it met the duplicate, and the count would be 4 instead of
        // 3.
        const char* second;
    } duplicates[] = {{"REF4", "REF1"}, {"REF4", "REF4"}};
    for (const auto& d : duplicates) {
        SCOPED_TRACE(d.second);
        EXPECT_EQ(errorOf([&] {
                      persons.addItems({{.key = QString::fromLatin1(d.first), .text = QStringLiteral("New"),
                                         .picture = 1, .subItems = {}},
                                        {.key = QString::fromLatin1(d.second), .text = QStringLiteral("New"),
                                         .picture = 1, .subItems = {}}});
                  }),
                  35602);
        EXPECT_EQ(persons.count(), 3);
    }
    // REF4 was in both refused batches. That it is accepted now shows that not even its key was
    // kept.
    persons.addItem(QStringLiteral("REF4"), QStringLiteral("Di"));
    EXPECT_EQ(persons.count(), 4);
}

TEST(ListView, ItemsFromASourceAreReadWhenFirstWanted)
{
    Form form;
    auto* persons = new ListView(&form);
    persons->resize(300, 200);
    persons->setView(lvw::SmallIcon);
    QList<int> reads;
    // The source is asked by item number, from 1, and each call is noted. It captures the local
    // list by reference, so that list has to outlive the reading.
    persons->setItemSource(500, [&](int item) {
        reads.append(item);
        if (item == 450)
            throw vb::Error(3167, QStringLiteral("Record is deleted."));
        return ListView::Item{.key = QStringLiteral("REF%1").arg(item), .text = QStringLiteral("Person %1").arg(item),
                              .picture = 2, .subItems = {QStringLiteral("1")}};
    });
    form.showForm();
    // Events must run here, because it is the painting of the visible items that makes the list
    // read them.
    testui::settle();
    ASSERT_EQ(persons->count(), 500);
    EXPECT_TRUE(reads.contains(1));
    EXPECT_LT(reads.size(), 100); // those on screen
    reads.clear();
    EXPECT_EQ(persons->itemText(400), QStringLiteral("Person 400"));
    EXPECT_EQ(persons->itemKey(400), QStringLiteral("REF400"));
    EXPECT_EQ(persons->subItem(400, 1), QStringLiteral("1"));
    // Text, key and sub-item of item 400 cost one read together: the item is kept once it has been
    // fetched.
    EXPECT_EQ(reads, QList<int>{400});
    // The error the source raises for item 450 does not reach the caller. The item stays in the
    // list and reads as blank.
    EXPECT_EQ(persons->itemText(450), QString());
    EXPECT_EQ(persons->itemKey(450), QString());
    persons->clear();
    EXPECT_EQ(persons->count(), 0);
}

TEST(ListView, TheReportViewChosenLaterShowsTheColumnsAndTheSelection)
{
    ListView persons;
    persons.addColumn(QStringLiteral("Name"), 3000);
    persons.addColumn(QStringLiteral("Form"), 750, Qt::AlignHCenter);
    persons.addItem(QStringLiteral("REF1"), QStringLiteral("Ann"), 1);
    persons.addItem(QStringLiteral("REF2"), QStringLiteral("Bob"), 1);
    // Columns, items and selection are all set before the report view is chosen, so that view has
    // to take them over when it appears.
    persons.setSelectedItem(2);
    persons.setView(lvw::Report);
    auto* report = qobject_cast<QTreeView*>(persons.currentView());
    ASSERT_NE(report, nullptr);
    // Column widths are given in twips, 1440 to the inch. At 96 dots per inch 3000 twips are 200
    // pixels and 750 are 50.
    EXPECT_EQ(report->header()->sectionSize(0), toPixels(3000));
    EXPECT_EQ(report->header()->sectionSize(1), toPixels(750));
    EXPECT_EQ(report->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Form"));
    // Item 2 of the control is row 1 of the model.
    EXPECT_TRUE(report->selectionModel()->isSelected(report->model()->index(1, 0)));
    // Now the other way round: a selection made while the report is shown must survive the change
    // to another view.
    persons.setSelectedItem(1);
    persons.setView(lvw::List);
    EXPECT_EQ(persons.selectedItem(), 1);
}

TEST(ListView, LabelEditReportsTheNewTextAndCanBeCancelled)
{
    Form form;
    auto* persons = new ListView(&form);
    persons->resize(300, 200);
    persons->setView(lvw::Report);
    persons->addColumn(QStringLiteral("Name"), 3000);
    persons->addItem(QStringLiteral("REF1"), QStringLiteral("Old Name"), 1);
    persons->setLabelEdit(true);
    QStringList edits;
    // The handler holds this by reference and reads it at each edit, so setting it to true later
    // refuses only the second rename.
    bool refuse = false;
    // The handler is given the typed text before the item takes it; setting cancel keeps the old
    // text.
    persons->afterLabelEdit = [&](bool& cancel, const QString& text) {
        edits.append(text);
        cancel = refuse;
    };
    form.showForm();
    testui::activate(&form);
    persons->setSelectedItem(1);

    // Goes the user's way: start the edit, let the events open the editor, fill it and press
    // Return. An ASSERT inside a lambda leaves only the lambda, so after a failure here the checks
    // below still run.
    const auto rename = [&](const QString& text) {
        persons->startLabelEdit();
        testui::settle();
        auto* editor = persons->currentView()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the closing editor finish before the next rename looks for one.
        testui::settle();
    };
    rename(QStringLiteral("New Name"));
    EXPECT_EQ(persons->itemText(1), QStringLiteral("New Name"));
    refuse = true;
    rename(QStringLiteral("Refused"));
    EXPECT_EQ(persons->itemText(1), QStringLiteral("New Name"));
    // Both texts were reported, so a cancelled edit still runs the handler.
    EXPECT_EQ(edits, (QStringList{"New Name", "Refused"}));
}

TEST(RichTextBox, GuideTextWithBoldAndAParagraphBreak)
{
    // In RTF \fs counts half points, so \fs20 is 10 points and \fs28 is 14. One blank after a
    // control word only ends it, which is why "\b0  pages" has two: the second is text. \'a3 is
    // the pound sign, and each \par becomes a line break, the last one too.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                           "\\pard\\fs20 The \\b supplementary\\b0  pages\\par"
                           "\\fs28\\i Employment\\i0 : \\'a3 15,000 \\endash\\~see notes\\par}";
    RichTextBox guide;
    guide.setRtf(rtf);
    const QTextDocument* doc = guide.document();
    EXPECT_EQ(guide.text(),
              QString::fromUtf8("The supplementary pages\nEmployment: £ 15,000 \u2013 see notes\n"));
    // The checks on the second paragraph look up block 1, so it must exist before they run.
    ASSERT_GE(doc->blockCount(), 2);

    // "supplementary" is bold at 10 points; "The" is not; the second paragraph is 14 points.
    QTextCursor cursor(doc->findBlockByNumber(0));
    // A cursor reports the format of the character before it. "The " takes four places, so 6
    // stands after "su", inside the bold word, while 2 below stands after "Th".
    cursor.setPosition(doc->findBlockByNumber(0).position() + 6);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 10.0);
    cursor.setPosition(doc->findBlockByNumber(0).position() + 2);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(doc->findBlockByNumber(1).position() + 3);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 14.0);
}

TEST(RichTextBox, MissingFileRaises75AndKeepsTheText)
{
    QTemporaryDir dir;
    RichTextBox guide;
    // The earlier text is there to tell a load that fails first from one that empties the box and
    // then fails.
    guide.setText(QStringLiteral("previous topic"));
    EXPECT_EQ(errorOf([&] { guide.loadFile(dir.filePath(QStringLiteral("q1.rtf"))); }), 75);
    EXPECT_EQ(guide.text(), QStringLiteral("previous topic"));

    QFile file(dir.filePath(QStringLiteral("tr.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Main return\\par}");
    // Closing writes out what QFile still buffers; without it loadFile could find an empty file.
    file.close();
    guide.loadFile(file.fileName());
    EXPECT_EQ(guide.text(), QStringLiteral("Main return\n"));
}
