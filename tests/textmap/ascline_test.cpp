#include "ascline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "mapinfo.h"

namespace {

using Point = std::pair<int, int>;

// A blank grid of `width` columns and `height` rows.
AscGrid blankGrid(int width, int height)
{
    return AscGrid(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
}

// The marked points of a grid as (gx, gy) with gy growing upward from its last row, in the order
// of growing gy, then gx; and every character that is neither a blank nor a mark.
std::vector<Point> marks(const AscGrid& grid)
{
    std::vector<Point> points;
    const int height = static_cast<int>(grid.size());
    for (int gy = 0; gy < height; ++gy) {
        const std::string& row = grid[static_cast<size_t>(height - 1 - gy)];
        for (size_t gx = 0; gx < row.size(); ++gx) {
            if (row[gx] == '+') points.emplace_back(static_cast<int>(gx), gy);
            EXPECT_TRUE(row[gx] == '+' || row[gx] == ' ') << "at " << gx << " " << gy;
        }
    }
    return points;
}

std::vector<Point> lineMarks(int x0, int y0, int x1, int y1, int width = 12, int height = 12)
{
    AscGrid grid = blankGrid(width, height);
    plotLine(static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
             static_cast<int16_t>(y1), grid, width, height);
    return marks(grid);
}

TEST(AscGridCoordinate, IsTwiceThePositionLessOneRoundedHalvesUpward)
{
    struct Case {
        double v;
        int16_t g;
    } cases[] = {
        {1.0, 0},         {2.0, 2},
        {10.5, 19},       {12.5, 23},
        {1.25, 1},        {1.2, 0},
        {0.0, -2},        {0.75, 0},
        {0.7, -1},        {-3.0, -8},
        {255.0, 508},     {16384.0, 32766},
        {17000.0, 32767}, {1e300, 32767},
        {-1e300, -32768}, {std::numeric_limits<double>::quiet_NaN(), -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(ascGridCoordinate(c.v), c.g) << c.v;
}

TEST(AscPlotLine, HorizontalSegmentMarksSixPointsOfTheLastRow)
{
    AscGrid grid = blankGrid(8, 7);
    plotLine(0, 0, 5, 0, grid, 8, 7);
    EXPECT_EQ(grid[6], "++++++  ");
    for (size_t row = 0; row < 6; ++row) EXPECT_EQ(grid[row], "        ") << row;
}

TEST(AscPlotLine, VerticalSegmentMarksColumnZeroUpToSixRows)
{
    AscGrid grid = blankGrid(3, 8);
    plotLine(0, 0, 0, 5, grid, 3, 8);
    const AscGrid expected = {"   ", "   ", "+  ", "+  ", "+  ", "+  ", "+  ", "+  "};
    EXPECT_EQ(grid, expected);
}

TEST(AscPlotLine, SteppingFollowsTheErrorTerm)
{
    EXPECT_EQ(lineMarks(0, 0, 4, 2), (std::vector<Point>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(lineMarks(0, 0, 1, 4), (std::vector<Point>{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}));
    // The same segments drawn backwards take the mirrored steps.
    EXPECT_EQ(lineMarks(4, 2, 0, 0), (std::vector<Point>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(lineMarks(1, 4, 0, 0), (std::vector<Point>{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}));
}

TEST(AscPlotLine, VerticalStepOfOneStaysInItsColumn)
{
    EXPECT_EQ(lineMarks(2, 3, 2, 4), (std::vector<Point>{{2, 3}, {2, 4}}));
    EXPECT_EQ(lineMarks(2, 4, 2, 3), (std::vector<Point>{{2, 3}, {2, 4}}));
    // Boundary points half a cell apart, one above the other.
    AscGrid grid = blankGrid(14, 12);
    plotBoundaryGroup(std::vector<Limes>{{0, 3.0, 3.0, 0}, {0, 3.0, 3.5, 0}}, 0, grid, 5);
    AscGrid expected = blankGrid(14, 12);
    expected[4][4] = '+';
    expected[5][4] = '+';
    EXPECT_EQ(grid, expected);
}

TEST(AscPlotLine, PointToItselfMarksOnePoint)
{
    EXPECT_EQ(lineMarks(3, 7, 3, 7), (std::vector<Point>{{3, 7}}));
}

TEST(AscPlotLine, EverySegmentRunsFromItsStartToExactlyItsEnd)
{
    // Every direction: each segment between two points of a 9 by 9 square marks both ends and one
    // point per step of its longer axis, each next to the one before.
    for (int x0 = 0; x0 < 9; ++x0)
        for (int y0 = 0; y0 < 9; ++y0)
            for (int x1 = 0; x1 < 9; ++x1)
                for (int y1 = 0; y1 < 9; ++y1) {
                    const std::vector<Point> points = lineMarks(x0, y0, x1, y1, 9, 9);
                    const size_t expected =
                        static_cast<size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1);
                    ASSERT_EQ(points.size(), expected) << x0 << " " << y0 << " " << x1 << " " << y1;
                    auto has = [&points](int x, int y) {
                        for (const Point& p : points)
                            if (p == Point{x, y}) return true;
                        return false;
                    };
                    ASSERT_TRUE(has(x0, y0) && has(x1, y1))
                        << x0 << " " << y0 << " " << x1 << " " << y1;
                }
}

TEST(AscPlotLine, PointsOutsideTheGridAreSkippedAndTheLineGoesOn)
{
    // From (-3, 1) to (5, 1): the three points left of column 0 are skipped.
    EXPECT_EQ(lineMarks(-3, 1, 5, 1, 4, 3), (std::vector<Point>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    // A diagonal through the grid from far below and left to far above and right.
    EXPECT_EQ(lineMarks(-10, -10, 20, 20, 3, 3), (std::vector<Point>{{0, 0}, {1, 1}, {2, 2}}));
    // Wholly outside: above, right of, and below and left of the grid.
    EXPECT_TRUE(lineMarks(0, 3, 2, 5, 3, 3).empty());
    EXPECT_TRUE(lineMarks(3, 0, 9, 2, 3, 3).empty());
    EXPECT_TRUE(lineMarks(-32768, -32768, -1, -1, 3, 3).empty());
}

TEST(AscPlotLine, SegmentAcrossTheWholeSixteenBitRangeIsDrawn)
{
    EXPECT_EQ(lineMarks(-32768, 1, 32767, 1, 3, 3), (std::vector<Point>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(AscPlotLine, HeightBelowTheGridLeavesTheLowerRowsAlone)
{
    // A height of 2 on a grid of 4 rows: point (0, 0) is row 1, and rows 2 and 3 stay blank.
    AscGrid grid = blankGrid(3, 4);
    plotLine(0, 0, 2, 2, grid, 3, 2);
    const AscGrid expected = {" + ", "+  ", "   ", "   "};
    EXPECT_EQ(grid, expected);
}

TEST(AscPlotLine, SizesBeyondTheGridWriteNothingOutsideARow)
{
    AscGrid grid = blankGrid(2, 2);
    plotLine(0, 0, 5, 5, grid, 6, 6);
    EXPECT_EQ(grid, (AscGrid{"  ", "  "}));
    plotLine(0, 4, 5, 4, grid, 6, 6);
    EXPECT_EQ(grid, (AscGrid{"  ", "++"}));
}

// The grid of a universe of side `side`: 2 side + 2 rows of 2 side + 4 blanks.
AscGrid universeGrid(int side)
{
    return blankGrid(2 * side + 4, 2 * side + 2);
}

std::vector<Limes> points(std::initializer_list<Limes> list)
{
    return std::vector<Limes>(list);
}

TEST(AscBoundaryGroup, HalfPositionsLandBetweenThePlanetColumns)
{
    AscGrid grid = universeGrid(20);
    const auto list = points({{0, 10.5, 7.0, 0}, {0, 12.5, 7.0, 0}});
    EXPECT_EQ(plotBoundaryGroup(list, 0, grid, 20), 2u);
    for (size_t row = 0; row < grid.size(); ++row) {
        const std::string expected = row == 27
                                         ? std::string(19, ' ') + "+++++" + std::string(20, ' ')
                                         : std::string(44, ' ');
        EXPECT_EQ(grid[row], expected) << row;
    }
}

TEST(AscBoundaryGroup, PointLandsInThePlanetColumnOfTheNumberRow)
{
    struct Case {
        double x, y;
        size_t row, column;
    } cases[] = {
        {1, 1, 19, 0}, {10, 10, 1, 18}, {10, 1, 19, 18}, {1, 10, 1, 0}, {4, 7, 7, 6},
    };
    for (const Case& c : cases) {
        AscGrid grid = universeGrid(10);
        const auto list = points({{0, c.x, c.y, 3}, {0, c.x, c.y, 3}});
        plotBoundaryGroup(list, 0, grid, 10);
        AscGrid expected = universeGrid(10);
        expected[c.row][c.column] = '+';
        EXPECT_EQ(grid, expected) << c.x << " " << c.y;
    }
}

TEST(AscBoundaryGroup, GroupEndsAtTheFirstPointOfAnotherLine)
{
    // Two groups of line 1 parted by a group of line 2: each call draws one group.
    const auto list = points({{0, 1, 1, 1},
                              {0, 3, 1, 1},
                              {0, 1, 3, 2},
                              {0, 3, 3, 2},
                              {0, 5, 3, 2},
                              {0, 1, 5, 1},
                              {0, 2, 5, 1}});
    AscGrid grid = universeGrid(5);
    EXPECT_EQ(plotBoundaryGroup(list, 0, grid, 5), 2u);
    EXPECT_EQ(grid[9], "+++++         ");
    EXPECT_EQ(grid[5], std::string(14, ' '));
    EXPECT_EQ(plotBoundaryGroup(list, 2, grid, 5), 5u);
    EXPECT_EQ(grid[5], "+++++++++     ");
    EXPECT_EQ(grid[1], std::string(14, ' '));
    EXPECT_EQ(plotBoundaryGroup(list, 5, grid, 5), 7u);
    EXPECT_EQ(grid[1], "+++           ");
    EXPECT_EQ(plotBoundaryGroup(list, 7, grid, 5), 7u);
}

TEST(AscBoundaryGroup, SinglePointDrawsNothing)
{
    AscGrid grid = universeGrid(5);
    const auto list = points({{0, 2, 2, 0}, {0, 3, 3, 1}});
    EXPECT_EQ(plotBoundaryGroup(list, 0, grid, 5), 1u);
    EXPECT_EQ(plotBoundaryGroup(list, 1, grid, 5), 2u);
    EXPECT_EQ(grid, universeGrid(5));
}

TEST(AscBoundaryGroup, PointsOfOnePlaceMarkThatPlaceOnly)
{
    AscGrid grid = universeGrid(5);
    const auto list = points({{0, 2, 4, 0}, {0, 2, 4, 0}, {0, 2, 4, 0}});
    EXPECT_EQ(plotBoundaryGroup(list, 0, grid, 5), 3u);
    AscGrid expected = universeGrid(5);
    expected[3][2] = '+';
    EXPECT_EQ(grid, expected);
}

TEST(AscBoundaryGroup, SegmentsDoNotWrapAndAreCutAtTheGrid)
{
    // From (4, 2) over (7, 2) to (7, 6) in a universe of 5: x = 7 lies beyond the universe, yet
    // its column 12 is inside the drawn width 14 and is drawn there, not wrapped to the left edge;
    // the point at y = 6 (height 10) lies above the drawn height 10 and is cut.
    AscGrid grid = universeGrid(5);
    const auto list = points({{0, 4, 2, 0}, {0, 7, 2, 0}, {0, 7, 6, 0}});
    plotBoundaryGroup(list, 0, grid, 5);
    AscGrid expected = universeGrid(5);
    expected[7] = "      +++++++ ";
    for (size_t row = 0; row < 7; ++row) expected[row][12] = '+';
    EXPECT_EQ(grid, expected);
}

TEST(AscBoundaryGroup, ShiftMovesEveryPointRightAndUp)
{
    AscGrid grid = universeGrid(3);
    const auto list = points({{0, 0, 0, 0}, {0, 2, 0, 0}});
    plotBoundaryGroup(list, 0, grid, 3, 1.0);
    AscGrid expected = universeGrid(3);
    expected[5] = "+++++     ";
    EXPECT_EQ(grid, expected);
}

TEST(AscBoundaryGroup, StartBeyondTheListDrawsNothing)
{
    AscGrid grid = universeGrid(2);
    const std::vector<Limes> none;
    EXPECT_EQ(plotBoundaryGroup(none, 0, grid, 2), 0u);
    EXPECT_EQ(grid, universeGrid(2));
}

}  // namespace
