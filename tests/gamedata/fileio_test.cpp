#include "fileio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

FILE* memoryStream(const std::string& bytes)
{
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    return f;
}

std::vector<std::string> allLines(const std::string& bytes, size_t limit)
{
    FILE* f = memoryStream(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(f, line, limit)) lines.push_back(line);
    std::fclose(f);
    return lines;
}

struct ScratchDir {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path dir;
    ScratchDir()
    {
        dir = std::filesystem::temp_directory_path() /
              ("vx_fileio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~ScratchDir()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& content = "x")
    {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
};

}  // namespace

TEST(TextLines, LineEndsAreLfOrCrLfAndALastLineNeedsNone)
{
    EXPECT_EQ(allLines("a\r\nb\n\nc", 2047), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(allLines("a\rb\n", 2047), (std::vector<std::string>{"a\rb"}));
}

TEST(TextLines, ALongerLineIsTakenApartAfterTheLimit)
{
    std::string fits(254, 'x');
    EXPECT_EQ(allLines(fits + "\r\n", 255), (std::vector<std::string>{fits}));
    std::string longer(300, 'y');
    EXPECT_EQ(allLines(longer + "\n", 255),
              (std::vector<std::string>{std::string(255, 'y'), std::string(45, 'y')}));
    // A line of exactly one character more than fits leaves its line end as an empty line.
    EXPECT_EQ(allLines(std::string(255, 'z') + "\n", 255),
              (std::vector<std::string>{std::string(255, 'z'), ""}));
}

TEST(ParseUnsigned, ScansDigitsOnlyAfterBlanksAndTabs)
{
    const char* text = "  12 34";
    const char* cursor = text;
    EXPECT_EQ(parseUnsigned(cursor), 12u);
    EXPECT_EQ(cursor, text + 4);
    EXPECT_EQ(parseUnsigned(cursor), 34u);

    const char* tab = "\t7x";
    cursor = tab;
    EXPECT_EQ(parseUnsigned(cursor), 7u);
    EXPECT_EQ(*cursor, 'x');
    EXPECT_EQ(parseUnsigned(cursor), 0u);
    EXPECT_EQ(*cursor, 'x');

    const char* minus = "-5";
    cursor = minus;
    EXPECT_EQ(parseUnsigned(cursor), 0u);
    EXPECT_EQ(cursor, minus);

    const char* big = "65537";
    cursor = big;
    EXPECT_EQ(static_cast<int16_t>(parseUnsigned(cursor)), 1);
    const char* wraps = "4294967296";
    cursor = wraps;
    EXPECT_EQ(parseUnsigned(cursor), 0u);
}

TEST(ParseListNumber, AMinusGivesTheTwosComplementAndPlainNumbersReadAsBefore)
{
    struct Case {
        const char* text;
        int16_t word;
        uint8_t byte;
        char stopsOn;
    };
    const Case cases[] = {
        {" -1 ", -1, 255, ' '}, {"-32768", -32768, 0, '\0'}, {"\t42x", 42, 42, 'x'},
        {"-", 0, 0, '-'},       {"- 5", 0, 0, '-'},          {"65535", -1, 255, '\0'},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        uint32_t v = parseListNumber(cursor);
        EXPECT_EQ(static_cast<int16_t>(v), c.word) << c.text;
        EXPECT_EQ(static_cast<uint8_t>(v), c.byte) << c.text;
        EXPECT_EQ(*cursor, c.stopsOn) << c.text;
    }
}

TEST(ParseSigned, ReadsASignedNumberOrNothing)
{
    int32_t v = 0;
    const char* cursor = "  -17 x";
    EXPECT_TRUE(parseSigned(cursor, v));
    EXPECT_EQ(v, -17);
    EXPECT_EQ(*cursor, ' ');
    EXPECT_FALSE(parseSigned(cursor, v));
    EXPECT_EQ(*cursor, ' ');
    const char* empty = "";
    EXPECT_FALSE(parseSigned(empty, v));
}

TEST(ReadWordBE, HighByteFirstAndMinusOneAtTheEnd)
{
    struct Case {
        std::string bytes;
        int16_t expected;
    };
    const Case cases[] = {
        {std::string("\x01\x02", 2), 258},
        {std::string("\xFF\xFE", 2), -2},
        {std::string("\xFF\xFF", 2), -1},
        {std::string("\x05", 1), -1},
    };
    for (const Case& c : cases) {
        FILE* f = memoryStream(c.bytes);
        EXPECT_EQ(readWordBE(f), c.expected);
        std::fclose(f);
    }
}

TEST(FileLength, KeepsThePosition)
{
    std::string bytes(100, 'a');
    FILE* f = memoryStream(bytes);
    std::fseek(f, 10, SEEK_SET);
    EXPECT_EQ(fileLength(f), 100);
    EXPECT_EQ(std::ftell(f), 10);
    std::fclose(f);
}

TEST(MakeFileStem, EightCharactersLowerCaseBlanksAsUnderscores)
{
    EXPECT_EQ(makeFileStem("My Player 1"), "my_playe");
    EXPECT_EQ(makeFileStem("ABC"), "abc");
    EXPECT_EQ(makeFileStem(""), "");
    EXPECT_EQ(makeFileStem("\x94sterreich"), "\x94sterrei");
}

TEST(CollectFileStems, ListsRegularVisibleFilesWithTheExtensionInAnyCase)
{
    ScratchDir scratch;
    scratch.write("ONE.MAP");
    scratch.write("two.map");
    scratch.write("Three.Map");
    scratch.write(".hidden.map");
    scratch.write("README.TXT");
    scratch.write("a_very_long_player_file_name.map");
    std::filesystem::create_directory(scratch.dir / "dir.map");

    std::vector<std::string> stems = collectFileStems(".map", 50);
    std::sort(stems.begin(), stems.end());
    EXPECT_EQ(stems,
              (std::vector<std::string>{"ONE", "Three", "a_very_long_player_file_name", "two"}));

    EXPECT_EQ(collectFileStems(".map", 1).size(), 1u);
    EXPECT_TRUE(collectFileStems(".vxk", 1).empty());
}

TEST(CollectFileStems, CutsWhereTheExtensionFirstOccursAsGivenElseInUpperCase)
{
    ScratchDir scratch;
    scratch.write("a.MAP.map");
    scratch.write("b.map.MAP");
    scratch.write("c.Map.MAP");
    scratch.write("d.MaP");

    std::vector<std::string> stems = collectFileStems(".map", 50);
    std::sort(stems.begin(), stems.end());
    EXPECT_EQ(stems, (std::vector<std::string>{"a.MAP", "b", "c.Map", "d"}));
}

TEST(CollectFileStems, StoresNoMoreThanTheSlotsAllow)
{
    ScratchDir scratch;
    scratch.write("ONE.MAP");
    scratch.write("TWO.MAP");
    scratch.write("SIX.MAP");
    scratch.write("README.TXT");

    std::vector<std::string> all = collectFileStems(".map", 3);
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"ONE", "SIX", "TWO"}));
    // With one slot, the first name the directory delivers is kept.
    std::vector<std::string> one = collectFileStems(".map", 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], all[0]);
    EXPECT_TRUE(collectFileStems(".map", 0).empty());
    EXPECT_EQ(collectFileStems(".txt", 3), (std::vector<std::string>{"README"}));
}

TEST(OpenInputFile, FallsBackToANameThatDiffersOnlyInCase)
{
    ScratchDir scratch;
    scratch.write("GAME.VXK", "upper");
    std::filesystem::create_directory(scratch.dir / "sub");
    scratch.write("sub/Beta.Map", "beta");

    auto readAll = [](FILE* f) {
        std::string s;
        for (int c; (c = std::getc(f)) != EOF;) s.push_back(static_cast<char>(c));
        std::fclose(f);
        return s;
    };
    FILE* f = openInputFile("game.vxk", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f), "upper");
    f = openInputFile("sub/beta.map", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f), "beta");

    scratch.write("game.vxk", "exact");
    f = openInputFile("game.vxk", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f), "exact");

    EXPECT_EQ(openInputFile("missing.vxk", "rb"), nullptr);
    EXPECT_EQ(openInputFile("nodir/game.vxk", "rb"), nullptr);
}

TEST(OpenInputFile, NeverOpensADirectory)
{
    ScratchDir scratch;
    std::filesystem::create_directory(scratch.dir / "turn.vln");
    std::filesystem::create_directory(scratch.dir / "TURN.PLN");
    EXPECT_EQ(openInputFile("turn.vln", "r"), nullptr);
    EXPECT_EQ(openInputFile("turn.pln", "r"), nullptr);  // the case-blind match is a directory

    // Beside a directory of the exact name, a file that differs only in case is the input.
    scratch.write("TURN.VLN", "file");
    FILE* f = openInputFile("turn.vln", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::getc(f), 'f');
    std::fclose(f);
}
