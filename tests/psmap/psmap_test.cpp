/*
 * Checks the PostScript map writer at three levels: the helpers for output name and title, the
 * text drawn for a planet list, and whole pages written to files or standard output. The planet
 * tests build a small game, add plot entries, set global options and compare the captured text
 * exactly. The page tests go through writePsMap and compare with expected files, or hand the page
 * to Ghostscript. Options, game and player records are globals, so the fixtures reset them before
 * and after each test. Output failures that need process-wide changes run in a child process whose
 * exit code carries the returned status.
 */
#include "psmap.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ghostscript.h"
#include "mapoptions.h"
#include "mapoutput.h"
#include "pagetest.h"
#include "playerdata.h"
#include "pspages.h"
#include "psprolog.h"

namespace {

namespace fs = std::filesystem;

// The game has 4 players in a universe of side 30 and belongs to player 2, so an entry with owner
// 2 is the owner's planet in the tests below.
class PsMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because setUpGame builds on the program-start values, and the game
        // it creates lives only until the next reset.
        resetPsState();
        home = setUpGame(4, 30, 2);
    }
    void TearDown() override { resetPsState(); }

    // The options are read at the time of the call, so a test can change one and call this again
    // to draw the same entries in another style.
    std::string planets()
    {
        return captureOutput([this](FILE* out) { writePsPlanets(out, home); });
    }

    // Borrowed from the current game, not owned here. A resetPsState ends its life, so a test that
    // resets again must take the new pointer from setUpGame.
    Player* home = nullptr;
};

// Text that precedes the first entry in each style. The comparisons are exact, down to blank lines
// and the five decimals.
const char* const normalSetUp =
    "\n0.1 setlinewidth\n[] 0 setdash 0 setlinecap\n"
    "\n/Courier-Bold findfont 0.75000 scalefont setfont\n";
const char* const symbolSetUp =
    "\n0.1 setlinewidth\n[] 0 setdash 0 setlinecap\n\n0.0 setgray\n"
    "\n/Symbol findfont 1.50000 scalefont setfont\n";

// The planet number label that ends every normal-style entry at page point (x, y).
std::string numberLabel(const char* x, const char* y, int number)
{
    // The number is drawn twice at one point, first in white through c_number and then in black,
    // so the order of the two halves matters. The coordinates come in as text because the page's
    // exact digits are compared.
    const std::string n = std::to_string(number);
    return std::string("\n1.0 setgray\nnewpath ") + x + " " + y + " moveto (" + n +
           ") c_number\n0.0 setgray\nnewpath " + x + " " + y + " moveto (" + n + ") center show\n";
}

// The suffix test is case-sensitive and needs the dot, so "map.PS" and "ps" both get ".ps" added.
// Only a name that is exactly "-" is replaced by the player's fileBase; "x/-" is an ordinary name.
TEST(PsOutputName, AppendsTheSuffixUnlessTheNameEndsInIt)
{
    Player player;
    player.fileBase = "maps/anna";
    struct Case {
        const char* outName;
        const char* written;
    } cases[] = {
        {"turn12", "turn12.ps"}, {"turn12.ps", "turn12.ps"},
        {"map.PS", "map.PS.ps"}, {"ps", "ps.ps"},
        {".ps", ".ps"},          {"a.psx", "a.psx.ps"},
        {"-", "maps/anna.ps"},   {"x/-", "x/-.ps"},
    };
    for (const Case& c : cases) EXPECT_EQ(mapOutputFile(c.outName, &player, ".ps"), c.written);
}

// A slash takes precedence even when a backslash follows it: "maps/sub\turn12.ps" keeps
// "sub\turn12.ps". A name ending in a slash gives an empty title.
TEST(PsTitle, IsTheNameAfterTheLastSlashElseAfterTheLastBackslash)
{
    struct Case {
        const char* name;
        const char* title;
    } cases[] = {
        {"maps/sub\\turn12.ps", "sub\\turn12.ps"},
        {"c:\\maps\\turn12.ps", "turn12.ps"},
        {"turn12.ps", "turn12.ps"},
        {"a/b/c.ps", "c.ps"},
        {"dir/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(psTitle(c.name), c.title) << c.name;
}

TEST_F(PsMap, EmptyPlotListDrawsOnlyTheStyleSetUp)
{
    EXPECT_EQ(planets(), normalSetUp);
    // A nonzero optNormalMap selects the symbol style, and zero the style with discs and number
    // labels.
    optNormalMap = 1;
    EXPECT_EQ(planets(), symbolSetUp);
}

// Entry (3, 4) is centred in its cell at (3.5, 4.5), and all parts are offsets from there: the
// natDef label at x 3.5 - 0.6 = 2.9, the forts at 3.5 + 0.45 = 3.95, the planet number at y 4.5 +
// 0.4125 = 4.9125. The white disc has to come before the glyph, or it would paint over it.
TEST_F(PsMap, NormalStyleEntryWithNatDefAndFortsIsDrawnInFull)
{
    optNatDef = 1;
    addEntry(home, 17, 3, 4, psOwn, 2, 0, 5, 12);
    const std::string expected =
        std::string(normalSetUp) +
        "\n1.0 setgray\nnewpath 3.50000 4.50000 0.30000 0 360 arc fill\n"
        "newpath 2.90000 4.25000 moveto (5) c_number\n0.0 setgray\n"
        "newpath 2.90000 4.25000 moveto (5) center show\n"
        "\n1.0 setgray\nnewpath 3.95000 4.25000 moveto (12) l_number\n0.0 setgray\n"
        "newpath 3.80000 4.31000 moveto (12) show\n"
        "0.0 setgray\nnewpath 3.50000 4.50000 0.30000 0 360 arc fill\n" +
        numberLabel("3.50000", "4.91250", 17);
    EXPECT_EQ(planets(), expected);
}

// The natDef label needs both optNatDef and a nonzero value. The forts label ignores that option
// and needs a count above 0, so 0 and the unknown value -1 both leave it out.
TEST_F(PsMap, NormalStyleLabelsFollowTheirOwnRules)
{
    struct Case {
        int natDefOption;
        uint8_t natDef;
        int16_t forts;
        bool natDefLabel;
        bool fortsLabel;
    } cases[] = {
        {1, 0, 3, false, true},  {0, 4, 3, false, true},   {1, 4, 0, true, false},
        {1, 4, -1, true, false}, {0, 0, -1, false, false},
    };
    for (const Case& c : cases) {
        // The plot list outlives a loop pass, so without clearing it the entries of earlier cases
        // would be drawn too.
        clearPlotList(home->plotList);
        optNatDef = c.natDefOption;
        addEntry(home, 1, 0, 0, psNeutral, 0, 0, c.natDef, c.forts);
        const std::string page = planets();
        EXPECT_EQ(page.find("c_number\n0.0 setgray\nnewpath -0.10000 0.25000 moveto") !=
                      std::string::npos,
                  c.natDefLabel)
            << c.natDefOption << " " << int(c.natDef) << " " << c.forts;
        EXPECT_EQ(page.find("l_number") != std::string::npos, c.fortsLabel)
            << c.natDefOption << " " << int(c.natDef) << " " << c.forts;
    }
}

// With plotStatus on, psOwn alone does not give the filled disc: with owner 3 in player 2's game
// the planet gets the cross. Status values without a glyph of their own, such as 9, fall back to
// the ring. With plotStatus off, own and enemy planets look alike, a ring with a dot.
TEST_F(PsMap, NormalStyleGlyphFollowsStatusAndOwner)
{
    const std::string ring = "newpath 1.50000 1.50000 0.30000 0 360 arc stroke\n";
    // The path starts at the centre, moves to the upper right corner, draws to the lower left,
    // moves up 0.6 to the upper left and draws to the lower right.
    const std::string cross =
        "newpath 1.50000 1.50000 moveto\n0.30000 0.30000 rmoveto -0.60000 -0.60000 rlineto "
        "0 0.60000 rmoveto 0.60000 -0.60000 rlineto stroke\n";
    struct Case {
        int plot;
        uint16_t status;
        int16_t owner;
        std::string glyph;
    } cases[] = {
        {1, psNeutral, 0, "newpath 1.50000 1.50000 0.13500 0 360 arc fill\n"},
        {1, psOwn, 2, "newpath 1.50000 1.50000 0.30000 0 360 arc fill\n"},
        {1, psOwn, 3, cross},
        {1, psEnemy, 3, cross},
        {1, psUnknown, 0, ring},
        {1, 3, 0, ring},
        {1, 9, 2, ring},
        {0, psOwn, 2, ring + "newpath 1.50000 1.50000 0.09000 0 360 arc fill\n"},
        {0, psEnemy, 3, ring + "newpath 1.50000 1.50000 0.09000 0 360 arc fill\n"},
    };
    for (const Case& c : cases) {
        clearPlotList(home->plotList);
        plotStatus = c.plot;
        addEntry(home, 8, 1, 1, c.status, c.owner);
        const std::string expected =
            std::string(normalSetUp) +
            "\n1.0 setgray\nnewpath 1.50000 1.50000 0.30000 0 360 arc fill\n0.0 setgray\n" +
            c.glyph + numberLabel("1.50000", "1.91250", 8);
        EXPECT_EQ(planets(), expected) << c.plot << " " << c.status << " " << c.owner;
    }
}

TEST_F(PsMap, CoordinatesCarryTheCentringOffsetAndTheirSign)
{
    // In x, -1 + 0.5 offset + 0.5 for the cell centre gives 0; in y, 0 + 3.5 + 0.5 gives 4. The
    // symbol style starts its character 0.75 left of and below that centre, hence -0.75 and 3.25.
    corr = MapCorrection{0.5, 3.5};
    addEntry(home, 2, -1, 0, psUnknown);
    const std::string page = planets();
    EXPECT_NE(page.find("newpath 0.00000 4.00000 0.30000 0 360 arc fill\n"), std::string::npos);
    optNormalMap = 1;
    EXPECT_NE(planets().find("-0.75000 3.25000 moveto (\\77) show\n"), std::string::npos);
}

// Spy range, natDef and forts leave no trace in this style, even with optNatDef on. Owner 77 still
// has a code, while 78 and -1 must be caught before the table lookup and get \77.
TEST_F(PsMap, SymbolStyleDrawsTheOwnerCodeOnly)
{
    optNormalMap = 1;
    optNatDef = 1;
    addEntry(home, 1, 3, 4, psOwn, 2, 5, 7, 9);
    addEntry(home, 2, 10, 20, psEnemy, 77);
    addEntry(home, 3, 0, 0, psEnemy, 78);  // outside the table
    addEntry(home, 4, 0, 0, psEnemy, -1);  // outside the table
    EXPECT_EQ(planets(), std::string(symbolSetUp) +
                             "2.75000 3.75000 moveto (\\247) show\n"
                             "9.75000 19.75000 moveto (\\322) show\n"
                             "-0.25000 -0.25000 moveto (\\77) show\n"
                             "-0.25000 -0.25000 moveto (\\77) show\n");
}

// The option matters only for owner 0: each status but psUnknown then changes \77 to \111. A
// planet with an owner keeps the owner's code.
TEST_F(PsMap, SymbolStyleMarksScoutedNeutralPlanetsOnlyWithTheScoutedOption)
{
    optNormalMap = 1;
    struct Case {
        int scouted;
        int16_t owner;
        uint16_t status;
        const char* code;
    } cases[] = {
        {1, 0, psUnknown, "\\77"}, {1, 0, psNeutral, "\\111"}, {1, 0, psEnemy, "\\111"},
        {1, 0, 7, "\\111"},        {1, 1, psEnemy, "\\324"},   {0, 0, psNeutral, "\\77"},
    };
    for (const Case& c : cases) {
        clearPlotList(home->plotList);
        optScouted = c.scouted;
        addEntry(home, 5, 1, 1, c.status, c.owner);
        EXPECT_EQ(planets(),
                  std::string(symbolSetUp) + "0.75000 0.75000 moveto (" + c.code + ") show\n")
            << c.scouted << " " << c.owner << " " << c.status;
    }
}

// Drawn without the prolog, owner 2 has code \247 and owner 1 has \324. Writing a whole page
// exchanges the two, so this test has to go through writePsMap rather than planets().
TEST_F(PsMap, SymbolStyleOwnPlanetsTakePlayerOnesCodeAfterTheProlog)
{
    optNormalMap = 1;
    addEntry(home, 1, 1, 1, psOwn, 2);
    addEntry(home, 2, 2, 2, psEnemy, 1);
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(writePsMap(dir + "/map", home), fsOk);
    const std::string page = readWholeFile(dir + "/map.ps");
    EXPECT_NE(page.find("0.75000 0.75000 moveto (\\324) show\n"
                        "1.75000 1.75000 moveto (\\247) show\n"),
              std::string::npos);
}

// Each case's setUp builds its own game and sets homePlayer, so SetUp only clears the globals.
class PsMapPage : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override { resetPsState(); }
    void TearDown() override { resetPsState(); }
};

TEST_P(PsMapPage, WholePageMatchesTheExpectedFile)
{
    GetParam().setUp();
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(writePsMap(dir + "/" + GetParam().name, homePlayer), fsOk);
    const std::string expected =
        readWholeFile(std::string(VX_FIXTURES) + "/" + GetParam().name + ".ps");
    // Stops at an empty expected text, so that the failure points at the expected file and not at
    // the page.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(maskCreationDate(readWholeFile(dir + "/" + GetParam().name + ".ps")), expected);
}

TEST_P(PsMapPage, GhostscriptRendersThePage)
{
    GetParam().setUp();
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(writePsMap(dir + "/" + GetParam().name, homePlayer), fsOk);
    expectGhostscriptRenders(dir + "/" + GetParam().name + ".ps");
}

INSTANTIATE_TEST_SUITE_P(Pages, PsMapPage, ::testing::ValuesIn(pageCases()),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name unique. The same name is the stem of the page and
                             // of its expected file.
                             return std::string(info.param.name);
                         });

// Checks the checker itself: a real PostScript error has to be reported, while a missing font,
// which Ghostscript replaces with a notice, must still count as rendered.
TEST(Ghostscript, PostScriptErrorFailsAndFontSubstitutionDoesNot)
{
    if (!ghostscriptAvailable()) {
        if (ghostscriptRequired()) {
            FAIL() << "VX_REQUIRE_GHOSTSCRIPT=1 but " << ghostscriptMissingNote;
        }
        GTEST_SKIP() << ghostscriptMissingNote;
    }
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_TRUE(writeWholeFile(dir + "/bad.ps", "%!PS\n1 2 3 nosuchoperator\nshowpage\n"));
    const GhostscriptResult bad = renderWithGhostscript(dir + "/bad.ps");
    EXPECT_FALSE(bad.rendered);
    EXPECT_NE(bad.output.find("Error: /undefined in nosuchoperator"), std::string::npos)
        << bad.output;
    ASSERT_TRUE(writeWholeFile(dir + "/font.ps",
                               "%!PS\n/NoSuchFamily-BoldItalic findfont 44 scalefont setfont\n"
                               "100 100 moveto (x) show\nshowpage\n"));
    const GhostscriptResult font = renderWithGhostscript(dir + "/font.ps");
    EXPECT_TRUE(font.rendered) << font.output;
}

TEST_F(PsMap, PageEndsWithTheTrailerAndTheTitleNamesTheFile)
{
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(writePsMap(dir + "/turn12", home), fsOk);
    const std::string page = readWholeFile(dir + "/turn12.ps");
    EXPECT_EQ(page.rfind("%!PS-Adobe-1.0\n%%Title: turn12.ps\n%%Creator: VXCHART\n", 0), 0u);
    const std::string end = "%%BoundingBox:36 427 559 770\n";
    // Guards the subtraction below, which would wrap around on a page shorter than the trailer.
    ASSERT_GE(page.size(), end.size());
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
}

// The largest game: 50 players and 32767 planets in a universe of 255, every overlay and the
// raster switched on. Every planet is drawn, and the page is done without a lookup that walks
// the plot list.
TEST_F(PsMap, LargestGameIsDrawnCompletely)
{
    // SetUp has already made the small game, so it is dropped before the large one is built.
    resetPsState();
    home = setUpGame(50, 255, 7);
    gameBase.maxPlanets = 32767;
    size_t labels = 0;
    for (int n = 1; n <= 32767; ++n) {
        // n % 255 and n / 255 together are different for every n, so no two planets share a cell.
        // Planet 1 lands at (2, 1), planet 255 at (1, 2).
        const int16_t x = static_cast<int16_t>(1 + n % 255);
        const int16_t y = static_cast<int16_t>(1 + (n / 255) % 255);
        const uint8_t natDef = static_cast<uint8_t>(n % 3);
        addEntry(home, static_cast<int16_t>(n), x, y, static_cast<uint16_t>(n % 5),
                 static_cast<int16_t>(n % 51), static_cast<int16_t>(n % 7), natDef,
                 static_cast<int16_t>(n % 4 - 1));
        // Each planet has one number label through c_number, and one more when natDef is not 0.
        // Forts use l_number and are not counted. That makes 32767 + 21845 = 54612.
        labels += 1 + (natDef != 0 ? 1 : 0);
    }
    for (int p = 0; p < 50; ++p)
        gameBase.players[static_cast<size_t>(p)]->homePL = static_cast<int16_t>(600 * p + 1);
    for (int i = 0; i < 2000; ++i) {
        Limes point;
        point.x = i % 255;
        point.y = (i * 7) % 255;
        point.line = static_cast<int16_t>(i / 10);
        home->limes.push_back(point);
    }
    optNatDef = optSpyRanges = optCircles = optBoundaries = optRaster = 1;
    for (int i = 0; i < maxCircleRadii; ++i) circleRadius[i] = static_cast<int16_t>(5 * (i + 1));

    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(writePsMap(dir + "/large", home), fsOk);
    const std::string page = readWholeFile(dir + "/large.ps");
    size_t found = 0;
    for (size_t at = page.find(") c_number\n"); at != std::string::npos;
         at = page.find(") c_number\n", at + 1))
        ++found;
    EXPECT_EQ(found, labels);
    EXPECT_NE(page.find("moveto (32767) center show\n"), std::string::npos);
    // Planet 1, the first player's home planet, has its centre at (2.5, 1.5).
    EXPECT_NE(page.find("newpath 2.50000 1.50000 25.5 0 360 arc\n"), std::string::npos);

    optNormalMap = 1;
    ASSERT_EQ(writePsMap(dir + "/symbols", home), fsOk);
    EXPECT_NE(readWholeFile(dir + "/symbols.ps").find("( Player50) show\n"), std::string::npos);
}

TEST_F(PsMap, VerboseNamesTheFileWritten)
{
    optVerbose = 1;
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    vxtest::StderrCapture captured;
    EXPECT_EQ(writePsMap(dir + "/out.ps", home), fsOk);
    EXPECT_EQ(captured.text(), "writing " + dir + "/out.ps\n");
}

TEST_F(PsMap, QuietWithoutVerbose)
{
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    vxtest::StderrCapture captured;
    EXPECT_EQ(writePsMap(dir + "/out", home), fsOk);
    EXPECT_EQ(captured.text(), "");
    EXPECT_TRUE(fs::exists(dir + "/out.ps"));
}

TEST_F(PsMap, OutputPathLongerThanTheOldBufferIsWritten)
{
    ScratchDir scratch;
    std::string dir = scratch.path().string();
    // Each level adds 36 characters, so six add 216 and pass 200 however short the scratch path
    // is.
    for (int i = 0; i < 6; ++i) dir += "/directory_with_a_rather_long_name_" + std::to_string(i);
    fs::create_directories(dir);
    const std::string name = dir + "/turn12";
    ASSERT_GT(name.size(), 200u);
    EXPECT_EQ(writePsMap(name, home), fsOk);
    EXPECT_EQ(readWholeFile(name + ".ps").rfind("%!PS-Adobe-1.0\n%%Title: turn12.ps\n", 0), 0u);
}

TEST_F(PsMap, FileThatCannotBeCreatedWritesNothingAndSaysNothing)
{
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    optVerbose = 1;
    vxtest::StderrCapture captured;
    // The message naming the file must not appear before the file has been created, and the
    // missing directory is not made.
    EXPECT_EQ(writePsMap(dir + "/missing/turn12", home), fsCannotCreate);
    EXPECT_EQ(captured.text(), "");
    EXPECT_FALSE(fs::exists(dir + "/missing"));
}

TEST_F(PsMap, FullDeviceIsAWriteError)
{
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    // Opening /dev/full succeeds and writing to it fails, so the status has to come from the
    // writing. The link carries the suffix because writePsMap adds it to "full".
    fs::create_symlink("/dev/full", dir + "/full.ps");
    EXPECT_EQ(writePsMap(dir + "/full", home), fsWriteError);
}

TEST_F(PsMap, FileSizeLimitIsAWriteError)
{
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    const std::string name = dir + "/limited";
    // The size limit holds for the whole process, so it is set only in the child that EXPECT_EXIT
    // starts. The child's exit code is the FileStatus.
    auto writeLimited = [&name]() {
        vxtest::limitFileSize(1000);
        std::_Exit(writePsMap(name, homePlayer));
    };
    // The earlier page stays as it was, and the cut new one is not left behind.
    ASSERT_TRUE(writeWholeFile(name + ".ps", "%!PS earlier page\n"));
    EXPECT_EXIT(writeLimited(), ::testing::ExitedWithCode(fsWriteError), "");
    EXPECT_EQ(readWholeFile(name + ".ps"), "%!PS earlier page\n");
    // One directory entry, the earlier page, shows that no partial or temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PsMap, StandardOutputGetsThePageAndStaysOpen)
{
    home->fileBase = "maps/anna";
    optVerbose = 1;
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    const std::string out = dir + "/stdout.txt";
    const std::string err = dir + "/stderr.txt";
    // Redirecting the streams would disturb the test program's own output, so it happens in the
    // child. Exit codes 98 and 99 mark a failed redirection and a failed flush.
    auto writeToStdout = [&out, &err]() {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            std::_Exit(98);
        const FileStatus status = writePsMap("-", homePlayer);
        // Appears after the trailer only if writePsMap left stdout open. The explicit flushes are
        // needed because _Exit does not write out stdio buffers.
        std::fputs("still open\n", stdout);
        std::fflush(stderr);
        std::_Exit(std::fflush(stdout) == 0 ? status : 99);
    };
    EXPECT_EXIT(writeToStdout(), ::testing::ExitedWithCode(fsOk), "");
    const std::string page = readWholeFile(out);
    // With "-" the title and the message still use the name made from fileBase, although the page
    // goes to standard output.
    EXPECT_EQ(page.rfind("%!PS-Adobe-1.0\n%%Title: anna.ps\n", 0), 0u);
    EXPECT_NE(page.find("%%BoundingBox:36 427 559 770\nstill open\n"), std::string::npos);
    EXPECT_EQ(readWholeFile(err), "writing maps/anna.ps\n");
}

TEST_F(PsMap, FullStandardOutputIsAWriteError)
{
    // _Exit drops whatever is still buffered, so writePsMap itself has to flush standard output
    // and notice the failure before it returns.
    auto writeToFullStdout = []() {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) std::_Exit(98);
        std::_Exit(writePsMap("-", homePlayer));
    };
    EXPECT_EXIT(writeToFullStdout(), ::testing::ExitedWithCode(fsWriteError), "");
}

}  // namespace
