/*
 * Checks the PostScript text of the spy-range discs, the home circles and the boundary lines
 * against whole expected strings, so a changed digit, space or order fails. Every test starts from
 * reset globals and a game of three players in a universe of 64 owned by player 1, then fills the
 * plot list, the radii or the limes and captures what one writer puts out. The view offset corr
 * and debugLevel are globals the writers read, so tests set them before capturing.
 */
#include "psoverlays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mapoptions.h"
#include "pagetest.h"
#include "playerdata.h"
#include "psmap.h"

namespace {

class PsOverlays : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first: setUpGame sets the view for this game, and a later reset would
        // put those globals back to their start values.
        resetPsState();
        home = setUpGame(3, 64, 1);
    }
    void TearDown() override { resetPsState(); }

    std::string spyRanges()
    {
        return captureOutput([this](FILE* out) { writeSpyRanges(out, home); });
    }
    std::string circles()
    {
        return captureOutput([this](FILE* out) { writeHomeCircles(out, home); });
    }
    std::string boundaries()
    {
        return captureOutput([this](FILE* out) { writeBoundaries(out, home); });
    }

    Player* home = nullptr;
};

// Takes the final page values: the caller has already added half a cell to the centre and to the
// radius, so range 5 at cell 63 is passed as 63.5 and 5.5.
std::string disc(double x, double y, double r)
{
    char line[96];
    std::snprintf(line, sizeof line, "newpath %.5f %.5f %.5f 0 360 arc fill\n", x, y, r);
    return line;
}

// The limits are tested on whole cells without the half cell. With range 5, x = 58 gives 63, which
// is not above 63, so there is one disc; x = 59 gives 64 and a copy at 59.5 - 64 = -4.5. On the
// low side x = 7 gives 2 and no copy, x = 6 gives 1 and a copy at 70.5. At (1, 1) both axes wrap,
// yet no disc appears at (65.5, 65.5). Range 0 draws nothing, though the gray is still set.
TEST_F(PsOverlays, SpyRangesWrapAtTheEdgesOfTheUniverse)
{
    // S = 64: a copy for x + r > 63, x - r < 2, y + r > 63 and y - r < 2, never diagonal.
    struct Case {
        int16_t x, y, range;
        std::string discs;
    } cases[] = {
        {63, 32, 5, disc(63.5, 32.5, 5.5) + disc(-0.5, 32.5, 5.5)},
        {6, 32, 5, disc(6.5, 32.5, 5.5) + disc(70.5, 32.5, 5.5)},
        {7, 32, 5, disc(7.5, 32.5, 5.5)},
        {58, 32, 5, disc(58.5, 32.5, 5.5)},
        {59, 32, 5, disc(59.5, 32.5, 5.5) + disc(-4.5, 32.5, 5.5)},
        {1, 1, 5, disc(1.5, 1.5, 5.5) + disc(65.5, 1.5, 5.5) + disc(1.5, 65.5, 5.5)},
        {32, 63, 2, disc(32.5, 63.5, 2.5) + disc(32.5, -0.5, 2.5)},
        {32, 3, 2, disc(32.5, 3.5, 2.5) + disc(32.5, 67.5, 2.5)},
        {32, 32, 40,
         disc(32.5, 32.5, 40.5) + disc(-31.5, 32.5, 40.5) + disc(96.5, 32.5, 40.5) +
             disc(32.5, -31.5, 40.5) + disc(32.5, 96.5, 40.5)},
        {63, 63, 0, ""},
    };
    for (const Case& c : cases) {
        // All cases share one player, so without this the discs of earlier cases would turn up in
        // later pages.
        clearPlotList(home->plotList);
        addEntry(home, 1, c.x, c.y, psOwn, 1, c.range);
        EXPECT_EQ(spyRanges(), "0.90 setgray\n" + c.discs) << c.x << " " << c.y << " " << c.range;
    }
}

// Page positions are cell + 0.5 + corr: planet 9 at (20, 20) lands on 20 + 0.5 + 0.5 = 21 and 20 +
// 0.5 + 3.5 = 24. It precedes planet 4 because it was added first, not by number, and planet 3 is
// left out for its range of 0.
TEST_F(PsOverlays, SpyRangesOfEveryStatusInListOrderWithTheViewOffset)
{
    corr = MapCorrection{0.5, 3.5};
    addEntry(home, 9, 20, 20, psEnemy, 2, 3);
    addEntry(home, 3, 30, 30, psUnknown, 0, 0);
    addEntry(home, 4, 10, 10, psNeutral, 0, 2);
    EXPECT_EQ(spyRanges(), "0.90 setgray\n" + disc(21, 24, 3.5) + disc(11, 14, 2.5));
}

// The circles follow the players, not the plot list: planet 6 is added first but drawn last, as it
// is the home of player 3. The line settings are repeated for each home found, not for each
// radius. At x = 60 radius 10 reaches 70 and gets a copy at 60.5 - 64 = -3.5, while radius 3
// reaches exactly 63 and gets none.
TEST_F(PsOverlays, HomeCirclesOfEveryPlayerWhoseHomeIsOnTheMap)
{
    circleRadius[0] = 10;
    circleRadius[1] = 3;
    home->homePL = 5;
    // The players table counts from 0, so slot 1 is player 2, whose home 0 means that none is
    // known and draws nothing.
    gameBase.players[1]->homePL = 0;
    gameBase.players[2]->homePL = 6;
    addEntry(home, 6, 60, 30, psEnemy, 3);
    addEntry(home, 5, 30, 30, psOwn, 1);
    const std::string set = "0.08 setlinewidth\n[0.4 0.2 0.2 0.2] 0 setdash 1 setlinecap\n";
    EXPECT_EQ(circles(), "\n0.0 setgray\n" + set +
                             "newpath 30.50000 30.50000 10.5 0 360 arc\nstroke\n"
                             "newpath 30.50000 30.50000 3.5 0 360 arc\nstroke\n" +
                             set +
                             "newpath 60.50000 30.50000 10.5 0 360 arc\nstroke\n"
                             "newpath -3.50000 30.50000 10.5 0 360 arc stroke\n"
                             "newpath 60.50000 30.50000 3.5 0 360 arc\nstroke\n");
}

// The 7 behind the zero is never drawn, so the radii must be filled without gaps. The one circle
// wraps on both axes: 1 - 4 is below 2 and gives the copy at 65.5, 62 + 4 is above 63 and gives
// the copy at -1.5.
TEST_F(PsOverlays, HomeCirclesStopAtTheFirstZeroRadius)
{
    circleRadius[0] = 4;
    circleRadius[1] = 0;
    circleRadius[2] = 7;
    home->homePL = 5;
    addEntry(home, 5, 1, 62, psOwn, 1);
    EXPECT_EQ(circles(),
              "\n0.0 setgray\n0.08 setlinewidth\n"
              "[0.4 0.2 0.2 0.2] 0 setdash 1 setlinecap\n"
              "newpath 1.50000 62.50000 4.5 0 360 arc\nstroke\n"
              "newpath 65.50000 62.50000 4.5 0 360 arc stroke\n"
              "newpath 1.50000 -1.50000 4.5 0 360 arc stroke\n");
}

TEST_F(PsOverlays, HomeCirclesWithoutAnyHomeOnTheMapWriteOnlyTheGray)
{
    circleRadius[0] = 4;
    home->homePL = 5;
    gameBase.players[1]->homePL = 8;
    addEntry(home, 6, 30, 30, psOwn, 1);
    addEntry(home, 0, 20, 20, psNeutral);  // a map line may name planet 0; player 3's 0 is unset
    EXPECT_EQ(circles(), "\n0.0 setgray\n");
    gameBase.players[1].reset();  // an empty slot of the players table is passed over
    EXPECT_EQ(circles(), "\n0.0 setgray\n");
}

Limes point(double x, double y, int16_t line)
{
    Limes p;
    p.x = x;
    p.y = y;
    p.line = line;
    return p;
}

// Written once before any line, even when the list is empty, so every boundary page expected below
// begins with it.
const char* const boundarySetUp =
    "\n0.0 setgray\n0.4 setlinewidth\n[0.9 0.6 0.4 0.6] 0 setdash 1 setlinecap\n\nnewpath\n";

// A run ends where the line number changes, and a run of one point draws nothing. The last point
// has number 0 again but does not join the first run, because only neighbours in the list are
// connected.
TEST_F(PsOverlays, BoundariesAreRunsOfEqualLineNumbers)
{
    home->limes = {point(1, 2, 0), point(3, 4, 0), point(5, 6, 1), point(7, 8, 0)};
    EXPECT_EQ(boundaries(),
              std::string(boundarySetUp) + "1.5 2.5 moveto\n3.5 4.5 lineto\nstroke\n");
}

TEST_F(PsOverlays, BoundaryCoordinatesAreShortAndShifted)
{
    corr = MapCorrection{0.5, 3.5};
    home->limes = {point(10.25, 0, 2), point(-3, 99.123456, 2), point(20, 20, 2), point(1, 1, 3),
                   point(2, 2, 3),     point(4, 4, 2),          point(5, 5, 2)};
    EXPECT_EQ(boundaries(), std::string(boundarySetUp) +
                                "11.25 4 moveto\n-2 103.12 lineto\n21 24 lineto\nstroke\n"
                                "2 5 moveto\n3 6 lineto\nstroke\n"
                                "5 8 moveto\n6 9 lineto\nstroke\n");
}

TEST_F(PsOverlays, EmptyBoundaryListWritesOnlyTheSetUp)
{
    EXPECT_EQ(boundaries(), boundarySetUp);
}

TEST_F(PsOverlays, BoundaryTraceShowsFirstPointsAtLevelOneAndEveryPointAtTwo)
{
    home->limes = {point(1, 2, 0), point(3.5, 4, 0), point(5, 6, 1)};
    // The trace prints addresses, so they are taken only after the list has its final content.
    const void* first = &home->limes[0];
    const void* second = &home->limes[1];
    const void* third = &home->limes[2];
    char runZero[128], further[128], runOne[128];
    std::snprintf(runZero, sizeof runZero, "x 1 y 2 line  0 limes %p next %p\n", first, second);
    std::snprintf(further, sizeof further, "x3.5 y4 line 0 limes%p next%p\n", second, third);
    std::snprintf(runOne, sizeof runOne, "x 5 y 6 line  1 limes %p next %p\n", third,
                  static_cast<const void*>(nullptr));
    struct Case {
        int level;
        std::string trace;
    } cases[] = {
        {0, ""},
        {1, std::string(runZero) + runOne},
        {2, std::string(runZero) + further + runOne},
    };
    for (const Case& c : cases) {
        debugLevel = c.level;
        // Declared inside the loop so that each level has a capture of its own, with no trace left
        // from the level before.
        vxtest::StderrCapture captured;
        const std::string page = boundaries();
        EXPECT_EQ(captured.text(), c.trace) << c.level;
        EXPECT_EQ(page, std::string(boundarySetUp) + "1.5 2.5 moveto\n4 4.5 lineto\nstroke\n");
    }
}

// The second point ends both the run and the list, so here the null next pointer appears in the
// form used for further points.
TEST_F(PsOverlays, BoundaryTraceNamesTheAddressesOfThePoints)
{
    home->limes = {point(1, 2, 0), point(3, 4, 0)};
    debugLevel = 2;
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "x 1 y 2 line  0 limes %p next %p\nx3 y4 line 0 limes%p next%p\n",
                  static_cast<void*>(&home->limes[0]), static_cast<void*>(&home->limes[1]),
                  static_cast<void*>(&home->limes[1]), static_cast<void*>(nullptr));
    vxtest::StderrCapture captured;
    boundaries();
    EXPECT_EQ(captured.text(), expected);
}

}  // namespace
