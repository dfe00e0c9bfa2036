/*
 * Runs the help file parser on short texts written in the tests and on the files shipped in the
 * source tree. A text goes through parse or load, which give either a whole file or nothing and an
 * error text. Topics, index entries and the contents topic refer to each other by position, so the
 * tests go from a keyword to an index entry, from there to a topic, and from a topic number to its
 * HTML. The two search tests depend on the sort order of the index, because a keyword that is not
 * found leads to a neighbour in that order.
 */
#include "help/helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace help;

namespace {

// The source folder is joined on at compile time, so the tests read the files of the source tree
// wherever they are run from.
QString shippedFile(const char* name)
{
    return QStringLiteral(KELODGE_SOURCE_DIR "/data/help/") + QLatin1String(name);
}

// A text that does not parse is recorded as a failure with its error, and the caller goes on with
// an empty file. An ASSERT cannot be used here, since it returns without a value and this function
// must return one.
HelpFile parsed(const char* text)
{
    QString error;
    std::optional<HelpFile> file =
        HelpFile::parse(QString::fromUtf8(text), QStringLiteral("test.hlp"), &error);
    EXPECT_TRUE(file.has_value()) << error.toStdString();
    return file.value_or(HelpFile{});
}

// The keyword amount stands under two topics in different case, and the topic net has an id so
// that a link can name it by number, as [[20|the net topic]] does.
const char* const Glossary = R"(title: Glossary
contents: start

== start
title: Start
keywords: Contents

See [[gross]] and [[20|the net topic]].

== gross
title: Gross
keywords: gross; Amount

== net
id: 20
title: Net
keywords: net; amount
)";

} // namespace

TEST(HelpFile, TheShippedFilesAreValid)
{
    for (const char* name : {"Kelodge.hlp", "Kelhints.hlp", "Kelboxes.hlp", "Kelnotes.hlp"}) {
        QString error;
        const std::optional<HelpFile> file = HelpFile::load(shippedFile(name), &error);
        ASSERT_TRUE(file.has_value()) << name << ": " << error.toStdString();
        EXPECT_FALSE(file->title().isEmpty()) << name;
        // contentsTopic gives a position in topics(), not an id or a name.
        EXPECT_EQ(file->topics()[file->contentsTopic()].name, QStringLiteral("contents")) << name;
    }
    // The window help ids of the main help file.
    const std::optional<HelpFile> main = HelpFile::load(shippedFile("kelodge.HLP"), nullptr);
    // The name was spelled kelodge.HLP, so on a disk that tells case apart this holds only if load
    // looks for the file without regard to case. The null error pointer shows that a caller may
    // leave out the error text.
    ASSERT_TRUE(main.has_value());
    // Position 0 is a valid topic, so a found id is recognised by a result that is not negative.
    for (int id : {505, 548, 549, 528, 537, 526, 555, 533, 534, 554, 560, 552, 566, 564, 565, 600, 601, 602,
                   603, 604, 605, 606, 607, 608})
        EXPECT_GE(main->topicById(id), 0) << id;
}

TEST(HelpFile, AKeywordFindsItselfOrTheNearestEntry)
{
    const HelpFile file = parsed(Glossary);
    // Without an exact match the search gives the first entry that sorts after the typed text: "b"
    // falls between Amount and Contents and gives Contents. Past the end it gives the last entry,
    // so "zebra" gives net, and an empty text gives the first. Blanks around the text do not
    // count, as " net " shows.
    struct Case
    {
        const char* typed;
        const char* found;
        bool exact;
    };
    // The index sorts without regard to case: amount, Amount, Contents, gross, net.
    const Case cases[] = {
        {"GROSS", "gross", true}, {" net ", "net", true},  {"gr", "gross", false},
        {"b", "Contents", false}, {"zebra", "net", false}, {"", "Amount", false},
    };
    for (const Case& c : cases) {
        // Starts as true, so the four inexact cases pass only if findKeyword clears it.
        bool exact = true;
        const qsizetype entry = file.findKeyword(QString::fromUtf8(c.typed), &exact);
        ASSERT_GE(entry, 0) << c.typed;
        // Both sides are lowered because amount and Amount sort as equals and either may come
        // first.
        EXPECT_EQ(file.index()[entry].keyword.toLower(), QString::fromUtf8(c.found).toLower()) << c.typed;
        EXPECT_EQ(exact, c.exact) << c.typed;
    }
    // A keyword of two topics is two entries.
    EXPECT_EQ(file.index().size(), 5);
}

TEST(HelpFile, TheBodyBecomesHtmlWithLinks)
{
    const HelpFile file = parsed(R"(== a
title: A & B

= Heading
Some **bold** text
over two lines.

* one
* two [[b]]

== b
title: Bee
)");
    // The first topic of the text has position 0; this text has no contents line.
    const QString html = file.html(0);
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>A &amp; B</h2>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Heading</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Some <b>bold</b> text over two lines.</p>")))
        << html.toStdString();
    // A link without a text of its own shows the title of its target, so [[b]] reads Bee. The
    // target stands later in the file, so the order of topics must not matter.
    EXPECT_TRUE(html.contains(QStringLiteral("<li>two <a href=\"topic:b\">Bee</a></li>")))
        << html.toStdString();
}

// A list stays a list when it follows a heading or an opening line without a blank line between.
TEST(HelpFile, ListsAfterAHeadingOrALineAreLists)
{
    const HelpFile file = parsed(R"(== a
title: A

= Getting started
* one
* two
  goes on

Choose one:
* three

Plain text
over two lines.
)");
    const QString html = file.html(0);
    // The parts are compared with their line breaks, so a list opened twice, or an indented line
    // such as "goes on" cut off from its item, would fail.
    for (const char* part : {"<h3>Getting started</h3>\n<ul>\n<li>one</li>\n<li>two goes on</li>\n</ul>",
                             "<p>Choose one:</p>\n<ul>\n<li>three</li>\n</ul>",
                             "<p>Plain text over two lines.</p>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part << "\nin\n" << html.toStdString();
    const std::optional<HelpFile> shipped = HelpFile::load(shippedFile("Kelodge.hlp"), nullptr);
    ASSERT_TRUE(shipped.has_value());
    const QString contents = shipped->html(shipped->contentsTopic());
    EXPECT_GE(contents.count(QStringLiteral("<ul>")), 3) << contents.toStdString();
    // A star and blank left in the HTML would be an item taken for plain text.
    EXPECT_FALSE(contents.contains(QStringLiteral("* "))) << contents.toStdString();
}

// Box numbers sort by their value: 11.2 before 11.10, 9 before 10; letters without regard to case.
TEST(HelpFile, TheIndexSortsNumbersByTheirValue)
{
    // Each number between the dots is compared as a whole: 16.3 comes before 16.20a because 3 is
    // less than 20, where a comparison by characters would put it after. Entries that begin with
    // digits come before those that begin with letters.
    const HelpFile file = parsed(R"(== a
title: A
keywords: 11.10; 11.2; 10; 9; 11.1; Box b; box A; 16.20a; 16.3
)");
    QStringList order;
    for (const IndexEntry& entry : file.index())
        order.append(entry.keyword);
    EXPECT_EQ(order, (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11.1"),
                                  QStringLiteral("11.2"), QStringLiteral("11.10"), QStringLiteral("16.3"),
                                  QStringLiteral("16.20a"), QStringLiteral("box A"), QStringLiteral("Box b")}));
    // A box number without an entry leads to the next one by value: 11.3 would stand between 11.2
    // and 11.10 and so gives 11.10, and 12 gives 16.3.
    const struct
    {
        const char* typed;
        const char* found;
        bool exact;
    } cases[] = {{"11.2", "11.2", true}, {"11.10", "11.10", true}, {"11.3", "11.10", false},
                 {"11.", "11.1", false}, {"12", "16.3", false}};
    for (const auto& c : cases) {
        bool exact = false;
        const qsizetype entry = file.findKeyword(QString::fromUtf8(c.typed), &exact);
        ASSERT_GE(entry, 0) << c.typed;
        EXPECT_EQ(file.index()[entry].keyword, QString::fromUtf8(c.found)) << c.typed;
        EXPECT_EQ(exact, c.exact) << c.typed;
    }
    // The shipped box notes: every box number of a question in the order of the paper.
    const std::optional<HelpFile> boxes = HelpFile::load(shippedFile("Kelboxes.hlp"), nullptr);
    ASSERT_TRUE(boxes.has_value());
    QStringList shipped;
    for (const IndexEntry& entry : boxes->index())
        shipped.append(entry.keyword);
    const qsizetype two = shipped.indexOf(QStringLiteral("11.2"));
    // indexOf gives -1 for a missing entry, and the next line would then look at position 0.
    ASSERT_GE(two, 0);
    EXPECT_EQ(shipped.value(two + 1), QStringLiteral("11.3"));
    EXPECT_LT(shipped.indexOf(QStringLiteral("11.9")), shipped.indexOf(QStringLiteral("11.10")));
}

TEST(HelpFile, FaultyFilesNameTheirFault)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The names a and A count as the same topic, and the line numbers in the messages start at 1.
    const Case cases[] = {
        {"title: x\n", "no topics"},
        {"colour: red\n== a\n", "line 1: unknown key"},
        {"== a\nid: 5\n\n== b\nid: 5\n", "two topics have the context id 5"},
        {"== a\n\n== A\n", "two topics are named A"},
        {"== a\nid: five\n", "line 2"},
        {"== a\n\nSee [[nowhere]].\n", "links to nowhere"},
        {"contents: intro\n== a\n", "contents topic intro"},
        {"== two words\n", "without blanks"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(
            HelpFile::parse(QString::fromUtf8(c.text), QStringLiteral("bad.hlp"), &error).has_value())
            << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << " gave " << error.toStdString();
        // The message begins with the name handed to parse, which does not open a file of that
        // name.
        EXPECT_TRUE(error.startsWith(QStringLiteral("bad.hlp"))) << error.toStdString();
    }
}

// A box number of the box notes opens a topic that speaks of that box, not only of its neighbours.
TEST(HelpFile, ABoxNumberOpensANoteThatNamesIt)
{
    const std::optional<HelpFile> boxes = HelpFile::load(shippedFile("Kelboxes.hlp"), nullptr);
    ASSERT_TRUE(boxes.has_value());
    for (const char* number : {"10.1", "10.8", "11.13"}) {
        bool exact = false;
        const qsizetype entry = boxes->findKeyword(QString::fromLatin1(number), &exact);
        // An inexact match would open a neighbour's note, which is what this test must rule out.
        ASSERT_TRUE(exact) << number;
        const Topic& topic = boxes->topics()[boxes->index()[entry].topic];
        EXPECT_TRUE(topic.body.contains(QStringLiteral("Box ") + QString::fromLatin1(number)) ||
                    topic.title.contains(QString::fromLatin1(number)))
            << number << " opens " << topic.name.toStdString();
    }
}
