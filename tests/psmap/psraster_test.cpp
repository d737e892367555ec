#include "psraster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mapoptions.h"
#include "pagetest.h"
#include "psmap.h"

namespace {

class PsRaster : public ::testing::Test {
protected:
    void SetUp() override { resetPsState(); }
    void TearDown() override { resetPsState(); }

    std::string raster()
    {
        return captureOutput([](FILE* out) { writeRaster(out); });
    }
};

std::string setUpLines(const char* fontSize, const char* font = "Palatino")
{
    return std::string(
               "\n0.0 setgray\n\ninitclip\n\n0.05 setlinewidth\n"
               "[0.2 0.2 0.4 0.2] 0 setdash 1 setlinecap\n\n/") +
           font + "-Bold findfont " + fontSize + " scalefont setfont\n";
}

std::string vertical(const char* x, int size, const char* labelY, int label)
{
    return std::string("\nnewpath ") + x + " 0.4 moveto\n0 " + std::to_string(size) +
           ".2 rlineto\nstroke\nnewpath " + x + " " + labelY + " moveto (" + std::to_string(label) +
           ") center show\n";
}

std::string horizontal(const char* y, int size, const char* labelY, int label)
{
    return std::string("\nnewpath 0.4 ") + y + " moveto\n" + std::to_string(size) +
           ".2 0 rlineto\nstroke\nnewpath 0.4 " + labelY + " moveto (" + std::to_string(label) +
           ") right show\n";
}

TEST(RasterSpacing, IsTheSmallestPowerOfTwoNotBelowAFifteenthOfTheSize)
{
    struct Case {
        int16_t size;
        int16_t spacing;
    } cases[] = {{1, 1},  {15, 1},  {16, 2},   {30, 2},   {31, 4},   {45, 4},  {60, 4},
                 {61, 8}, {120, 8}, {121, 16}, {240, 16}, {241, 32}, {255, 32}};
    for (const Case& c : cases) EXPECT_EQ(rasterSpacing(c.size), c.spacing) << c.size;
}

TEST_F(PsRaster, FullMapOfSixtyFourLabelsBothEdgeLinesSixtyFour)
{
    setUpGame(2, 64, 1);
    std::string expected = setUpLines("1.60000");
    for (int i = 0; i <= 64; i += 8) {
        const std::string at = std::to_string(i) + ".50000";
        const int label = i == 0 ? 64 : i;
        expected += vertical(at.c_str(), 64, "-1.20000", label);
        char labelY[32];
        std::snprintf(labelY, sizeof labelY, "%.5f", i + 0.5 - 0.8);
        expected += horizontal(at.c_str(), 64, labelY, label);
    }
    EXPECT_EQ(raster(), expected);
}

TEST_F(PsRaster, FullMapMovedByAnOffsetEndsItsLinesAtTheUniverseSide)
{
    // The full map of 64 with its origin moved to column 3 (-t): the first column line is at
    // index 5 (universe column 8), the rows are shifted back by dy = -5. On the full map the
    // index bound stays 64 + 1 whatever the lead of 5, so index 69 (row 64 at 64.5) is not
    // drawn; the last lines are column 64 at 61.5 and row 56 at 56.5.
    setUpGame(2, 64, 1);
    mapMin = MapPoint{3, 0};
    mapMax = MapPoint{68, 65};
    std::string expected = setUpLines("1.60000");
    for (int i = 5; i <= 61; i += 8) {
        const std::string x = std::to_string(i) + ".50000";
        const std::string y = std::to_string(i - 5) + ".50000";
        char labelY[32];
        std::snprintf(labelY, sizeof labelY, "%.5f", i - 4.5 - 0.8);
        expected += vertical(x.c_str(), 64, "-1.20000", i + 3);
        expected += horizontal(y.c_str(), 64, labelY, i == 5 ? 64 : i - 5);
    }
    EXPECT_EQ(raster(), expected);
}

TEST_F(PsRaster, FullMapOfAHundredStopsAtNinetySix)
{
    setUpGame(2, 100, 1);
    const std::string page = raster();
    EXPECT_NE(page.find(vertical("0.50000", 100, "-2.10000", 100)), std::string::npos);
    EXPECT_NE(page.find(vertical("96.50000", 100, "-2.10000", 96)), std::string::npos);
    EXPECT_NE(page.find(horizontal("8.50000", 100, "7.25000", 8)), std::string::npos);
    EXPECT_EQ(page.find("104.50000"), std::string::npos);
    EXPECT_EQ(page.find("(0)"), std::string::npos);
}

TEST_F(PsRaster, SmallSquareGetsALineThroughEveryCell)
{
    setUpGame(2, 50, 1);
    mapSize = 15;
    mapMin = MapPoint{20, 30};
    mapMax = MapPoint{35, 45};
    const std::string page = raster();
    // Cells 0 to 15 with the labels 20 to 34: the index bound 15 + 1 + 0 admits 16 indices and
    // the label limit 35 stops the last.
    EXPECT_NE(page.find(vertical("0.50000", 15, "0.02500", 20)), std::string::npos);
    EXPECT_NE(page.find(vertical("14.50000", 15, "0.02500", 34)), std::string::npos);
    EXPECT_EQ(page.find("15.50000"), std::string::npos);
    EXPECT_NE(page.find(horizontal("14.50000", 15, "14.31250", 44)), std::string::npos);
}

TEST_F(PsRaster, ZoomWithAHalfCellOffsetPutsRowLinesOnCellCentres)
{
    // Planets at (10, 10) and (20, 14) of a universe of 50, zoomed: square 11, corr (0.5, 3.5).
    setUpGame(2, 50, 1);
    mapSize = 11;
    corr = MapCorrection{0.5, 3.5};
    mapMin = MapPoint{10, 10};
    mapMax = MapPoint{21, 15};
    std::string expected = setUpLines("0.27500");
    // cx 0 and cy 3, fx and fy 0.5: the lines lie on the cell centres at index + 1.0; the
    // columns 10 to 20 and the rows 7 to 17 (the limit 15 + 3 admits the empty centring rows
    // above the planets).
    for (int i = 0; i < 11; ++i) {
        const std::string at = std::to_string(i + 1) + ".00000";
        char labelY[32];
        std::snprintf(labelY, sizeof labelY, "%.5f", i + 1 - 0.1375);
        expected += vertical(at.c_str(), 11, "0.12500", 10 + i);
        expected += horizontal(at.c_str(), 11, labelY, 7 + i);
    }
    EXPECT_EQ(raster(), expected);
}

TEST_F(PsRaster, PieceAcrossTheEdgeWrapsTheLabels)
{
    // The piece of the page case "wrapped_cutout": square 40, corr (17, 0.5), mapMin (47, 10),
    // mapMax (54, 50), universe 50, spacing 4.
    setUpGame(2, 50, 1);
    mapSize = 40;
    corr = MapCorrection{17.0, 0.5};
    mapMin = MapPoint{47, 10};
    mapMax = MapPoint{54, 50};
    const std::string page = raster();
    // ux 30: the first column line at index 2 is universe column 32; index 18 is 48, index 22
    // is 52, which wraps to 2; index 42 would be 72, beyond the limit 71.
    EXPECT_NE(page.find(vertical("2.50000", 40, "-0.60000", 32)), std::string::npos);
    EXPECT_NE(page.find(vertical("18.50000", 40, "-0.60000", 48)), std::string::npos);
    EXPECT_NE(page.find(vertical("22.50000", 40, "-0.60000", 2)), std::string::npos);
    EXPECT_NE(page.find(vertical("38.50000", 40, "-0.60000", 18)), std::string::npos);
    EXPECT_EQ(page.find("42.50000"), std::string::npos);
    // uy 10, sy 2, dy 0: rows 12 to 48 at page heights index + 1.
    EXPECT_NE(page.find(horizontal("3.00000", 40, "2.50000", 12)), std::string::npos);
    EXPECT_NE(page.find(horizontal("39.00000", 40, "38.50000", 48)), std::string::npos);
    EXPECT_EQ(page.find("moveto (52) right"), std::string::npos);
}

TEST_F(PsRaster, RowsAreShiftedWhenTheirFirstLineStartsLater)
{
    setUpGame(2, 50, 1);
    mapSize = 40;
    mapMin = MapPoint{1, 3};  // sx 3, sy 1: rows move by dy = -2
    mapMax = MapPoint{41, 43};
    const std::string page = raster();
    EXPECT_NE(page.find(vertical("3.50000", 40, "-0.60000", 4)), std::string::npos);
    EXPECT_NE(page.find(horizontal("1.50000", 40, "1.00000", 4)), std::string::npos);
    EXPECT_EQ(page.find("\nnewpath 0.4 3.50000 moveto"), std::string::npos);
}

TEST_F(PsRaster, NegativeOriginTakesTheUniverseSideForAlignment)
{
    setUpGame(2, 50, 1);
    mapSize = 20;
    mapMin = MapPoint{-5, 0};  // ax 45, spacing 2, sx 1
    mapMax = MapPoint{16, 21};
    const std::string page = raster();
    EXPECT_NE(page.find(vertical("1.50000", 20, "-0.10000", 46)), std::string::npos);
    EXPECT_NE(page.find(vertical("5.50000", 20, "-0.10000", 50)), std::string::npos);
    EXPECT_NE(page.find(vertical("7.50000", 20, "-0.10000", 2)), std::string::npos);
}

TEST_F(PsRaster, DebugTraceShowsSpacingEveryIndexAndAnEmptyLine)
{
    setUpGame(2, 16, 1);
    debugLevel = 2;
    vxtest::StderrCapture captured;
    raster();
    std::string expected =
        "zw1   2 nanu 1.000000 zw2   1 pow(2.000000,1.000000)= 2.000000   2 "
        "size  16 gitterweite  2\n";
    for (int i = 0; i <= 16; i += 2) {
        char line[64];
        const int label = i == 0 ? 16 : i;
        std::snprintf(line, sizeof line, "line %3d %3d %3d\n", i, label, label);
        expected += line;
    }
    expected += "\n";
    EXPECT_EQ(captured.text(), expected);
}

TEST_F(PsRaster, DebugTraceShowsUndrawnLabelsAsComputed)
{
    setUpGame(2, 50, 1);
    mapSize = 15;
    mapMin = MapPoint{40, 40};
    mapMax = MapPoint{55, 52};
    debugLevel = 2;
    vxtest::StderrCapture captured;
    raster();
    const std::string trace = captured.text();
    EXPECT_NE(trace.find("line   9  49  49\n"), std::string::npos);
    EXPECT_NE(trace.find("line  12   2  52\n"), std::string::npos);
    EXPECT_NE(trace.find("line  15  55  55\n"), std::string::npos);
}

TEST_F(PsRaster, NoTraceBelowLevelTwo)
{
    setUpGame(2, 16, 1);
    debugLevel = 1;
    vxtest::StderrCapture captured;
    raster();
    EXPECT_EQ(captured.text(), "");
}

TEST_F(PsRaster, FontIsTheFamilyInBold)
{
    setUpGame(2, 30, 1);
    fontName = "Times";
    EXPECT_EQ(raster().rfind(setUpLines("0.75000", "Times"), 0), 0u);
}

}  // namespace
