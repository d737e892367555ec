/*
 * Exercises transposeMap, partMap and zoomMap, which move or remove a player's planets in place
 * and keep the view in the globals mapMin, mapMax, mapSize and corr. Coordinates run from 1 to the
 * universe size and wrap around, until a zoom turns them into offsets from the box corner that
 * start at 0. The tests set options and globals after creating a TestWorld, then compare the plot
 * list as text together with the origin. A cell plus mapMin must still name the planet's place in
 * the universe, up to wrapping.
 */
#include "mapview.h"

#include <utility>
#include <vector>

#include "testworld.h"

namespace {

TEST(TransposeMap, MovesPlanetsByTheOffsetAndTheOriginBack)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 45, 48);
    addEntry(p, 2, 40, 45);
    addEntry(p, 3, 1, 1);
    optVerbose = 1;

    vxtest::StderrCapture captured;
    // x 45 + 10 = 55 wraps to 5, while 40 + 10 = 50 stays because 50 is the last valid cell. The
    // origin moves the other way: 0 - 10 = -10 wraps to 40, so cell 5 plus origin 40 gives back
    // 45.
    transposeMap(p, 10, 5);
    EXPECT_EQ(captured.text(), "transpose map\n");

    EXPECT_EQ(mapMin.x, 40);
    EXPECT_EQ(mapMin.y, 45);
    EXPECT_EQ(describePlot(p), "1@5,3 2@50,50 3@11,6");
}

TEST(TransposeMap, ZeroOffsetOnlyBringsCoordinatesIntoTheUniverse)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 0, 51);
    addEntry(p, 2, 50, 1);
    addEntry(p, 3, -7, 120);
    mapMin.x = 60;
    mapMin.y = -7;

    // Planets may need more than one step of 50, as in 120 to 20. The origin is treated
    // differently: 60 comes down to 10, but -7 stays negative.
    transposeMap(p, 0, 0);

    EXPECT_EQ(describePlot(p), "1@50,1 2@50,1 3@43,20");
    EXPECT_EQ(mapMin.x, 10);
    EXPECT_EQ(mapMin.y, -7);
}

TEST(TransposeMap, NegativeOffsetWrapsDownward)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 3, 10);

    // 3 - 5 = -2 wraps to 48, and 10 - 10 = 0 becomes 50 because cells start at 1.
    transposeMap(p, -5, -10);

    EXPECT_EQ(describePlot(p), "1@48,50");
    EXPECT_EQ(mapMin.x, 5);
    EXPECT_EQ(mapMin.y, 10);
}

TEST(TransposeMap, BoundaryPointsTakeOneCorrectionStepWithBoundaries)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    p->limes = {{0, 45.5, 2.0, 0}, {0, 140.0, -70.0, 0}};

    transposeMap(p, 10, -5);
    EXPECT_DOUBLE_EQ(p->limes[0].x, 45.5);  // unchanged without boundaries

    optBoundaries = 1;
    // A boundary point is corrected by one universe size at most, unlike a planet: 140 + 10 = 150
    // becomes 100 and -70 - 5 = -75 becomes -25, both still outside the universe.
    transposeMap(p, 10, -5);
    EXPECT_DOUBLE_EQ(p->limes[0].x, 5.5);
    EXPECT_DOUBLE_EQ(p->limes[0].y, 47.0);
    EXPECT_DOUBLE_EQ(p->limes[1].x, 100.0);
    EXPECT_DOUBLE_EQ(p->limes[1].y, -25.0);
}

TEST(PartMap, KeepsThePlanetsInsideTheRectangleBoundsIncluded)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 10, 5);
    addEntry(p, 2, 20, 8);
    addEntry(p, 3, 9, 6);
    addEntry(p, 4, 15, 9);
    addEntry(p, 5, 21, 4);
    addEntry(p, 6, 12, 7);
    p->limes = {{0, 40.0, 40.0, 0}};
    // Planets 1 and 2 sit on the corners and stay. Planet 3 fails on x alone, planet 4 on y alone
    // and planet 5 on both.
    mapMin = {10, 5};
    mapMax = {20, 8};
    optVerbose = 1;
    debugLevel = 1;

    vxtest::StderrCapture captured;
    partMap(p);
    // A removed planet has its coordinates printed twice on its line, a kept one once.
    EXPECT_EQ(captured.text(),
              "parting map\n"
              "nr   1 x  10 y   5 \n"
              "nr   2 x  20 y   8 \n"
              "nr   3 x   9 y   6 nr   3 x   9 y   6\n"
              "nr   4 x  15 y   9 nr   4 x  15 y   9\n"
              "nr   5 x  21 y   4 nr   5 x  21 y   4\n"
              "nr   6 x  12 y   7 \n");

    EXPECT_EQ(describePlot(p), "1@10,5 2@20,8 6@12,7");
    EXPECT_EQ(findMapPlanet(p, 3), nullptr);
    // Removal closes the gaps in the list, so the lookup by number must find planet 6 at its new
    // position.
    EXPECT_EQ(findMapPlanet(p, 6), p->plotList.entries[2].get());
    EXPECT_EQ(p->limes.size(), 1u);  // boundary points are never cut
    // The kept planets still have their universe coordinates, so the origin has to go back to 0 or
    // the corner would pass for a shift.
    EXPECT_EQ(mapMin.x, 0);
    EXPECT_EQ(mapMin.y, 0);
}

TEST(ZoomMap, PieceAcrossTheEdgeKeepsBothSidesOfTheColumns)
{
    // -zp 45 5 1 50: columns 45 to 50 and 1 to 5, every row.
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 45, 10);
    addEntry(p, 2, 50, 1);
    addEntry(p, 3, 1, 50);
    addEntry(p, 4, 5, 30);
    addEntry(p, 5, 6, 30);
    addEntry(p, 6, 44, 30);
    addEntry(p, 7, 25, 25);
    optPiece = 1;
    // A minimum above the maximum, 45 against 5, marks a piece that crosses the edge. Shifting by
    // 6 joins its columns: 45 becomes 51 and wraps to 1, 50 becomes 6, 1 becomes 7 and 5 becomes
    // 11.
    mapMin = {45, 1};
    mapMax = {5, 50};
    debugLevel = 1;

    vxtest::StderrCapture captured;
    int16_t size = zoomMap(p);
    std::string err = captured.text();

    // Column 45 moved to 1 and the piece to columns 1 to 11, then the zoom box (1..11, 1..50)
    // covers the universe in y, so no zoom is possible.
    EXPECT_EQ(size, 50);
    EXPECT_EQ(describePlot(p), "1@1,10 2@6,1 3@7,50 4@11,30");
    // The shift of 6 takes the origin to -6, wrapped to 44. The upper corner is origin + size + 1
    // = 95 and is not wrapped.
    EXPECT_EQ(mapMin.x, 44);
    EXPECT_EQ(mapMin.y, 0);
    EXPECT_EQ(mapMax.x, 95);
    EXPECT_EQ(mapMax.y, 51);
    EXPECT_NE(err.find("max  11  50 min   0   0 size  50\n"
                       "max  11  50 min  44   0 size  50\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("no zooming possible\n"), std::string::npos);
}

// A zoom, with or without a -zp piece, as the renderer finds the view afterwards.
struct ZoomScenario {
    const char* what;
    std::vector<std::pair<int, int>> planets;  // planets 1, 2, ... at these cells
    bool piece;
    MapPoint pieceMin, pieceMax;
    // Side of the square view: the longer axis of the box, counted with both ends, so 10 to 20
    // gives 11.
    int16_t size;
    const char* plot;
    // max lies one past the box on each axis, whatever the size of the square: rows 5 to 8 give 9.
    MapPoint min, max;
    // Half a cell plus half of what the axis lacks to fill the square: rows 5 to 8 in a view of 11
    // give (11 - 4) / 2 + 0.5 = 4.0.
    MapCorrection corr;
};

TEST(ZoomMap, ScenariosLeaveTheViewForTheRenderer)
{
    const ZoomScenario scenarios[] = {
        {"a piece inside the universe is cut and zoomed",
         {{10, 5}, {20, 8}, {30, 6}},
         true,
         {10, 5},
         {20, 8},
         11,
         "1@0,0 2@10,3",
         {10, 5},
         {21, 9},
         {0.5, 4.0}},
        // mapMin (9, 44) from the move, plus the box corner (1, 1)
        {"-zp 10 10 45 5, a piece across the edge, zooms around what it keeps: exactly column 10, "
         "rows 45 to 50 and 1 to 5",
         {{10, 45}, {10, 5}, {10, 6}, {11, 50}, {10, 44}},
         true,
         {10, 45},
         {10, 5},
         11,
         "1@0,0 2@0,10",
         {10, 45},
         {11, 56},
         {5.5, 0.5}},
        {"a single planet gives a square of one",
         {{17, 30}},
         false,
         {},
         {},
         1,
         "1@0,0",
         {17, 30},
         {18, 31},
         {0.5, 0.5}},
        {"two planets centre the narrow axis",
         {{10, 10}, {20, 14}},
         false,
         {},
         {},
         11,
         "1@0,0 2@10,4",
         {10, 10},
         {21, 15},
         {0.5, 3.5}},
    };
    for (const ZoomScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        // Made anew for each scenario, since zoomMap leaves its view in globals and optPiece from
        // one scenario must not reach the next.
        TestWorld world(50, 2);
        Player* p = world.player(1);
        for (size_t i = 0; i < scenario.planets.size(); ++i)
            addEntry(p, static_cast<int>(i + 1), scenario.planets[i].first,
                     scenario.planets[i].second);
        if (scenario.piece) {
            optPiece = 1;
            mapMin = scenario.pieceMin;
            mapMax = scenario.pieceMax;
        }

        EXPECT_EQ(zoomMap(p), scenario.size);

        EXPECT_EQ(describePlot(p), scenario.plot);
        EXPECT_EQ(mapSize, scenario.size);
        EXPECT_EQ(mapMin.x, scenario.min.x);
        EXPECT_EQ(mapMin.y, scenario.min.y);
        EXPECT_EQ(mapMax.x, scenario.max.x);
        EXPECT_EQ(mapMax.y, scenario.max.y);
        EXPECT_DOUBLE_EQ(corr.x, scenario.corr.x);
        EXPECT_DOUBLE_EQ(corr.y, scenario.corr.y);
    }
}

TEST(ZoomMap, VerboseNamesTheZoom)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 17, 30);
    optVerbose = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(zoomMap(p), 1);
    EXPECT_EQ(captured.text(), "zooming map\n");
}

TEST(ZoomMap, DebugTracesTheBoxAndBoundaryPointsMoveWithThePlanets)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 10, 10);
    addEntry(p, 2, 20, 14);
    p->limes = {{0, 12.5, 11.0, 0}};
    optBoundaries = 1;
    debugLevel = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(zoomMap(p), 11);
    EXPECT_EQ(captured.text(),
              "max   0   0 min   0   0 size  50\n"
              "nr   1 x  10 y  10 xr  10 yr  10\n"
              "nr   2 x  20 y  14 xr  20 yr  14\n"
              "max  20  14 min  10  10 size  11\n"
              "corr 0.50 3.50\n");

    // The box corner (10, 10) is subtracted as for the planets, and the fraction is kept: 12.5 -
    // 10 = 2.5.
    EXPECT_DOUBLE_EQ(p->limes[0].x, 2.5);
    EXPECT_DOUBLE_EQ(p->limes[0].y, 1.0);
}

TEST(ZoomMap, SpyRangesWidenTheBoxOnlyWithTheOption)
{
    struct Case {
        int x, spyRange, spyOption;
        int wantSize, wantX;
        double wantCorr;
        int wantMinX;
    };
    const Case cases[] = {
        {10, 5, 1, 11, 5, 0.5, 5}, {10, 5, 0, 1, 0, 0.5, 10},
        {2, 5, 1, 11, 5, 0.5, -3},                              // beyond the universe: not wrapped
        {10, 0, 1, 1, 0, 0.5, 10}, {10, -4, 1, 1, 0, 0.5, 10},  // a negative range counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "x " << c.x << " range " << c.spyRange << " -r " << c.spyOption);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        // With the option, range 5 around x 10 widens the box to 5 to 15, so the size is 11 and
        // the planet lands at 10 - 5 = 5. At x 2 the box starts at -3, and mapMin.x keeps that
        // value.
        addEntry(p, 1, c.x, 10)->spyRange = static_cast<int16_t>(c.spyRange);
        optSpyRanges = c.spyOption;

        EXPECT_EQ(zoomMap(p), c.wantSize);

        EXPECT_EQ(p->plotList.entries[0]->x, c.wantX);
        EXPECT_DOUBLE_EQ(corr.x, c.wantCorr);
        EXPECT_EQ(mapMin.x, c.wantMinX);
        EXPECT_EQ(mapMax.x, c.wantMinX + c.wantSize);
    }
}

TEST(ZoomMap, BoxCoveringTheUniverseKeepsTheOriginOfTheOffset)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 41, 46);
    addEntry(p, 2, 40, 45);
    transposeMap(p, 10, 5);  // now at (1, 1) and (50, 50)  // as the pipeline does for -t 10 5
    // A zoom yields multiples of a half, so finding 1.25 again shows that corr is left alone when
    // no zoom takes place.
    corr = {1.25, 2.5};
    optZoom = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(zoomMap(p), 50);
    EXPECT_EQ(captured.text(), "no zooming possible\n");

    EXPECT_EQ(mapMin.x, 40);
    EXPECT_EQ(mapMin.y, 45);
    EXPECT_EQ(mapMax.x, 91);
    EXPECT_EQ(mapMax.y, 96);
    EXPECT_DOUBLE_EQ(corr.x, 1.25);
    EXPECT_EQ(describePlot(p), "1@1,1 2@50,50");
}

TEST(ZoomMap, EmptyMapGivesTheFullViewQuietlyWithQuiet)
{
    TestWorld world(40, 2);
    Player* p = world.player(1);
    addEntry(p, 1, 5, 5);
    optPiece = 1;
    // The only planet, at (5, 5), lies outside this piece, so the cut empties the list and leaves
    // no box to measure. The view falls back to the whole universe, with corners 0 and 41.
    mapMin = {20, 20};
    mapMax = {30, 30};
    optQuiet = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(zoomMap(p), 40);
    EXPECT_EQ(captured.text(), "");

    EXPECT_TRUE(p->plotList.empty());
    EXPECT_EQ(mapSize, 40);
    EXPECT_EQ(mapMin.x, 0);
    EXPECT_EQ(mapMax.x, 41);
}

}  // namespace
