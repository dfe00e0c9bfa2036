/*
 * Checks how Kelodge.ini is read and written, both through the settings keys and through
 * sReadIniFile and KZW_WriteIniFile. The fixture sets KELODGE_WINDIR to a temporary folder before
 * each test and puts the old value back afterwards, so the user's own file is not touched. A test
 * puts the starting contents there with writeFile, calls the settings code, and compares the value
 * returned or the bytes left in the file.
 */
#include "fakemain.h"
#include "shell/busy.h"
#include "shell/inifile.h"
#include "shell/kelbase.h"
#include "shell/settings.h"
#include "ui/ui.h"
#include "vb/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelbase;

namespace {

// Points the settings folder at an empty temporary folder while it lives.
class IniFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before it is overwritten, because TearDown restores from it.
        m_old = qgetenv("KELODGE_WINDIR");
        qputenv("KELODGE_WINDIR", m_dir.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("KELODGE_WINDIR", m_old);
        ResetBusy();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Kelodge.ini")); }
    // Opening for writing empties the file, so the text becomes its whole contents. The QFile
    // closes when the function returns, so the text is on disk before the settings code reads it.
    void writeFile(const QByteArray& text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray fileText() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_old;
};

} // namespace

TEST_F(IniFile, AMissingFileGivesTheDefaults)
{
    for (const settings::TextKey& key : {settings::Exe, settings::Reports, settings::TaxData, settings::RTF})
        EXPECT_EQ(settings::read(key), QString());
    EXPECT_EQ(settings::read(settings::PlaySounds), QStringLiteral("1"));
    EXPECT_EQ(settings::read(settings::ShowStartHelper), QStringLiteral("1"));
    EXPECT_EQ(settings::read(settings::MaximizeOnLoad), QStringLiteral("1"));
    EXPECT_EQ(settings::read(settings::SectionView), QStringLiteral("1"));
    EXPECT_EQ(settings::read(settings::UserLevel), QStringLiteral("1"));
    EXPECT_EQ(settings::read(settings::Top), QStringLiteral("375"));
    EXPECT_EQ(settings::read(settings::Left), QStringLiteral("375"));
    EXPECT_EQ(settings::read(settings::Height), QStringLiteral("6810"));
    EXPECT_EQ(settings::read(settings::Width), QStringLiteral("9615"));
    // Reading the defaults must not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFile, ALongValueIsCutTo127Characters)
{
    // The value is 200 characters long, a slash and 199 letters. What comes back is the slash and
    // the first 126 letters.
    const QByteArray folder = "/" + QByteArray(199, 'a');
    writeFile("[Paths]\nExe=" + folder + "\n");
    EXPECT_EQ(settings::read(settings::Exe), QString::fromLatin1(folder.left(127)));
}

TEST_F(IniFile, BlanksAroundSectionAndKeyFindTheSameKey)
{
    writeFile("[Paths]\nTaxData=/data/tax\n");
    EXPECT_EQ(sReadIniFile(QStringLiteral("Kelodge.ini"), QStringLiteral("  Paths "),
                           QStringLiteral(" TaxData  "), QString()),
              QStringLiteral("/data/tax"));
}

TEST_F(IniFile, AWrittenNumberLosesItsSignBlank)
{
    writeFile("[Paths]\nExe=/x\n");
    // The blank in " 1" is the place a positive number keeps for its sign. It is dropped on
    // writing, as are the blanks around the section and the key, so settings::read finds the entry
    // below.
    KZW_WriteIniFile(QStringLiteral("Kelodge.ini"), QStringLiteral(" Config"), QStringLiteral("UserLevel "),
                     QStringLiteral(" 1"));
    settings::write(settings::PlaySounds, 0);
    const QByteArray text = fileText();
    // The line breaks on both sides make this match a whole line, so "UserLevel= 1" would fail.
    EXPECT_TRUE(text.contains("\nUserLevel=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nPlaySounds=0\n")) << text.constData();
    // Adding the new section must leave the existing one unchanged at the start of the file.
    EXPECT_TRUE(text.startsWith("[Paths]\nExe=/x\n")) << text.constData();
    EXPECT_EQ(settings::read(settings::UserLevel), QStringLiteral("1"));
}

TEST_F(IniFile, StatusTextWhileReadingAndWriting)
{
    // Has to be registered before the calls, since the status texts are recorded by the main
    // window.
    FakeMain main;
    settings::read(settings::Exe);
    settings::write(settings::UserLevel, 0);
    // Each call sets its text and then clears it with an empty one, so two calls leave four
    // entries.
    EXPECT_EQ(main.statusTexts, (QStringList{QStringLiteral("Reading INI file..."), QString(),
                                             QStringLiteral("Writing INI file..."), QString()}));
    EXPECT_EQ(giBusyCount, 0);
}

TEST_F(IniFile, ANumberKeyThatIsNotANumberIsATypeMismatch)
{
    // The key is present, so its default of 1 does not step in and the conversion of "loud" has to
    // fail.
    writeFile("[Config]\nPlaySounds=loud\n");
    try {
        settings::readNumber(settings::PlaySounds);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::TypeMismatch);
    }
}
