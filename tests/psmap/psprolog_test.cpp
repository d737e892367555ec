/*
 * Checks the page header that writePsProlog produces: comments, title, footers, scaling, frame,
 * clip and, in symbol style, the player legend. The fixture sets up five players on a universe of
 * 30 with player 3 as the own one, and prolog() returns the whole header as text. Most tests
 * change one global option and then search for the lines it affects; one compares everything with
 * a stored page. The creation date varies between runs, so whole-page comparisons mask it first.
 * Writing a symbol legend also changes the global symbol table, which the fixture's resets undo.
 */
#include "psprolog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "mapoptions.h"
#include "pagetest.h"
#include "psmap.h"

namespace {

class PsProlog : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetPsState();
        home = setUpGame(5, 30, 3);
    }
    void TearDown() override { resetPsState(); }

    std::string prolog()
    {
        return captureOutput([this](FILE* out) { writePsProlog(out, "turn12.ps", home); });
    }

    Player* home = nullptr;
};

// Each special character gets its own backslash, and the added ones are not escaped again: the
// four characters of the last case become eight.
TEST(PsEscape, PutsABackslashBeforeParenthesesAndBackslashes)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Anna", "Anna"},           {"", ""}, {"(x)", "\\(x\\)"}, {"a\\b", "a\\\\b"},
        {"))\\(", "\\)\\)\\\\\\("},
    };
    for (const Case& c : cases) EXPECT_EQ(psEscape(c.text), c.escaped) << c.text;
}

TEST(CreationDate, IsWeekdayMonthTwoDigitDayTimeAndYear)
{
    const char* saved = std::getenv("TZ");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string savedTz = saved ? saved : "";
    // The date is formatted in local time, so the zone is fixed to make the expected texts hold on
    // any machine. The checks that follow are EXPECT, not ASSERT, so that a failure still reaches
    // the code that restores the zone.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(formatCreationDate(0), "Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(formatCreationDate(1000000000), "Sun Sep 09 01:46:40 2001");
    EXPECT_EQ(formatCreationDate(1700000000), "Tue Nov 14 22:13:20 2023");
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library take up the restored zone, which later tests in this process use.
    tzset();
}

TEST_F(PsProlog, WholeNormalPrologMatchesTheExpectedPage)
{
    EXPECT_EQ(maskCreationDate(prolog()),
              readWholeFile(std::string(VX_FIXTURES) + "/prolog_normal.ps"));
}

TEST_F(PsProlog, CreationDateLineHoldsTheCurrentCalendarText)
{
    const std::time_t before = std::time(nullptr);
    const std::string page = prolog();
    const std::time_t after = std::time(nullptr);
    // The clock may tick while the page is written: one of the seconds in between is the one.
    bool found = false;
    // Tries each second from before to after. The search includes the line that follows the date,
    // so it also pins the date's place in the header.
    for (std::time_t when = before; when <= after && !found; ++when)
        found = page.find("\n%%CreationDate: " + formatCreationDate(when) +
                          "\n%%DocumentFonts: (atend)\n") != std::string::npos;
    EXPECT_TRUE(found) << page.substr(0, 200);
}

// The prefix is dropped only as a capital VX at the very start, so "vx12" and "XVX12" stay whole
// and "V" is too short to match. Escaping applies to what is left: "VX(1)\2" loses its VX and then
// gets three backslashes.
TEST_F(PsProlog, TitleDropsALeadingCapitalVXFromTheGameId)
{
    struct Case {
        const char* id;
        const char* line;
    } cases[] = {
        {"VX12", "(Voxarion #12) center show\n"},
        {"vx12", "(Voxarion #vx12) center show\n"},
        {"XVX12", "(Voxarion #XVX12) center show\n"},
        {"VX", "(Voxarion #) center show\n"},
        {"V", "(Voxarion #V) center show\n"},
        {"VX(1)\\2", "(Voxarion #\\(1\\)\\\\2) center show\n"},
    };
    for (const Case& c : cases) {
        gameBase.gameId = c.id;
        EXPECT_NE(prolog().find(std::string("newpath 295 740 moveto\n") + c.line),
                  std::string::npos)
            << c.id;
    }
}

TEST_F(PsProlog, TitleCommentKeepsTheNameUnescaped)
{
    const std::string page =
        captureOutput([this](FILE* out) { writePsProlog(out, "a(b).ps", home); });
    // The position found equals the length of the first line, which proves that the title comment
    // is the second line. Comment lines are not PostScript strings, so the parentheses stay as
    // they are.
    EXPECT_EQ(page.find("%%Title: a(b).ps\n"), std::string("%!PS-Adobe-1.0\n").size());
}

TEST_F(PsProlog, ScaleShrinksOneDirectionByTheScaleFactor)
{
    struct Case {
        int16_t size;
        double scale;
        const char* line;
    } cases[] = {
        {30, 1.0, "17.01493 17.01493 scale\n"}, {30, 0.5, "8.50747 17.01493 scale\n"},
        {30, 2.0, "17.01493 8.50747 scale\n"},  {8, 1.0, "57.43100 57.43100 scale\n"},
        {9, 1.0, "56.71644 56.71644 scale\n"},
    };
    for (const Case& c : cases) {
        mapSize = c.size;
        mapScale = c.scale;
        EXPECT_NE(prolog().find(std::string("\n39 138.6 translate\n") + c.line), std::string::npos)
            << c.size << " " << c.scale;
    }
}

TEST_F(PsProlog, FrameIsDrawnOnlyWithRasterOnAPartMap)
{
    const std::string frame =
        "0.0 setgray\n\n0.1 setlinewidth\n\nnewpath\n0.4 0.4 moveto\n12.6 0.4 lineto\n"
        "12.6 12.6 lineto\n0.4 12.6 lineto\n0.4 0.4 lineto\nclosepath\nstroke\n\n";
    struct Case {
        int raster;
        int16_t size;
        bool framed;
    } cases[] = {{0, 12, false}, {1, 12, true}, {1, 30, false}, {0, 30, false}};
    for (const Case& c : cases) {
        optRaster = c.raster;
        mapSize = c.size;
        const std::string page = prolog();
        // The word closepath is a sufficient sign of the frame, because the clip path returns to
        // its start with a lineto instead.
        EXPECT_EQ(page.find("closepath") != std::string::npos, c.framed)
            << c.raster << " " << c.size;
        if (c.framed) {
            EXPECT_NE(page.find("scale\n" + frame + "\nnewpath\n0.5 0.5 moveto\n"),
                      std::string::npos);
        }
    }
}

TEST_F(PsProlog, ClipIsTheShownSquare)
{
    mapSize = 12;
    const std::string page = prolog();
    const std::string clip =
        "\nnewpath\n0.5 0.5 moveto\n12.5 0.5 lineto\n12.5 12.5 lineto\n"
        "0.5 12.5 lineto\n0.5 0.5 lineto\nclip\n\n";
    // Guards the unsigned subtraction below, which would wrap round on a page shorter than the
    // clip text.
    ASSERT_GE(page.size(), clip.size());
    EXPECT_EQ(page.substr(page.size() - clip.size()), clip);
}

TEST_F(PsProlog, GhostscriptOptionAddsOnlyTheTranslate)
{
    // Masked because the two pages may be written in different seconds.
    const std::string plain = maskCreationDate(prolog());
    optGhostscript = 1;
    std::string shifted = maskCreationDate(prolog());
    const std::string added = "\n0 -20 translate\n";
    const size_t at = shifted.find("%%EndPageSetup\n") + std::string("%%EndPageSetup\n").size();
    // Must stop the test on failure: the erase below would otherwise cut out unrelated text.
    ASSERT_EQ(shifted.compare(at, added.size(), added), 0);
    shifted.erase(at, added.size());
    EXPECT_EQ(shifted, plain);
}

TEST_F(PsProlog, NormalLayoutFootersStandAtTheBottom)
{
    EXPECT_NE(prolog().find("/Courier-Bold findfont 8.0 scalefont setfont\n"
                            "newpath 545 56 moveto\n"
                            "(- Ein Druckerzeugnis von Voxarion Tools -) right show\n"
                            "newpath 45 56 moveto\n"
                            "(- VXCHART  V2.5  11 July 1994 -) show\n"
                            "\n39 138.6 translate\n"),
              std::string::npos);
}

// After the turn by -90 degrees a point (x, y) lands at (y, -x) on the page, so (-150, 558) is
// (558, 150) and (-650, 558) is (558, 650). Both footers run down the right-hand side, and the
// closing 90 rotate restores the axes for the map.
TEST_F(PsProlog, SymbolLayoutRaisesTheTitleAndTurnsTheFooters)
{
    optNormalMap = 1;
    const std::string page = prolog();
    EXPECT_NE(page.find("newpath 295 750 moveto\n(Voxarion #12) center show\n"), std::string::npos);
    EXPECT_NE(page.find("newpath 295 710 moveto\n(Stardate 17) center show\n"), std::string::npos);
    EXPECT_NE(page.find("-90 rotate\nnewpath -150 558 moveto\n"
                        "(- Ein Druckerzeugnis von Voxarion Tools -) right show\n"
                        "newpath -650 558 moveto\n(- VXCHART  V2.5  11 July 1994 -) show\n"
                        "90 rotate\n"),
              std::string::npos);
}

// Entries fill four columns 132 points apart, in rows 8 points apart, so the fifth player starts
// the second row at 690. A home's coordinates are looked up in the plot list; they stay blank for
// planet 77, which is not listed, and for an unset home 0 even when planet 0 is listed. Symbols
// stand 10 points to the left of their entry.
TEST_F(PsProlog, LegendOfFivePlayersExchangesTheOwnSymbolWithPlayerOnes)
{
    optNormalMap = 1;
    gameBase.players[0]->homePL = 9;
    gameBase.players[1]->name = "Tom (x)\\";
    home->homePL = 4;
    gameBase.players[3]->homePL = 77;  // not in the map
    addEntry(home, 4, 15, 15, psOwn, 3);
    addEntry(home, 9, 2, 29, psEnemy, 1);
    addEntry(home, 0, 7, 7, psNeutral);  // a map line may name planet 0; Player5's 0 is unset
    const std::string legend =
        "50 698 moveto (  2  29) show\n( Player1) show\n"
        "182 698 moveto (       ) show\n( Tom \\(x\\)\\\\) show\n"
        "314 698 moveto ( 15  15) show\n( Player3) show\n"
        "446 698 moveto (       ) show\n( Player4) show\n"
        "50 690 moveto (       ) show\n( Player5) show\n"
        "/Symbol findfont 8.0 scalefont setfont\n"
        "40 698 moveto (\\250) show\n"
        "172 698 moveto (\\247) show\n"
        "304 698 moveto (\\324) show\n"
        "436 698 moveto (\\251) show\n"
        "40 690 moveto (\\101) show\n"
        "\n39 138.6 translate\n";
    EXPECT_NE(prolog().find("90 rotate\n" + legend), std::string::npos);
    // The table is indexed by player number from 1, unlike gameBase.players. Its values are
    // decimal numbers whose digits are written after a backslash, where PostScript reads them as
    // octal: 324 becomes \324.
    EXPECT_EQ(playerSymbols[3], 324);
    EXPECT_EQ(playerSymbols[1], 250);
    EXPECT_EQ(playerSymbols[2], 247);
}

TEST_F(PsProlog, LegendWithoutSymbolStyleIsNotWrittenAndNothingIsExchanged)
{
    const std::string page = prolog();
    EXPECT_EQ(page.find("/Symbol"), std::string::npos);
    EXPECT_EQ(playerSymbols[1], 324);
    EXPECT_EQ(playerSymbols[3], 250);
}

// Player 24 has index 23, which is row 5, column 3, at 698 - 5 * 8 = 658. From row 6 on the
// entries restart at 114, so player 50, index 49, is in row 12, column 1, at 114 - 6 * 8 = 66.
TEST_F(PsProlog, LegendOfFiftyPlayersContinuesBelowTheMapFromRowSix)
{
    resetPsState();
    // home must be assigned again, since prolog() passes it on and the old game has just been
    // reset.
    home = setUpGame(50, 30, 1);
    optNormalMap = 1;
    const std::string page = prolog();
    struct Case {
        const char* text;
    } cases[] = {
        {"446 658 moveto (       ) show\n( Player24) show\n"},  // row 5, column 3
        {"50 114 moveto (       ) show\n( Player25) show\n"},   // row 6
        {"182 66 moveto (       ) show\n( Player50) show\n"},   // row 12, column 1
        {"40 698 moveto (\\324) show\n"},                       // own player 1: no exchange
        {"436 658 moveto (\\126) show\n"},                      // player 24
        {"172 66 moveto (\\345) show\n"},                       // player 50
    };
    for (const Case& c : cases) EXPECT_NE(page.find(c.text), std::string::npos) << c.text;
    EXPECT_EQ(page.find("( Player51)"), std::string::npos);
}

// Size 0 is raised to 1 before the division, giving the full 459.448 points to one cell and a clip
// square that ends at 1.5.
TEST_F(PsProlog, ShownSizeBelowOneIsDrawnAsOneCell)
{
    mapSize = 0;
    const std::string page = prolog();
    EXPECT_NE(page.find("459.44800 459.44800 scale\n"), std::string::npos);
    EXPECT_NE(page.find("1.5 1.5 lineto\n"), std::string::npos);
}

}  // namespace
