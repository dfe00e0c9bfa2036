/*
 * Checks how settings are read from and written to an INI-style file, and how the environment
 * decides which folder holds them. Tests of the file use real files: the fixture puts raw bytes at
 * a path, calls profile::readString or profile::writeString through short wrappers, and compares
 * the value or the exact bytes left behind. Comparing bytes shows whether a write disturbed its
 * neighbours. Tests that lock a file or folder give the rights back before they check, and skip
 * where the lock has no effect. The folder test changes process-wide variables, which a guard puts
 * back.
 */
#include "disk/smalldisk.h"
#include "profile/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

namespace {

// A new object is built for each test, so each starts with its own empty folder and no settings
// file until put or write makes one.
class Profile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. The helpers read it at each call, which
    // lets a test point them at another file.
    QString path = dir.filePath(QStringLiteral("Kelodge.ini"));

    // Replaces the whole file, as WriteOnly truncates. The bytes are flushed when f goes out of
    // scope, before the caller reads them. A failed ASSERT leaves this helper but not the calling
    // test.
    void put(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from one that is empty.
    QByteArray contents() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The default text differs from the values stored by the tests that rely on it, so getting it
    // back shows that no entry was found.
    QString read(const char* section, const char* key, const char* def = "default", int size = 128) const
    {
        return profile::readString(path, QString::fromUtf8(section), QString::fromUtf8(key),
                                   QString::fromUtf8(def), size);
    }
    bool write(const char* section, const char* key, const char* value)
    {
        return profile::writeString(path, QString::fromUtf8(section), QString::fromUtf8(key),
                                    QString::fromUtf8(value));
    }
};

// Odd spacing, letter case, duplicates, comments, quotes and a CRLF line.
const QByteArray oddFile = "; settings\n"
                           "  [ Paths ]  \n"
                           "Exe = /opt/kel/Exe  \n"
                           "exe=/second\n"
                           "TaxData=\r\n"
                           "RTF=\"/opt/kel/RTF \"\n"
                           "Quoted='x\n"
                           "NoEquals\n"
                           ";Reports=/commented\n"
                           "\n"
                           "[Config]\n"
                           "UserLevel=0\n"
                           "[PATHS]\n"
                           "Reports=/opt/kel/Reports\n"
                           "Exe=/third\n";

TEST_F(Profile, ReadsByTheRules)
{
    put(oddFile);
    const struct
    {
        const char* section;
        const char* key;
        const char* out;
    } cases[] = {
        {"Paths", "Exe", "/opt/kel/Exe"},         // blanks around names and value; first match wins
        {" paths ", " EXE ", "/opt/kel/Exe"},     // names matched without case and blanks
        {"Paths", "TaxData", ""},                 // an empty value is a value, not the default
        {"Paths", "RTF", "/opt/kel/RTF "},        // one pair of quotes is dropped
        {"Paths", "Quoted", "'x"},                // an unmatched quote stays
        {"Paths", "NoEquals", "default"},         // a line without "=" is no entry
        {"Paths", ";Reports", "default"},         // nor is a comment
        {"Paths", "Reports", "/opt/kel/Reports"}, // found in the second section of that name
        {"Config", "UserLevel", "0"},
        {"Config", "Exe", "default"}, // keys belong to their section
        {"Missing", "Exe", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.out)) << c.section << "/" << c.key;
}

TEST_F(Profile, MissingFileGivesTheDefault)
{
    // Qt treats a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(read("Paths", "Exe", ""), QString());
    EXPECT_EQ(read("Config", "PlaySounds", "1"), QStringLiteral("1"));
    EXPECT_EQ(read("Config", "PlaySounds", "1  "),
              QStringLiteral("1")); // the call drops a default's trailing blanks
}

TEST_F(Profile, BufferSizeLimitsWhatComesBack)
{
    const QByteArray longValue(200, 'a');
    put("[Paths]\nExe=" + longValue + "\n");
    // One place of the size is held back, as for a C string's end: 128 gives 127 characters, and
    // 201 is the smallest size that returns all 200. A size of 1, zero or less gives an empty
    // text.
    const struct
    {
        int size;
        int length;
    } cases[] = {{128, 127}, {201, 200}, {300, 200}, {1, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(read("Paths", "Exe", "", c.size).size(), c.length) << c.size;
    // The default is cut by the same rule: size 4 leaves three characters of "abcdef".
    EXPECT_EQ(read("Paths", "Missing", "abcdef", 4), QStringLiteral("abc"));
}

TEST_F(Profile, WriteChangesOnlyItsOwnLine)
{
    put(oddFile);
    ASSERT_TRUE(write("paths", "EXE", "/new"));
    // Names are matched without case, but the line keeps its own spelling. Everything up to the
    // "=" stays, and the old value goes with the blanks around it. The later "exe=/second" and
    // "Exe=/third" lines stay too, since the first match is the one changed.
    QByteArray expected = oddFile;
    expected.replace("Exe = /opt/kel/Exe  \n", "Exe =/new\n");
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(read("Paths", "Exe"), QStringLiteral("/new"));
}

TEST_F(Profile, WriteAddsKeysAndSections)
{
    const struct
    {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        QByteArray after;
    } cases[] = {
        {"new file", {}, "Config", "UserLevel", "[Config]\nUserLevel=1\n"},
        {"new key after the section's last entry", "[Config]\nA=1\n\n[Paths]\nExe=x\n", "Config", "B",
         "[Config]\nA=1\nB=1\n\n[Paths]\nExe=x\n"},
        {"new section at the end", "[Paths]\nExe=x", "Config", "B", "[Paths]\nExe=x\n\n[Config]\nB=1\n"},
        {"line endings of the file", "[Paths]\r\nExe=x\r\n", "Config", "B",
         "[Paths]\r\nExe=x\r\n\r\n[Config]\r\nB=1\r\n"},
        {"key in an empty section", "[Config]\n; none yet\n", "Config", "B", "[Config]\nB=1\n; none yet\n"},
        {"the key of a later section of that name", "[C]\nA=1\n[c]\nB=2\n", "C", "B", "[C]\nA=1\n[c]\nB=1\n"},
    };
    for (const auto& c : cases) {
        // The rows share one path, so without this a row would start from the file the row before
        // it left.
        QFile::remove(path);
        // A null array, as in the first row, means no file at all rather than an empty one.
        if (!c.before.isNull())
            put(c.before);
        ASSERT_TRUE(write(c.section, c.key, "1")) << c.name;
        EXPECT_EQ(contents(), c.after) << c.name;
    }
}

TEST_F(Profile, WriteCreatesTheFolder)
{
    // Neither "a" nor "a/b" exists yet, so the write has to make both levels before the file.
    path = dir.filePath(QStringLiteral("a/b/Kelodge.ini"));
    ASSERT_TRUE(write("Config", "UserLevel", "0"));
    EXPECT_EQ(read("Config", "UserLevel"), QStringLiteral("0"));
}

TEST_F(Profile, WriteRefusesWhatCannotStandOnOneLine)
{
    put("[Paths]\nExe=x\n");
    // The first value would add a second [Paths] section if written as it is. The other rows break
    // the line or header syntax: a line break in a name or value, "]" in a section, "=" in a key,
    // or a blank name.
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Config", "UserLevel", "1\n[Paths]\nExe=/evil"},
        {"Config", "User\nLevel", "1"},
        {"Con]fig", "A", "1"},
        {"Config", "A=B", "1"},
        {"", "A", "1"},
        {"Config", " ", "1"},
        {"Config", "A", "1\r"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(write(c.section, c.key, c.value)) << c.key;
    // Checked once after all the rows, so a single refused call that still touched the file would
    // show here.
    EXPECT_EQ(contents(), QByteArray("[Paths]\nExe=x\n"));
}

TEST_F(Profile, FailedWriteLeavesTheFileAsItWas)
{
    put("[Paths]\nExe=x\n");
    // The file itself stays writable, so a write that changed it in place would succeed and fail
    // this test.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner); // no new file can be made here
    // Some accounts, such as root, ignore these bits. The probe finds that out, and the write is
    // then not tried.
    const bool blocked = !QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    const bool written = blocked && write("Paths", "Exe", "y");
    // Given back before any exit from the test, or the temporary folder could not be emptied at
    // the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!blocked)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(), QByteArray("[Paths]\nExe=x\n"));
}

TEST(ProfileOnAFullDisk, AFailedWriteKeepsTheOldSettingsAndSaysSo)
{
    testdisk::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = disk.filePath(QStringLiteral("Kelodge.ini"));
    const auto write = [&](const char* value) {
        return profile::writeString(path, QStringLiteral("Options"), QStringLiteral("ShowHelp"),
                                    QString::fromUtf8(value));
    };
    const auto read = [&] {
        return profile::readString(path, QStringLiteral("Options"), QStringLiteral("ShowHelp"), QString(), 128);
    };
    ASSERT_TRUE(write("1"));
    disk.fill();
    EXPECT_FALSE(write("0"));
    EXPECT_EQ(read(), QStringLiteral("1"));
    // Hidden files are listed too, so a half-written helper file whose name starts with Kelodge
    // would be noticed.
    EXPECT_EQ(QDir(disk.path()).entryList({QStringLiteral("Kelodge*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Kelodge.ini")});
    // With room again the same write must work, so the failure may leave nothing that blocks later
    // ones.
    disk.unfill();
    EXPECT_TRUE(write("0"));
    EXPECT_EQ(read(), QStringLiteral("0"));
}

TEST_F(Profile, UnreadableFileIsNotReplaced)
{
    put("[Paths]\nExe=x\n");
    // With the old lines unreadable, a write could not carry them over, so it has to refuse rather
    // than start a new file.
    QFile::setPermissions(path, QFile::WriteOwner);
    const bool blocked = !QFile(path).open(QIODevice::ReadOnly);
    const bool written = blocked && write("Paths", "Exe", "y");
    // Needed before contents(), which would otherwise return its marker.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!blocked)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(), QByteArray("[Paths]\nExe=x\n"));
}

TEST_F(Profile, PathThatIsAFolderIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(read("Paths", "Exe"), QStringLiteral("default"));
    EXPECT_FALSE(write("Paths", "Exe", "y"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(Profile, ByteOrderMarkAndOtherBytesSurviveAWrite)
{
    // The mark stands right before the first header, so finding A also shows that it is not taken
    // as part of the section name. Decoding the file as UTF-8 and encoding it again would lose the
    // \xE9 byte.
    const QByteArray before = "\xEF\xBB\xBF[Config]\nA=1\nName=caf\xE9\n"; // a Latin-1 byte, not UTF-8
    put(before);
    EXPECT_EQ(read("Config", "A"), QStringLiteral("1"));
    ASSERT_TRUE(write("Config", "A", "2"));
    QByteArray after = before;
    after.replace("A=1", "A=2");
    EXPECT_EQ(contents(), after);
}

// Holds one environment variable's state and puts it back on destruction, so changes do not reach
// later tests in the same process.
class EnvGuard
{
public:
    explicit EnvGuard(const char* name)
        : m_name(name), m_old(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name))
    {
    }
    ~EnvGuard()
    {
        if (m_was)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Null removes the variable, while "" sets it to an empty value; the two are separate cases
    // below.
    void set(const char* value)
    {
        if (value)
            qputenv(m_name, value);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the guard; the string literals
    // used here do.
    const char* m_name;
    QByteArray m_old;
    // Tells a variable that was unset from one that was empty, which m_old alone would blur.
    bool m_was;
};

TEST(SettingsFolder, FollowsTheEnvironment)
{
    EnvGuard windir("KELODGE_WINDIR"), xdg("XDG_CONFIG_HOME"), home("HOME");
    const struct
    {
        const char* windir;
        const char* xdg;
        const char* home;
        const char* out;
    } cases[] = {
        {"/srv/win/", "/xdg", "/home/u", "/srv/win"},
        {nullptr, "/xdg", "/home/u", "/xdg/kelodge"},
        {"", "/xdg", "/home/u", "/xdg/kelodge"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/kelodge"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.config/kelodge"},
    };
    // The variables change between calls, so windowsDirectory must read them afresh each time and
    // not keep its first answer.
    for (const auto& c : cases) {
        windir.set(c.windir);
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(profile::windowsDirectory(), QString::fromUtf8(c.out));
    }
}

} // namespace
