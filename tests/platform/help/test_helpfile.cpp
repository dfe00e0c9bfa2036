#include "help/helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace help;

namespace {

QString shippedFile(const char* name)
{
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../../../data/help/") + QLatin1String(name));
}

HelpFile parsed(const char* text)
{
    QString error;
    std::optional<HelpFile> file =
        HelpFile::parse(QString::fromUtf8(text), QStringLiteral("test.hlp"), &error);
    EXPECT_TRUE(file.has_value()) << error.toStdString();
    return file.value_or(HelpFile{});
}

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
        EXPECT_EQ(file->topics()[file->contentsTopic()].name, QStringLiteral("contents")) << name;
    }
    // The window help ids of the main help file.
    const std::optional<HelpFile> main = HelpFile::load(shippedFile("kelodge.HLP"), nullptr);
    ASSERT_TRUE(main.has_value());
    for (int id : {505, 548, 549, 528, 537, 526, 555, 533, 534, 554, 560, 552, 566, 564, 565})
        EXPECT_GE(main->topicById(id), 0) << id;
}

TEST(HelpFile, AKeywordFindsItselfOrTheNearestEntry)
{
    const HelpFile file = parsed(Glossary);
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
        bool exact = true;
        const qsizetype entry = file.findKeyword(QString::fromUtf8(c.typed), &exact);
        ASSERT_GE(entry, 0) << c.typed;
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
    const QString html = file.html(0);
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>A &amp; B</h2>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Heading</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Some <b>bold</b> text over two lines.</p>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<li>two <a href=\"topic:b\">Bee</a></li>")))
        << html.toStdString();
}

TEST(HelpFile, FaultyFilesNameTheirFault)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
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
        EXPECT_TRUE(error.startsWith(QStringLiteral("bad.hlp"))) << error.toStdString();
    }
}
