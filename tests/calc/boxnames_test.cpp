// Every box a rule step names is a box of its sheet. The steps name boxes by strings ("G41", or
// "41" on the lump-sum sheets, where the sheet gives the letter), so a misspelt name would show
// only when its path runs; this reads the steps' sources and tries each name on its sheet.
#include "calc/rules/sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using calc::Calculator;

struct Source
{
    std::string path;
    std::vector<std::string> lines;
};

// The sources of the rules, the tax steps and the gathering; the sheet's own table is left out.
std::vector<Source> ruleSources()
{
    std::vector<Source> sources;
    for (const char* folder : {"src/calc/rules", "src/calc/tax", "src/calc/income"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KELODGE_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (path.filename() == "sheet.cpp" || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            Source source{path.string(), {}};
            std::ifstream in(path);
            for (std::string line; std::getline(in, line);)
                source.lines.push_back(line);
            sources.push_back(std::move(source));
        }
    }
    return sources;
}

bool onSheet(Calculator calculator, const std::string& box)
{
    return calc::Sheet(calculator).has(box);
}

Calculator byLetter(char letter)
{
    switch (letter) {
    case 'W': return Calculator::Standard;
    case 'G': return Calculator::Gains;
    case 'F': return Calculator::Both;
    default: return Calculator::Lump;
    }
}

TEST(BoxNames, EveryBoxAStepNamesIsOnItsSheet)
{
    // A full name: its letter gives the sheet.
    const std::regex fullName(R"re("([WGFL])([0-9]+[A-Za-z0-9_]*)")re");
    // A lump-sum step's box by its number: indexed, in a list of boxes to clear, or a range.
    const std::regex byNumber(R"re(\["([0-9]+[A-Za-z0-9_]*)"\])re");
    const std::regex clearList(R"re(zero\(\{([^}]*)\}\))re");
    const std::regex listed(R"re("([0-9]+[A-Za-z0-9_]*)")re");
    const std::regex range(R"re(zero\(([0-9]+), ([0-9]+)\))re");

    int names = 0;
    int numbers = 0;
    for (const Source& source : ruleSources()) {
        for (std::size_t k = 0; k < source.lines.size(); ++k) {
            const std::string& line = source.lines[k];
            const std::string where = source.path + ":" + std::to_string(k + 1);
            for (auto it = std::sregex_iterator(line.begin(), line.end(), fullName); it != std::sregex_iterator(); ++it) {
                const std::string box = (*it)[1].str() + (*it)[2].str();
                ++names;
                EXPECT_TRUE(onSheet(byLetter((*it)[1].str()[0]), box)) << box << " at " << where;
            }
            // The numbers of the lump-sum sheet are among those of the sheet with lump sums and
            // gains (checked below), so a number is tried on the larger sheet.
            std::vector<std::string> boxes;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), byNumber); it != std::sregex_iterator(); ++it)
                boxes.push_back((*it)[1].str());
            for (auto it = std::sregex_iterator(line.begin(), line.end(), clearList); it != std::sregex_iterator(); ++it) {
                const std::string list = (*it)[1].str();
                for (auto in = std::sregex_iterator(list.begin(), list.end(), listed); in != std::sregex_iterator(); ++in)
                    boxes.push_back((*in)[1].str());
            }
            for (auto it = std::sregex_iterator(line.begin(), line.end(), range); it != std::sregex_iterator(); ++it)
                for (int number = std::stoi((*it)[1].str()); number <= std::stoi((*it)[2].str()); ++number)
                    boxes.push_back(std::to_string(number));
            for (const std::string& number : boxes) {
                ++numbers;
                EXPECT_TRUE(onSheet(Calculator::Both, "F" + number)) << number << " at " << where;
            }
        }
    }
    // The reading found the steps' names at all.
    EXPECT_GT(names, 300);
    EXPECT_GT(numbers, 50);
}

TEST(BoxNames, TheLumpSumSheetsNumbersAreAmongTheLargerSheets)
{
    for (std::string_view box : calc::boxNames(Calculator::Lump)) {
        ASSERT_EQ(box.front(), 'L');
        EXPECT_TRUE(onSheet(Calculator::Both, "F" + std::string(box.substr(1)))) << box;
    }
}

} // namespace
