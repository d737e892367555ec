/*
 * Checks the readers for text lines, numbers and words, the directory search, opening without
 * regard to case, and the replacement of files. Byte sequences reach the readers through in-memory
 * streams. The file tests use scratch directories, some of which also become the current
 * directory, because collectFileStems takes no path and looks there. The replacement tests hand
 * replaceFile a writer callback, then compare the status, the target's content and the names left
 * in the directory. The last test takes readTextLine as the reference for TextLineReader.
 */
#include "fileio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

using vxtest::MemoryFile;

// Reads until readTextLine returns false, so a last line without a line end has to count as a
// line, or the "c" of "a\r\nb\n\nc" would be lost.
std::vector<std::string> allLines(const std::string& bytes, size_t limit)
{
    MemoryFile f(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(f.get(), line, limit)) lines.push_back(line);
    return lines;
}

// A scratch directory that is the current directory while the object lives, for the directory
// search and for names without a directory part.
struct CurrentScratchDir {
    // Has to stay the first member: the other two are initialised from it, and since members are
    // destroyed in reverse order, inside ends before the directory object does.
    vxtest::ScratchDir scratch;
    vxtest::CurrentDirectory inside{scratch.path()};
    const std::filesystem::path dir = scratch.path();
    void write(const std::string& name, const std::string& content = "x") const
    {
        scratch.write(name, content);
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
    // The CR LF is used up together with the 254 characters and leaves no empty line behind.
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
    // Two blanks and two digits move the cursor by four. The next call skips the blank before 34
    // itself, so repeated calls read a row of numbers.
    EXPECT_EQ(cursor, text + 4);
    EXPECT_EQ(parseUnsigned(cursor), 34u);

    const char* tab = "\t7x";
    cursor = tab;
    EXPECT_EQ(parseUnsigned(cursor), 7u);
    EXPECT_EQ(*cursor, 'x');
    // Without a digit the answer is also 0; the cursor that stayed on the x is what tells this
    // from a number 0.
    EXPECT_EQ(parseUnsigned(cursor), 0u);
    EXPECT_EQ(*cursor, 'x');

    const char* minus = "-5";
    cursor = minus;
    EXPECT_EQ(parseUnsigned(cursor), 0u);
    EXPECT_EQ(cursor, minus);

    const char* big = "65537";
    cursor = big;
    // 65537 is 0x10001, so its low 16 bits are 1.
    EXPECT_EQ(static_cast<int16_t>(parseUnsigned(cursor)), 1);
    const char* wraps = "4294967296";
    cursor = wraps;
    // 4294967296 is 2 to the power of 32 and wraps to 0 instead of stopping at the largest value.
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
    // In 32 bits -32768 is 0xFFFF8000, hence the low byte 0. 65535 and -1 share their low 16 bits
    // and look the same after the cast. A minus without a digit directly behind it is not
    // consumed.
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
    // A failed read leaves the cursor on the blank, although a successful one skips leading
    // blanks.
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
    // 0x0102 is 1 * 256 + 2 = 258. The bytes FF FF and a missing second byte both give -1, so the
    // value alone does not tell a caller that the file has ended.
    const Case cases[] = {
        {std::string("\x01\x02", 2), 258},
        {std::string("\xFF\xFE", 2), -2},
        {std::string("\xFF\xFF", 2), -1},
        {std::string("\x05", 1), -1},
    };
    for (const Case& c : cases) {
        MemoryFile f(c.bytes);
        EXPECT_EQ(readWordBE(f.get()), c.expected);
    }
}

TEST(FileLength, KeepsThePosition)
{
    std::string bytes(100, 'a');
    MemoryFile f(bytes);
    // Starting away from 0 exposes a length function that leaves the stream at its end or rewinds
    // it.
    std::fseek(f.get(), 10, SEEK_SET);
    EXPECT_EQ(fileLength(f.get()), 100);
    EXPECT_EQ(std::ftell(f.get()), 10);
}

TEST(MakeFileStem, EightCharactersLowerCaseBlanksAsUnderscores)
{
    EXPECT_EQ(makeFileStem("My Player 1"), "my_playe");
    EXPECT_EQ(makeFileStem("ABC"), "abc");
    EXPECT_EQ(makeFileStem(""), "");
    // The byte 0x94 lies outside ASCII; it passes unchanged and counts as one of the eight.
    EXPECT_EQ(makeFileStem("\x94sterreich"), "\x94sterrei");
}

TEST(CollectFileStems, ListsRegularVisibleFilesWithTheExtensionInAnyCase)
{
    CurrentScratchDir scratch;
    scratch.write("ONE.MAP");
    scratch.write("two.map");
    scratch.write("Three.Map");
    scratch.write(".hidden.map");
    scratch.write("README.TXT");
    scratch.write("a_very_long_player_file_name.map");
    std::filesystem::create_directory(scratch.dir / "dir.map");

    std::vector<std::string> stems = collectFileStems(".map", 50);
    // Directory order is unspecified, so the names are sorted first. Byte order puts capitals
    // before small letters.
    std::sort(stems.begin(), stems.end());
    EXPECT_EQ(stems,
              (std::vector<std::string>{"ONE", "Three", "a_very_long_player_file_name", "two"}));

    EXPECT_EQ(collectFileStems(".map", 1).size(), 1u);
    EXPECT_TRUE(collectFileStems(".vxk", 1).empty());
}

TEST(CollectFileStems, CutsWhereTheExtensionFirstOccursAsGivenElseInUpperCase)
{
    CurrentScratchDir scratch;
    scratch.write("a.MAP.map");
    scratch.write("b.map.MAP");
    scratch.write("c.Map.MAP");
    scratch.write("d.MaP");

    std::vector<std::string> stems = collectFileStems(".map", 50);
    std::sort(stems.begin(), stems.end());
    // The extension as given is looked for first, so b.map.MAP ends at ".map" and gives b.
    // c.Map.MAP has no ".map" and is cut at ".MAP". d.MaP contains neither spelling and still
    // loses its extension.
    EXPECT_EQ(stems, (std::vector<std::string>{"a.MAP", "b", "c.Map", "d"}));
}

TEST(CollectFileStems, StoresNoMoreThanTheSlotsAllow)
{
    CurrentScratchDir scratch;
    scratch.write("ONE.MAP");
    scratch.write("TWO.MAP");
    scratch.write("SIX.MAP");
    scratch.write("README.TXT");

    // Stays in the order delivered, because the call with one slot is compared with its first
    // entry below; the copy is what gets sorted.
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
    CurrentScratchDir scratch;
    scratch.write("GAME.VXK", "upper");
    std::filesystem::create_directory(scratch.dir / "sub");
    scratch.write("sub/Beta.Map", "beta");

    // Takes over the stream and closes it, so a caller must not use it afterwards. c is an int to
    // keep a byte 0xFF apart from EOF.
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

    // On a case-sensitive file system both spellings now exist side by side, and the exact one has
    // to win.
    scratch.write("game.vxk", "exact");
    f = openInputFile("game.vxk", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f), "exact");

    EXPECT_EQ(openInputFile("missing.vxk", "rb"), nullptr);
    EXPECT_EQ(openInputFile("nodir/game.vxk", "rb"), nullptr);
}

TEST(OpenInputFile, NeverOpensADirectory)
{
    CurrentScratchDir scratch;
    // On Linux fopen can open a directory for reading, so the null results below need a check of
    // the file type.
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

namespace {

using vxtest::directoryNames;
using vxtest::readWholeFile;
using vxtest::runInChild;

// The writer puts out the text before it returns result, so a failing status arrives when content
// has already been written. Both values are captured by copy, since the arguments may be
// temporaries that end before the writer runs.
FileWriter writes(const std::string& text, FileStatus result = fsOk)
{
    return [text, result](FILE* stream) {
        std::fputs(text.c_str(), stream);
        return result;
    };
}

}  // namespace

TEST(PlayerFileName, ANameLongerThanTheLimitIsRefusedNotCut)
{
    std::string name;
    // Four is the length of ".vxk", so stem and extension together reach exactly
    // maxFileNameLength.
    const std::string fits(maxFileNameLength - 4, 'a');
    EXPECT_TRUE(playerFileName(fits, ".vxk", name));
    EXPECT_EQ(name, fits + ".vxk");
    EXPECT_FALSE(playerFileName(fits + "b", ".vxk", name));
    EXPECT_EQ(name, "");

    vxtest::ScratchDir dir;
    dir.write("GAME.VXK", "x");
    std::string opened;
    FileHandle file = openPlayerFile(dir / "game", ".vxk", "r", &opened);
    ASSERT_TRUE(file);
    // The file on disk is GAME.VXK; opened receives the name that was asked for, not the spelling
    // found.
    EXPECT_EQ(opened, dir / "game.vxk");
    EXPECT_FALSE(openPlayerFile(dir / (fits + "b"), ".vxk", "r"));
}

TEST(FinishStream, EveryFailureOfAWrittenStreamIsAWriteError)
{
    vxtest::FullDiskStream full(10);
    std::fputs("0123456789", full.get());
    // Ten bytes just fit and the eleventh fails. The stream is written again after this call, so
    // with false it has to stay open.
    EXPECT_EQ(finishStream(full.get(), false), fsOk);
    std::fputs("a", full.get());
    EXPECT_EQ(finishStream(full.get(), false), fsWriteError);

    // A buffered stream meets the full disk only when it is flushed.
    FileHandle device(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(device);
    std::fputs("page", device.get());
    // The text still sits in the stdio buffer, so a check of ferror without a flush would miss the
    // failure.
    EXPECT_EQ(std::ferror(device.get()), 0);
    EXPECT_EQ(finishFile(device), fsWriteError);
    EXPECT_FALSE(device);
}

TEST(ReplaceFile, PutsTheNewFileInPlaceOnlyWhenItIsComplete)
{
    vxtest::ScratchDir dir;
    const std::string target = dir / "game.mps";

    EXPECT_EQ(replaceFile(target, writes("first\n")), fsOk);
    EXPECT_EQ(readWholeFile(target), "first\n");
    EXPECT_EQ(replaceFile(target, writes("second\n")), fsOk);
    EXPECT_EQ(readWholeFile(target), "second\n");

    // A writer that gives up keeps the old file; its status is the answer.
    EXPECT_EQ(replaceFile(target, writes("cut", fsFormatError)), fsFormatError);
    EXPECT_EQ(readWholeFile(target), "second\n");
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"game.mps"});
}

TEST(ReplaceFile, AFullDiskKeepsTheOldFileAndLeavesNoScratchFile)
{
    vxtest::ScratchDir dir;
    const std::string target = dir / "game.plb";
    vxtest::writeWholeFile(target, "old list");
    const std::string big(5000, 'x');
    // The size limit is set in a child so that it does not hit the test runner's own output. 5000
    // bytes against 1000 make the write fail on the way, and _Exit passes the status to the parent
    // without running exit handlers.
    vxtest::ChildRun child = runInChild([&] {
        vxtest::limitFileSize(1000);
        std::_Exit(replaceFile(target, writes(big)));
    });
    EXPECT_EQ(child.exitCode, fsWriteError);
    EXPECT_EQ(readWholeFile(target), "old list");
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"game.plb"});
}

TEST(ReplaceFile, ATargetThatCannotBeCreatedOrReplacedIsCannotCreate)
{
    vxtest::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "game.vxk");
    // Shows that a target that cannot be replaced is refused before the writer runs.
    bool called = false;
    EXPECT_EQ(replaceFile(dir / "game.vxk",
                          [&](FILE*) {
                              called = true;
                              return fsOk;
                          }),
              fsCannotCreate);
    EXPECT_FALSE(called);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "game.vxk"));
    EXPECT_EQ(replaceFile(dir / "missing/game.vxk", writes("x")), fsCannotCreate);
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"game.vxk"});
}

TEST(ReplaceFile, KeepsPermissionsAndLinksAndWritesDevicesDirectly)
{
    namespace fs = std::filesystem;
    vxtest::ScratchDir dir;
    const std::string target = dir / "kept.nas";
    vxtest::writeWholeFile(target, "old");
    // A new file renamed over the old one would bring its own permissions, so replaceFile has to
    // carry these over.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(replaceFile(target, writes("new")), fsOk);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link keeps pointing at the file, which gets the new content.
    fs::create_symlink("kept.nas", dir.path() / "link.nas");
    EXPECT_EQ(replaceFile(dir / "link.nas", writes("through the link")), fsOk);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.nas"));
    EXPECT_EQ(readWholeFile(target), "through the link");

    // A device cannot be renamed over; it is written, and its refusal is a write error.
    fs::create_symlink("/dev/full", dir.path() / "full.ps");
    EXPECT_EQ(replaceFile(dir / "full.ps", writes("page")), fsWriteError);
    EXPECT_EQ(replaceFile("/dev/null", writes("page")), fsOk);
    EXPECT_EQ(directoryNames(dir.path()),
              (std::vector<std::string>{"full.ps", "kept.nas", "link.nas"}));
}

TEST(ReplaceFile, ANameNearTheFileSystemLimitStillWorks)
{
    vxtest::ScratchDir dir;
    // 251 + 4 = 255 characters, the usual limit for a name on Linux file systems, so a scratch
    // file named after the target plus a suffix would not fit.
    const std::string target = dir / (std::string(251, 'n') + ".vxk");
    EXPECT_EQ(replaceFile(target, writes("long")), fsOk);
    EXPECT_EQ(readWholeFile(target), "long");
    EXPECT_EQ(replaceFile(target, writes("longer")), fsOk);
    EXPECT_EQ(readWholeFile(target), "longer");
}

TEST(TextLineReader, GivesTheLinesOfReadTextLineWhateverTheBytes)
{
    // Random texts of line ends, carriage returns, zero bytes and long lines, some larger than
    // the reader's block, read with both readers at the limits of the lists and of the game base.
    std::mt19937 random(7);
    const char pieces[] = {'a', '7', ' ', '\r', '\n', '\0', '-'};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Six of the 300 rounds use 200000 characters to cross block borders. The fixed seed makes
        // a failing round repeatable.
        const size_t length = round % 50 == 0 ? 200000 : random() % 3000;
        for (size_t i = 0; i < length; ++i) text.push_back(pieces[random() % sizeof pieces]);
        if (round % 3 == 0) text += std::string(random() % 5000, 'x') + "\r\n";
        for (size_t limit : {size_t{1}, size_t{5}, gameBaseLineLimit, textLineLimit}) {
            // Reading moves a stream's position, so the two readers need separate streams over the
            // same text.
            vxtest::MemoryFile byChar(text), byBlock(text);
            TextLineReader reader(byBlock.get());
            std::string expected, actual;
            for (int line = 0;; ++line) {
                const bool more = readTextLine(byChar.get(), expected, limit);
                // Compared before the break, so both readers have to report the end at the same
                // line.
                ASSERT_EQ(reader.read(actual, limit), more) << round << " " << limit << " " << line;
                if (!more) break;
                ASSERT_EQ(actual, expected) << round << " " << limit << " " << line;
            }
        }
    }
}
