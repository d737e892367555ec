/*
 * Drives runMapPipeline with a renderer that draws nothing but records its arguments, the plot
 * list and the view globals at the moment of the call. The steps seen through it are finding home
 * planets, joining a further map, moving the full view or zooming, writing the debug dump and
 * rendering. A failed dump ends the run early, and the stage written through the last argument
 * tells which step gave the returned status. The record is a single global, so it has to be reset
 * between runs that are checked.
 */
#include "pipeline.h"

#include "testworld.h"

namespace {

// What the renderer saw when the pipeline called it.
struct RenderCall {
    int calls = 0;
    std::string outName;
    Player* player = nullptr;
    // Kept as text, so that later changes to the plot list cannot alter what was recorded.
    std::string plot;
    MapPoint min, max;
    int16_t size = 0;
    MapCorrection correction;
    // -1 marks a renderer that was not called, which 0 could not, as 0 means circles switched off.
    int circles = -1;
    // What recordingRenderer returns. A reset of the record sets it back to fsOk, so a test
    // assigns it afterwards.
    FileStatus answer = fsOk;
};
RenderCall rendered;

FileStatus recordingRenderer(const std::string& outName, Player* player)
{
    ++rendered.calls;
    rendered.outName = outName;
    rendered.player = player;
    rendered.plot = describePlot(player);
    rendered.min = mapMin;
    rendered.max = mapMax;
    rendered.size = mapSize;
    rendered.correction = corr;
    rendered.circles = optCircles;
    return rendered.answer;
}

struct Pipeline : testing::Test {
    // The record outlives a test, and a leftover count would spoil the checks for exactly one call
    // or none.
    void SetUp() override { rendered = RenderCall(); }
};

TEST_F(Pipeline, FindHomePlanetsTakesTheFirstEntryAtTheCentre)
{
    // 51 / 2 is 25 in whole numbers, so (25, 25) is the centre, and (25, 26) and (26, 26) miss it.
    TestWorld world(51, 4);
    world.player(1)->homePL = 3;  // from the game base: kept
    addEntry(world.player(1), 8, 25, 25);
    addEntry(world.player(2), 4, 25, 26);
    addEntry(world.player(2), 6, 25, 25);
    addEntry(world.player(2), 7, 25, 25);
    addEntry(world.player(3), 9, 26, 26);  // nothing at the centre
    gameBase.players[3].reset();           // an empty slot is skipped
    // Not registered in gameBase, so findHomePlanets does not reach it although its planet is at
    // the centre.
    Player outside;
    addEntry(&outside, 5, 25, 25);

    findHomePlanets();

    EXPECT_EQ(world.player(1)->homePL, 3);
    EXPECT_EQ(world.player(2)->homePL, 6);
    EXPECT_EQ(world.player(3)->homePL, 0);
    EXPECT_EQ(outside.homePL, 0);
}

TEST_F(Pipeline, SingleMapFullViewBringsEveryPlanetIntoTheUniverse)
{
    TestWorld world(50, 2);
    Player* main = world.player(1);
    addEntry(main, 5, 25, 25, psOwn);
    addEntry(main, 6, 51, 0);
    addEntry(world.player(2), 5, 10, 10);  // not joined: only one map was read
    // A radius alone turns the circles on: the renderer sees optCircles at 1 though this test does
    // not set it.
    circleRadius[0] = 10;
    optVerbose = 1;
    debugLevel = 1;
    // Starts at another stage than the one expected, so the check below proves that the pipeline
    // wrote it.
    MapPipelineStage stage = mpsJoin;

    vxtest::StderrCapture captured;
    FileStatus status = runMapPipeline("game", main, 0, recordingRenderer, &stage);
    std::string err = captured.text();

    EXPECT_EQ(status, fsOk);
    EXPECT_EQ(stage, mpsRenderer);
    EXPECT_EQ(err, "transpose map\n");
    EXPECT_EQ(rendered.calls, 1);
    EXPECT_EQ(rendered.outName, "game");
    EXPECT_EQ(rendered.player, main);
    // The full view goes through transposeMap even with no offset, which takes 51 to 1 and 0 to
    // 50.
    EXPECT_EQ(rendered.plot, "5@25,25 6@1,50");
    EXPECT_EQ(rendered.min.x, 0);
    EXPECT_EQ(rendered.min.y, 0);
    EXPECT_EQ(rendered.max.x, 51);
    EXPECT_EQ(rendered.max.y, 51);
    EXPECT_EQ(rendered.size, 50);
    EXPECT_DOUBLE_EQ(rendered.correction.x, 0.0);
    EXPECT_DOUBLE_EQ(rendered.correction.y, 0.0);
    EXPECT_EQ(rendered.circles, 1);
    EXPECT_EQ(main->homePL, 5);
    EXPECT_EQ(world.player(2)->plotList.size(), 1u);
}

TEST_F(Pipeline, CirclesAreOnlyDrawnWithARadius)
{
    TestWorld world(50, 2);
    optCircles = 1;  // -c given, but no radius read
    runMapPipeline("game", world.player(1), 0, recordingRenderer);
    EXPECT_EQ(rendered.circles, 0);
}

TEST_F(Pipeline, OffsetMovesTheFullView)
{
    TestWorld world(50, 2);
    Player* main = world.player(1);
    addEntry(main, 1, 45, 48);
    addEntry(main, 2, 40, 45);
    // The planets move up and the origin down: 45 + 10 wraps to 5, and 0 - 10 wraps to 40.
    mapOffset = {10, 5};

    runMapPipeline("-", main, 0, recordingRenderer);

    EXPECT_EQ(rendered.outName, "-");
    EXPECT_EQ(rendered.plot, "1@5,3 2@50,50");
    EXPECT_EQ(rendered.min.x, 40);
    EXPECT_EQ(rendered.min.y, 45);
    EXPECT_EQ(rendered.max.x, 91);
    EXPECT_EQ(rendered.max.y, 96);
    EXPECT_EQ(rendered.size, 50);
}

TEST_F(Pipeline, SeveralMapsAreJoinedThenZoomedAndDumped)
{
    TestWorld world(50, 2);
    Player* main = world.player(1);
    Player* other = world.player(2);
    main->name = "Anna";
    other->name = "Tomas";
    main->homePL = 5;
    main->nplanets = 2;
    gameBase.starDate = 17;
    addEntry(main, 5, 25, 25, psOwn);
    addEntry(main, 7, 27, 22);
    addEntry(other, 9, 25, 25, psOwn);  // Tomas's home planet, at the centre of his map
    // Planet 7 is on both maps and ties them together: (30, 20) less (27, 22) is the offset 3,-2,
    // which takes planet 9 from (25, 25) to (22, 27).
    addEntry(other, 7, 30, 20, psEnemy);
    // Zooming takes the place of moving the full view, so no transpose line appears in the
    // expected output.
    optZoom = 1;
    optVerbose = 1;
    debugLevel = 2;
    ScratchDir dir;
    // The dump has the relative name debug.dat, so the run must take place inside the scratch
    // directory. Declared after dir, this object is destroyed first, while the directory still
    // exists.
    vxtest::CurrentDirectory here(dir.path());
    MapPipelineStage stage = mpsJoin;

    vxtest::StderrCapture captured;
    FileStatus status = runMapPipeline("game", main, 1, recordingRenderer, &stage);
    std::string err = captured.text();

    EXPECT_EQ(status, fsOk);
    EXPECT_EQ(stage, mpsRenderer);
    // Found at the centre of Tomas's own map. On the joined map planet 9 is no longer there.
    EXPECT_EQ(other->homePL, 9);
    EXPECT_EQ(err,
              "join maps\n"
              "planet 7 matches between Anna and Tomas\n"
              "offset = 3,-2\n"
              "Heimatplanet Anna = 5\n"
              "Heimatplanet Tomas = 9\n"
              "zooming map\n"
              "max   0   0 min   0   0 size  50\n"
              "nr   5 x  25 y  25 xr  25 yr  25\n"
              "nr   7 x  27 y  22 xr  27 yr  22\n"
              "nr   9 x  22 y  27 xr  22 yr  27\n"
              "max  27  27 min  22  22 size   6\n"
              "corr 0.50 0.50\n"
              "writing debug.dat\n");
    // The dump comes after the zoom and shows zoomed cells: the box is 22 to 27 on both axes, so
    // planet 5 is at 25 - 22 = 3.
    EXPECT_EQ(readWholeFile("debug.dat"),
              "plotStatus = 1\nmapOffset.x = 0\nmapOffset.y = 0\nnplanets = 2\n"
              "starDate = 17\nmaxMapSize = 50\n"
              " 1: Planet =   5 (3,3) 2\n"
              " 1: Planet =   7 (5,0) 4\n"
              " 1: Planet =   9 (0,5) 2\n");
    EXPECT_EQ(rendered.plot, "5@3,3 7@5,0 9@0,5");
    EXPECT_EQ(rendered.size, 6);
    EXPECT_EQ(rendered.min.x, 22);
    EXPECT_EQ(rendered.max.x, 28);
}

TEST_F(Pipeline, DumpThatCannotBeCreatedStopsBeforeTheRenderer)
{
    TestWorld world(50, 2);
    debugLevel = 2;
    ScratchDir dir;
    vxtest::CurrentDirectory here(dir.path());
    // A directory of that name makes creating the file fail, whatever rights the test runs with.
    std::filesystem::create_directory("debug.dat");
    MapPipelineStage stage = mpsRenderer;

    vxtest::StderrCapture captured;
    FileStatus status = runMapPipeline("game", world.player(1), 0, recordingRenderer, &stage);
    std::string err = captured.text();

    EXPECT_EQ(status, fsCannotCreate);
    EXPECT_EQ(stage, mpsDebugDump);
    EXPECT_EQ(err, "");
    EXPECT_EQ(rendered.calls, 0);
}

TEST_F(Pipeline, DumpWriteErrorIsTheDumpsNotTheRenderers)
{
    TestWorld world(50, 2);
    addEntry(world.player(1), 5, 25, 25);
    debugLevel = 2;
    ScratchDir dir;
    vxtest::CurrentDirectory here(dir.path());
    // /dev/full can be opened, but writes to it fail for lack of space, so this takes the path
    // after a successful open.
    std::filesystem::create_symlink("/dev/full", "debug.dat");
    MapPipelineStage stage = mpsRenderer;

    vxtest::StderrCapture captured;
    FileStatus status = runMapPipeline("game", world.player(1), 0, recordingRenderer, &stage);
    captured.text();

    EXPECT_EQ(status, fsWriteError);
    EXPECT_EQ(stage, mpsDebugDump);
    EXPECT_EQ(rendered.calls, 0);
}

TEST_F(Pipeline, RenderersResultIsPassedOn)
{
    TestWorld world(50, 2);
    for (FileStatus answer : {fsWriteError, fsCannotCreate, fsOk}) {
        // Needed in each round, or the call count would add up to 3 over the loop.
        rendered = RenderCall();
        rendered.answer = answer;
        MapPipelineStage stage = mpsJoin;
        EXPECT_EQ(runMapPipeline("game", world.player(1), 0, recordingRenderer, &stage), answer);
        EXPECT_EQ(stage, mpsRenderer);
        EXPECT_EQ(rendered.calls, 1);
    }
}

TEST_F(Pipeline, DebugOnceWritesNoDump)
{
    TestWorld world(50, 2);
    // The dump needs level 2. Level 1 only brings trace lines.
    debugLevel = 1;
    ScratchDir dir;
    vxtest::CurrentDirectory here(dir.path());
    runMapPipeline("game", world.player(1), 0, recordingRenderer);
    EXPECT_FALSE(std::filesystem::exists("debug.dat"));
    EXPECT_EQ(rendered.calls, 1);
}

}  // namespace
