/*
 * Exercises the joining of several players' maps into the main player's, from the single-entry
 * helpers up to whole runs of joinMaps. Two maps are tied together by a planet number they share:
 * the difference of its two positions gives the offset, shiftMap moves one map by it, and
 * mergePlotLists then empties that map into the other. The map tests compare describePlot text and
 * captured standard error with exact strings, so entry order and message order count as well.
 * Options such as optVerbose and optBoundaries are globals that tests set after building their
 * TestWorld and do not put back themselves.
 */
#include "mapjoin.h"

#include <random>

#include "testworld.h"

namespace {

int wrap(int v, int size)
{
    // Coordinates run from 1 to size, hence the step down before the remainder and up after it.
    // With size 50, 51 gives 1 and 0 gives 50.
    int r = (v - 1) % size;
    // The remainder takes the sign of the dividend in C++: for -75 and size 50 it is -26, which
    // becomes 24 here and 25 on return.
    if (r < 0) r += size;
    return r + 1;
}

// Puts planet `number`, whose position in the main map's frame is (x, y), into a map whose frame
// is moved by (ox, oy) against the main map's.
MapPlanet* seePlanet(Player* p, int number, int x, int y, int ox, int oy, int status = psNeutral)
{
    // The size is read at each call, so a planet must be placed while the world it belongs to is
    // set up.
    int size = gameBase.maxMapSize;
    return addEntry(p, number, wrap(x + ox, size), wrap(y + oy, size), status);
}

TEST(ComparePlanetNumbers, OrdersBySignedPlanetNumber)
{
    struct Case {
        int a, b, want;
    };
    // The result must be exactly -1, 0 or 1, not just the right sign. The last pair differs by
    // 65535, which cut down to 16 bits would be -1 and turn the order round; the pair -1 and 1
    // would come out wrong if numbers were compared as unsigned.
    const Case cases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {-1, 1, -1}, {32767, -32768, 1}};
    for (const Case& c : cases) {
        MapPlanet a, b;
        a.number = static_cast<int16_t>(c.a);
        b.number = static_cast<int16_t>(c.b);
        EXPECT_EQ(comparePlanetNumbers(&a, &b), c.want) << c.a << " vs " << c.b;
    }
}

TEST(MergeMapPlanet, RanksStatusesAndKeepsTheKeptPlanetData)
{
    struct Case {
        int kept, duplicate;
        bool replaced;
    };
    // The duplicate wins over psUnknown with any status listed except psUnknown itself and -1, and
    // over psNeutral with psEnemy, psOwn, 3 or 7. psEnemy gives way to psOwn alone, and psOwn, 3,
    // 5 and -1 to nothing tried here. The relation is not a plain numeric order: 3 replaces
    // psNeutral but not psEnemy, and equal statuses leave the kept entry as it is.
    const Case cases[] = {
        {psUnknown, psUnknown, false},
        {psUnknown, psNeutral, true},
        {psUnknown, psOwn, true},
        {psUnknown, psEnemy, true},
        {psUnknown, 3, true},
        {psUnknown, -1, false},
        {psNeutral, psNeutral, false},
        {psNeutral, psUnknown, false},
        {psNeutral, psEnemy, true},
        {psNeutral, psOwn, true},
        {psNeutral, 3, true},
        {psNeutral, 7, true},
        {psOwn, psEnemy, false},
        {psOwn, psOwn, false},
        {psOwn, 5, false},
        {psEnemy, psOwn, true},
        {psEnemy, psEnemy, false},
        {psEnemy, psNeutral, false},
        {psEnemy, 3, false},
        {3, psOwn, false},
        {3, psUnknown, false},
        {-1, psOwn, false},
        {5, psEnemy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kept " << c.kept << ", duplicate " << c.duplicate);
        PlanetData keptData, dupData;
        MapPlanet kept;
        kept.number = 8;
        kept.owner = 1;
        kept.x = 10;
        kept.y = 11;
        // Status is stored unsigned, so -1 goes in as 65535; the checks below cast back to int16_t
        // to compare it with the table.
        kept.status = static_cast<uint16_t>(static_cast<int16_t>(c.kept));
        kept.spyRange = 5;
        kept.natDef = 1;
        kept.forts = 2;
        kept.scouted = 1;
        // Both data pointers refer to locals of this loop, so neither an entry's destruction nor
        // the merge may free what planetData points to.
        kept.planetData = &keptData;
        auto dup = std::make_unique<MapPlanet>();
        dup->number = 8;
        dup->owner = 4;
        dup->x = 20;
        dup->y = 21;
        dup->status = static_cast<uint16_t>(static_cast<int16_t>(c.duplicate));
        dup->spyRange = 9;
        dup->natDef = 3;
        dup->forts = 6;
        dup->scouted = 2;
        dup->planetData = &dupData;

        // Ownership of the duplicate passes to the merge, so the test looks at the kept entry
        // alone from here on.
        mergeMapPlanet(&kept, std::move(dup));

        // The pointer stays with the kept entry in both outcomes, even when the other fields come
        // from the duplicate.
        EXPECT_EQ(kept.planetData, &keptData);
        if (c.replaced) {
            EXPECT_EQ(static_cast<int16_t>(kept.status), c.duplicate);
            EXPECT_EQ(kept.owner, 4);
            EXPECT_EQ(kept.x, 20);
            EXPECT_EQ(kept.y, 21);
            EXPECT_EQ(kept.spyRange, 9);
            EXPECT_EQ(kept.natDef, 3);
            EXPECT_EQ(kept.forts, 6);
            EXPECT_EQ(kept.scouted, 2);
        } else {
            EXPECT_EQ(static_cast<int16_t>(kept.status), c.kept);
            EXPECT_EQ(kept.owner, 1);
            EXPECT_EQ(kept.x, 10);
            EXPECT_EQ(kept.spyRange, 5);
            EXPECT_EQ(kept.forts, 2);
        }
    }
}

TEST(ShiftMap, MovesEntriesWithWrapAround)
{
    TestWorld world(50, 2);
    Player* p = world.player(2);
    addEntry(p, 1, 49, 1);
    addEntry(p, 2, 50, 50);
    addEntry(p, 3, 160, -75);  // far outside: still ends in 1 to 50
    addEntry(p, 4, 0, 51);

    // The offset is subtracted, not added: planet 1 goes from x 49 to 52 and wraps to 2, and from
    // y 1 to -1 and wraps to 49.
    shiftMap(p, -3, 2);

    EXPECT_EQ(describePlot(p), "1@2,49 2@3,48 3@13,23 4@3,49");
}

TEST(ShiftMap, BoundaryPointsMoveOneCorrectionStepOnlyWithBoundaries)
{
    TestWorld world(50, 2);
    Player* p = world.player(2);
    // The two middle values are x and y. Unlike planets, points are corrected by one map size at
    // most in each direction, so 110 becomes 60 and -60 becomes -10, both still outside the map.
    p->limes = {{0, 50.5, 3.0, 0}, {0, 110.0, -60.0, 0}, {0, 20.0, 20.0, 1}};

    shiftMap(p, 0, 0);  // without boundaries nothing moves
    EXPECT_DOUBLE_EQ(p->limes[1].x, 110.0);

    optBoundaries = 1;
    shiftMap(p, 0, 0);
    EXPECT_DOUBLE_EQ(p->limes[0].x, 50.5);  // down to 0.5, then up again
    EXPECT_DOUBLE_EQ(p->limes[0].y, 3.0);
    EXPECT_DOUBLE_EQ(p->limes[1].x, 60.0);
    EXPECT_DOUBLE_EQ(p->limes[1].y, -10.0);

    // The third point is still at 20,20 after the two zero shifts: x becomes 20 + 3 = 23, y
    // becomes 20 - 25 = -5 and then 45.
    shiftMap(p, -3, 25);
    EXPECT_DOUBLE_EQ(p->limes[2].x, 23.0);
    EXPECT_DOUBLE_EQ(p->limes[2].y, 45.0);  // -5 goes up once
}

TEST(MergePlotLists, MovesEverythingIntoAscendingOrderWithOneEntryPerPlanet)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    // Both lists start unsorted, and planet 9 is in both, so sorting and removal of duplicates are
    // needed together. Its place 1,1 in the result is the receiver's.
    addEntry(r, 9, 1, 1);
    addEntry(r, 3, 2, 2);
    addEntry(m, 5, 3, 3);
    addEntry(m, 9, 4, 4);
    addEntry(m, 1, 5, 5);

    EXPECT_EQ(mergePlotLists(r, m), 1);

    EXPECT_EQ(describePlot(r), "1@5,5 3@2,2 5@3,3 9@1,1");
    EXPECT_TRUE(m->plotList.empty());
    EXPECT_TRUE(m->plotList.index.empty());
    // The number index has to be brought up to date with the list: each lookup must return the
    // very entry the list holds, including those that came from the other map.
    for (const auto& e : r->plotList.entries) EXPECT_EQ(findMapPlanet(r, e->number), e.get());
}

TEST(MergePlotLists, ReceiverEntryIsKeptOnEqualStatus)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    PlanetData mine, theirs;
    // Planet 7 has equal status on both sides, planet 8 a better one on the mover's side, so one
    // merge shows both outcomes.
    MapPlanet* kept = addEntry(r, 7, 1, 1, psEnemy);
    kept->planetData = &mine;
    kept->owner = 3;
    addEntry(m, 7, 1, 1, psEnemy)->planetData = &theirs;
    m->plotList.entries.back()->owner = 4;
    MapPlanet* better = addEntry(m, 8, 2, 2, psOwn);
    better->planetData = &theirs;
    addEntry(r, 8, 2, 2, psNeutral)->planetData = &mine;

    ASSERT_EQ(mergePlotLists(r, m), 1);

    ASSERT_EQ(r->plotList.size(), 2u);
    // Compares addresses: the receiver's entry object itself survives, so pointers to it held
    // elsewhere stay usable.
    EXPECT_EQ(r->plotList.entries[0].get(), kept);
    EXPECT_EQ(kept->owner, 3);
    EXPECT_EQ(kept->planetData, &mine);
    const MapPlanet* eight = r->plotList.entries[1].get();
    EXPECT_EQ(eight->status, psOwn);
    // The owner comes from the mover's entry together with the status, while planetData below
    // remains the receiver's.
    EXPECT_EQ(eight->owner, 2);
    EXPECT_EQ(eight->planetData, &mine);
}

TEST(MergePlotLists, EmptyReceiverTakesTheMoversListSorted)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    // Entered in descending order, so handing the list over unchanged would fail: the ascending
    // order must hold even with nothing to merge into.
    addEntry(m, 4, 1, 1);
    addEntry(m, 2, 1, 1);

    EXPECT_EQ(mergePlotLists(r, m), 1);

    EXPECT_EQ(describePlot(r), "2@1,1 4@1,1");
}

TEST(JoinMaps, SecondMapMovesOntoTheMainMapThroughTheCommonPlanet)
{
    TestWorld world(50, 2);
    Player* main = world.player(1);
    Player* b = world.player(2);
    main->name = "Anna";
    b->name = "Tomas";
    addEntry(main, 5, 25, 25, psOwn);
    addEntry(main, 7, 27, 22, psNeutral);
    addEntry(b, 9, 49, 1, psOwn);
    // Planet 7 is the link: 30,20 here less 27,22 in the main map gives the offset 3,-2. Planet 9
    // then moves from 49,1 to 46,3, and planet 2 from 1,49 to -2,51, which wraps to 48,1.
    addEntry(b, 7, 30, 20, psEnemy);
    addEntry(b, 2, 1, 49, psUnknown);
    optVerbose = 1;
    // Adds the offset line to the progress text that optVerbose gives. No home planet is set here,
    // so none is named.
    debugLevel = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(joinMaps(main), 1);
    std::string err = captured.text();

    EXPECT_EQ(err,
              "join maps\n"
              "planet 7 matches between Anna and Tomas\n"
              "offset = 3,-2\n");
    EXPECT_EQ(describePlot(main), "2@48,1 5@25,25 7@27,22 9@46,3");
    // The main map's psNeutral entry for planet 7 takes the other map's psEnemy, so joining also
    // improves what the main player knows.
    EXPECT_EQ(main->plotList.entries[2]->status, psEnemy);
    EXPECT_TRUE(b->plotList.empty());
}

// Maps of several players that reach the main map through each other, each planet placed by its
// position in the main map's frame and the offset of the seeing player's frame.
struct Sighting {
    int player, number, x, y, ox, oy;
};
// The progress text fixes which map receives which: the first player named keeps the joined list,
// the second one's is emptied into it.
struct JoinScenario {
    const char* what;
    int universe, players;
    std::vector<Sighting> sightings;
    const char* progress;  // standard error with optVerbose
    const char* joined;    // the main map afterwards
};

TEST(JoinMaps, MapsReachTheMainMapThroughEachOther)
{
    // In the first scenario player 2 sees planet 12 at 27,37 and player 4 at 30,17, an offset of
    // 3,-20. Player 4's planet 40 at 50,2 thus lands at 47,22 in player 2's frame. Against 30,30
    // in the main map that gives 17,-8, player 2's own offset, and the whole group moves back by
    // it.
    const JoinScenario scenarios[] = {
        {"a group formed in pass 1 is joined to the main map in pass 2: players 2 and 4 share "
         "planet 12 but nothing with the main map; 4 shares 40 with it",
         50,
         4,
         {{1, 40, 30, 30, 0, 0},
          {1, 41, 31, 31, 0, 0},
          {2, 12, 10, 45, 17, -8},
          {2, 13, 2, 3, 17, -8},
          {4, 12, 10, 45, -30, 22},
          {4, 40, 30, 30, -30, 22},
          {4, 44, 49, 49, -30, 22}},
         "join maps\n"
         "planet 12 matches between player2 and player4\n"
         "planet 40 matches between player1 and player2\n",
         "12@10,45 13@2,3 40@30,30 41@31,31 44@49,49"},
        {"a later map takes over an earlier group on its own turn: 3 shares a planet only with "
         "4, which joins 2's group after 3's turn as B",
         60,
         4,
         {{1, 1, 5, 5, 0, 0},
          {2, 20, 40, 40, 3, 4},
          {2, 21, 41, 40, 3, 4},
          {3, 30, 12, 50, -9, 1},
          {3, 1, 5, 5, -9, 1},
          {4, 21, 41, 40, 22, 33},
          {4, 30, 12, 50, 22, 33}},
         "join maps\n"
         "planet 21 matches between player2 and player4\n"
         "planet 30 matches between player3 and player2\n"
         "planet 1 matches between player1 and player3\n",
         "1@5,5 20@40,40 21@41,40 30@12,50"},
        {"a later map meets what the group gained in the same turn: 4 shares planet 30 only "
         "with 3, which joins 2's group earlier in 2's turn as A, so 4 joins that group in the "
         "same turn rather than taking it over on its own turn",
         50,
         4,
         {{1, 1, 5, 5, 0, 0},
          {1, 20, 40, 40, 0, 0},
          {2, 20, 40, 40, 3, 4},
          {2, 21, 41, 40, 3, 4},
          {3, 20, 40, 40, -9, 1},
          {3, 30, 12, 50, -9, 1},
          {4, 44, 7, 7, 22, 33},
          {4, 30, 12, 50, 22, 33}},
         "join maps\n"
         "planet 20 matches between player2 and player3\n"
         "planet 30 matches between player2 and player4\n"
         "planet 20 matches between player1 and player2\n",
         "1@5,5 20@40,40 21@41,40 30@12,50 44@7,7"},
    };
    for (const JoinScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        TestWorld world(scenario.universe, scenario.players);
        for (const Sighting& seen : scenario.sightings)
            seePlanet(world.player(seen.player), seen.number, seen.x, seen.y, seen.ox, seen.oy);
        optVerbose = 1;

        vxtest::StderrCapture captured;
        EXPECT_EQ(joinMaps(world.player(1)), 1);
        EXPECT_EQ(captured.text(), scenario.progress);

        EXPECT_EQ(describePlot(world.player(1)), scenario.joined);
        // A map that has been joined is left empty, whether it went straight to the main map or
        // through another group.
        for (int n = 2; n <= scenario.players; ++n)
            EXPECT_TRUE(world.player(n)->plotList.empty()) << "player " << n;
    }
}

TEST(JoinMaps, MapWithoutCommonPlanetIsReportedAndDropped)
{
    TestWorld world(50, 4);
    Player* main = world.player(1);
    addEntry(main, 1, 25, 25, psOwn);
    // Planet 2 lies where the main map has planet 1, yet this is no match: maps are linked by
    // number, not by position.
    addEntry(world.player(2), 2, 25, 25, psOwn);
    addEntry(world.player(2), 3, 20, 25);
    // player 3's map is empty: neither joined nor reported
    addEntry(world.player(4), 1, 10, 10);

    vxtest::StderrCapture captured;
    EXPECT_EQ(joinMaps(main), 1);
    EXPECT_EQ(captured.text(), "no matching planet from player2\n");
    EXPECT_TRUE(world.player(2)->plotList.empty());
    EXPECT_EQ(describePlot(main), "1@25,25");

    // The first run emptied this map, so it has to be filled again. optQuiet silences the report
    // but the map is still dropped.
    addEntry(world.player(2), 2, 25, 25, psOwn);
    optQuiet = 1;
    captured.restart();
    EXPECT_EQ(joinMaps(main), 1);
    EXPECT_EQ(captured.text(), "");
    EXPECT_TRUE(world.player(2)->plotList.empty());
}

TEST(JoinMaps, DebugNamesEveryKnownHomePlanetMainPlayerIncluded)
{
    TestWorld world(50, 4);
    Player* main = world.player(1);
    main->name = "Anna";
    main->homePL = 5;
    world.player(2)->homePL = 9;  // joined or not, it is named
    addEntry(main, 5, 25, 25, psOwn);
    // Player 3 has no home planet set and gets no line for one, just the report of the missing
    // match.
    addEntry(world.player(3), 8, 1, 1);
    world.player(4)->homePL = 6;  // named, then dropped: the report goes player by player
    addEntry(world.player(4), 6, 25, 25, psOwn);
    debugLevel = 1;

    vxtest::StderrCapture captured;
    joinMaps(main);
    EXPECT_EQ(captured.text(),
              "Heimatplanet Anna = 5\n"
              "Heimatplanet player2 = 9\n"
              "no matching planet from player3\n"
              "Heimatplanet player4 = 6\n"
              "no matching planet from player4\n");
}

TEST(JoinMaps, BoundaryPointsMoveWithTheirMapAndStayInTheirList)
{
    TestWorld world(50, 2);
    Player* main = world.player(1);
    Player* b = world.player(2);
    addEntry(main, 7, 27, 22);
    addEntry(b, 7, 30, 20);
    main->limes = {{0, 4.0, 4.0, 0}};
    b->limes = {{0, 10.5, 1.0, 0}};
    optBoundaries = 1;

    // The offset is again 3,-2, so the point at 10.5,1 moves to 7.5,3. The point lists are not
    // merged: the main map's point keeps its place and the moved one stays with player 2.
    joinMaps(main);

    ASSERT_EQ(main->limes.size(), 1u);
    EXPECT_DOUBLE_EQ(main->limes[0].x, 4.0);
    ASSERT_EQ(b->limes.size(), 1u);
    EXPECT_DOUBLE_EQ(b->limes[0].x, 7.5);
    EXPECT_DOUBLE_EQ(b->limes[0].y, 3.0);
}

TEST(JoinMaps, FiftyMapsOfThirtyThousandPlanetsJoinWhole)
{
    const int size = 255;
    const int planets = 32000;
    TestWorld world(size, 50, planets);
    std::mt19937 random(12345);
    // One element more than there are planets, so that a planet number indexes it directly;
    // element 0 is not used.
    std::vector<std::pair<int, int>> truth(planets + 1);
    for (auto& t : truth) {
        t.first = static_cast<int>(random() % size) + 1;
        t.second = static_cast<int>(random() % size) + 1;
    }
    std::vector<int> numbers(planets);
    for (int i = 0; i < planets; ++i) numbers[static_cast<size_t>(i)] = i + 1;
    for (int n = 1; n <= 50; ++n) {
        // The first 30000 numbers after each shuffle form that player's map. Two such maps out of
        // 32000 planets share at least 28000, so a link between them cannot be lacking.
        std::shuffle(numbers.begin(), numbers.end(), random);
        // Player 1's frame is the reference, so it gets no offset and the joined map can be
        // compared with truth directly.
        int ox = n == 1 ? 0 : static_cast<int>(random() % size);
        int oy = n == 1 ? 0 : static_cast<int>(random() % size);
        for (int k = 0; k < 30000; ++k) {
            int number = numbers[static_cast<size_t>(k)];
            seePlanet(world.player(n), number, truth[static_cast<size_t>(number)].first,
                      truth[static_cast<size_t>(number)].second, ox, oy);
        }
    }

    EXPECT_EQ(joinMaps(world.player(1)), 1);

    const PlotList& joined = world.player(1)->plotList;
    // Must stop the test on failure: a longer list would make the loop below read past the end of
    // truth.
    ASSERT_EQ(joined.size(), static_cast<size_t>(planets));
    for (size_t k = 0; k < joined.size(); ++k) {
        const MapPlanet* e = joined.entries[k].get();
        // With the size already checked, number k + 1 at position k proves that the list is
        // ascending, without gaps and without duplicates.
        ASSERT_EQ(e->number, static_cast<int16_t>(k + 1));
        ASSERT_EQ(e->x, truth[k + 1].first);
        ASSERT_EQ(e->y, truth[k + 1].second);
    }
    for (int n = 2; n <= 50; ++n) EXPECT_TRUE(world.player(n)->plotList.empty());
}

}  // namespace
