/*
 * Checks how a player's plot list is built from planet data, refreshed from it, released and
 * dumped to a file. buildPlotList makes entries for planets with a position, ordered by planet
 * number, while refreshPlotList copies defence values into existing entries and can then release
 * the records behind them. Entries are reached through the ordered list and through an index by
 * planet number, and the two must agree. The dump tests also force failures: a file that cannot be
 * created, a device that takes no data and a write cut off halfway.
 */
#include "plotlist.h"

#include <sys/stat.h>

#include "testworld.h"

namespace {

// The entry fields hold the state before the refresh, the data fields the planet data and the want
// fields the entry afterwards. Without withData no record is made and the data fields go unused.
struct RefreshCase {
    const char* what;
    uint16_t entryStatus;
    // -1 stands for unknown forts, here and in dataForts and wantForts.
    int16_t entryForts;
    bool withData;
    uint8_t dataNatDef;
    int16_t dataForts;
    // 0 leaves the entry's value in place, as with the 3 that stays 3; another value, such as 6,
    // replaces it.
    uint8_t dataScouted;
    uint16_t entryScouted;
    uint8_t wantNatDef;
    int16_t wantForts;
    uint16_t wantScouted;
};

// natDef is copied whenever there is planet data, forts only when the data knows them. An unknown
// planet loses its forts instead: 9 becomes -1 although the data says 5.
const RefreshCase refreshCases[] = {
    {"unknown planet forgets known forts", psUnknown, -1, true, 4, 5, 0, 0, 4, -1, 0},
    {"unknown planet drops forts it had", psUnknown, 9, true, 0, 5, 0, 0, 0, -1, 0},
    {"enemy planet with unknown forts keeps its own", psEnemy, -1, true, 2, -1, 0, 0, 2, -1, 0},
    {"enemy planet takes known forts", psEnemy, -1, true, 2, 7, 0, 0, 2, 7, 0},
    {"own planet takes known forts and scouted", psOwn, 3, true, 1, 12, 6, 0, 1, 12, 6},
    {"scouted 0 in the data keeps the entry's", psNeutral, -1, true, 0, -1, 0, 3, 0, -1, 3},
    {"status outside the four takes known forts", 3, -1, true, 8, 4, 0, 0, 8, 4, 0},
    {"no planet data leaves the entry alone", psEnemy, -1, false, 0, 0, 0, 0, 0, -1, 0},
};

TEST(RefreshPlotList, CopiesDefenceValuesByStatus)
{
    for (const RefreshCase& c : refreshCases) {
        SCOPED_TRACE(c.what);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        world.givePlanetTable(p->number);
        MapPlanet* e = addEntry(p, 12, 10, 10, c.entryStatus);
        e->forts = c.entryForts;
        e->scouted = c.entryScouted;
        PlanetData* pd = nullptr;
        if (c.withData) {
            pd = world.addPlanet(p->number, 12, 10, 10);
            pd->natDef = c.dataNatDef;
            pd->forts = c.dataForts;
            pd->scouted = c.dataScouted;
        }

        EXPECT_EQ(refreshPlotList(p), fsOk);

        EXPECT_EQ(e->natDef, c.wantNatDef);
        EXPECT_EQ(e->forts, c.wantForts);
        EXPECT_EQ(e->scouted, c.wantScouted);
        // The test never sets planetData itself: the refresh looks the record up by planet number
        // and leaves null where there is none.
        EXPECT_EQ(e->planetData, pd);
    }
}

TEST(RefreshPlotList, SaveMemoryReleasesThePlanetDataOfMapPlanets)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    world.givePlanetTable(p->number);
    world.addPlanet(p->number, 3, 5, 5)->forts = 4;
    world.addPlanet(p->number, 4, 6, 6);
    world.addPlanet(p->number, 9, 7, 7);  // not on the map: stays
    MapPlanet* a = addEntry(p, 3, 5, 5, psEnemy);
    MapPlanet* b = addEntry(p, 4, 6, 6, psNeutral);
    // The entries point at the records about to be released. The refresh has to copy the values
    // first, so that forts 4 survives in the entry, and then clear the pointers.
    a->planetData = getPlanetData(p, 3);
    b->planetData = getPlanetData(p, 4);
    optSaveMemory = 1;

    EXPECT_EQ(refreshPlotList(p), fsOk);

    EXPECT_EQ(a->planetData, nullptr);
    EXPECT_EQ(b->planetData, nullptr);
    EXPECT_EQ(a->forts, 4);
    EXPECT_EQ(getPlanetData(p, 3), nullptr);
    EXPECT_EQ(getPlanetData(p, 4), nullptr);
    EXPECT_NE(getPlanetData(p, 9), nullptr);
    // The count does not follow the release: two of the three records are gone and nplanets is
    // still 3.
    EXPECT_EQ(p->nplanets, 3);
}

TEST(RefreshPlotList, SaveMemoryWithTwoEntriesOfOnePlanetLeavesNoReference)
{
    // Only a failed merge leaves two entries of one planet; the second must not keep a
    // reference to the record the first one released.
    TestWorld world(50, 2);
    Player* p = world.player(1);
    world.givePlanetTable(p->number);
    PlanetData* pd = world.addPlanet(p->number, 3, 5, 5);
    MapPlanet* a = addEntry(p, 3, 5, 5, psEnemy);
    MapPlanet* b = addEntry(p, 3, 5, 5, psEnemy);
    a->planetData = pd;
    b->planetData = pd;
    optSaveMemory = 1;

    // The record behind pd is released in this call, so pd must not be used below it.
    refreshPlotList(p);

    EXPECT_EQ(a->planetData, nullptr);
    EXPECT_EQ(b->planetData, nullptr);
}

TEST(BuildPlotList, BuildsEntriesFromPlacedPlanetData)
{
    TestWorld world(50, 3, 20);
    Player* p = world.player(2);
    p->techLevel[1] = 4;
    world.givePlanetTable(p->number);
    // Owner 2 is the player itself, hence psOwn, and owner 3 gives psEnemy. For the two placed
    // planets without an owner argument, scouted 1 makes the difference between psNeutral and
    // psUnknown.
    world.addPlanet(p->number, 9, 3, 4, 2)->forts = 6;  // own
    PlanetData* enemy = world.addPlanet(p->number, 2, 7, 8, 3);
    enemy->natDef = 5;
    world.addPlanet(p->number, 5, 9, 9)->scouted = 1;  // neutral
    world.addPlanet(p->number, 7, 10, 11);             // unknown
    world.addPlanet(p->number, 11, 0, 11, 3);          // no x: skipped
    world.addPlanet(p->number, 12, 11, 0, 3);          // no y: skipped
    addEntry(p, 1, 1, 1);                              // the old list goes

    EXPECT_EQ(buildPlotList(p), fsOk);

    // Ordered by planet number although 9 was added first. Planets 11 and 12 are left out because
    // cells start at 1, so a coordinate of 0 means no position.
    EXPECT_EQ(describePlot(p), "2@7,8 5@9,9 7@10,11 9@3,4");
    const auto& e = p->plotList.entries;
    EXPECT_EQ(e[0]->status, psEnemy);
    EXPECT_EQ(e[0]->owner, 3);
    EXPECT_EQ(e[0]->spyRange, 0);
    EXPECT_EQ(e[0]->natDef, 5);
    EXPECT_EQ(e[0]->planetData, enemy);
    EXPECT_EQ(e[1]->status, psNeutral);
    EXPECT_EQ(e[1]->scouted, 1);
    EXPECT_EQ(e[2]->status, psUnknown);
    EXPECT_EQ(e[3]->status, psOwn);
    EXPECT_EQ(e[3]->owner, 2);
    // The own planet gets a spy range, 10 with techLevel[1] at 4, while the enemy planet above has
    // 0.
    EXPECT_EQ(e[3]->spyRange, 10);
    EXPECT_EQ(e[3]->forts, 6);
    EXPECT_EQ(findMapPlanet(p, 9), e[3].get());
}

TEST(BuildPlotList, PlayerWithoutPlanetTableGetsAnEmptyList)
{
    TestWorld world(50, 2);
    Player* p = world.player(2);
    addEntry(p, 4, 1, 1);

    // A missing planet table counts as an empty one: the call succeeds, and the old entry goes
    // from the list and the index alike.
    EXPECT_EQ(buildPlotList(p), fsOk);

    EXPECT_TRUE(p->plotList.empty());
    EXPECT_TRUE(p->plotList.index.empty());
}

TEST(FreePlotList, ReleasesEveryEntry)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 4, 1, 1);
    addEntry(p, 5, 2, 2);

    freePlotList(p);

    EXPECT_TRUE(p->plotList.empty());
    // The index must be emptied with the list, or a lookup would lead to an entry that no longer
    // exists.
    EXPECT_EQ(findMapPlanet(p, 4), nullptr);
}

TEST(WriteDebugDump, WritesHeaderAndOneLinePerEntry)
{
    TestWorld world(50, 3);
    Player* p = world.player(3);
    p->nplanets = 17;
    gameBase.starDate = 212;
    mapOffset.x = 4;
    mapOffset.y = -2;
    // Differs from the 1 that a new TestWorld gives in the header-only dump, so the printed 0
    // shows that the global is read.
    plotStatus = 0;
    addEntry(p, 7, 12, 40, psEnemy);
    // Planet numbers are padded to three places, and 1234 shows that a longer one is not cut.
    addEntry(p, 1234, 5, 6, psOwn);
    ScratchDir dir;

    vxtest::StderrCapture captured;
    FileStatus status = writeDebugDump(p, dir / "debug.dat");
    std::string err = captured.text();

    EXPECT_EQ(status, fsOk);
    EXPECT_EQ(err, "writing " + (dir / "debug.dat") + "\n");
    EXPECT_EQ(readWholeFile(dir / "debug.dat"),
              "plotStatus = 0\n"
              "mapOffset.x = 4\n"
              "mapOffset.y = -2\n"
              "nplanets = 17\n"
              "starDate = 212\n"
              "maxMapSize = 50\n"
              " 3: Planet =   7 (12,40) 4\n"
              " 3: Planet = 1234 (5,6) 2\n");
}

TEST(WriteDebugDump, EmptyPlotListGivesTheHeaderOnly)
{
    TestWorld world(30, 2);
    ScratchDir dir;
    vxtest::StderrCapture captured;
    EXPECT_EQ(writeDebugDump(world.player(1), dir / "debug.dat"), fsOk);
    captured.text();
    EXPECT_EQ(readWholeFile(dir / "debug.dat"),
              "plotStatus = 1\nmapOffset.x = 0\nmapOffset.y = 0\nnplanets = 0\n"
              "starDate = 0\nmaxMapSize = 30\n");
}

TEST(WriteDebugDump, FileThatCannotBeCreatedIsReportedAndNothingPrinted)
{
    TestWorld world(30, 2);
    ScratchDir dir;
    // A directory in the file's place cannot be opened for writing. The "writing" line must come
    // only after a successful open, so nothing is printed here.
    std::filesystem::create_directory(dir.path() / "debug.dat");
    vxtest::StderrCapture captured;
    EXPECT_EQ(writeDebugDump(world.player(1), dir / "debug.dat"), fsCannotCreate);
    EXPECT_EQ(captured.text(), "");
}

TEST(WriteDebugDump, FailedWriteIsReported)
{
    TestWorld world(30, 2);
    addEntry(world.player(1), 7, 12, 40, psEnemy);
    ScratchDir dir;
    // Opening succeeds and the data is refused. With output this short the error may appear only
    // when buffers are flushed, so the result of that step counts too.
    std::filesystem::create_symlink("/dev/full", dir.path() / "debug.dat");
    vxtest::StderrCapture captured;
    EXPECT_EQ(writeDebugDump(world.player(1), dir / "debug.dat"), fsWriteError);
    captured.text();
}

TEST(WriteDebugDump, DumpCutShortKeepsTheEarlierOneAndLeavesNoScratchFile)
{
    TestWorld world(30, 2);
    // 200 lines of at least 25 bytes make about 5000 bytes, far above the limit of 500 below. The
    // remainders keep the coordinates between 1 and 30.
    for (int n = 1; n <= 200; ++n) addEntry(world.player(1), n, n % 30 + 1, n % 29 + 1);
    ScratchDir dir;
    const std::string name = dir / "debug.dat";
    writeWholeFile(name, "an earlier dump\n");

    // The size limit holds for a whole process, so it is set in a child and cannot disturb the
    // other tests.
    const vxtest::ChildRun child = vxtest::runInChild([&] {
        vxtest::limitFileSize(500);
        // Hands the status back as the exit code and skips destructors, so the child does not
        // remove the scratch directory that the parent still inspects.
        std::_Exit(writeDebugDump(world.player(1), name));
    });

    EXPECT_EQ(child.exitCode, fsWriteError);
    EXPECT_EQ(child.err, "writing " + name + "\n");
    EXPECT_EQ(readWholeFile(name), "an earlier dump\n");
    // The earlier dump survives because the new one is written under another name first, and that
    // partial file must be gone after the failure.
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"debug.dat"});
}

}  // namespace
