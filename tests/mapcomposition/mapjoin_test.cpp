#include "mapjoin.h"

#include <random>

#include "testworld.h"

namespace {

int wrap(int v, int size)
{
    int r = (v - 1) % size;
    if (r < 0) r += size;
    return r + 1;
}

// Puts planet `number`, whose position in the main map's frame is (x, y), into a map whose frame
// is moved by (ox, oy) against the main map's.
MapPlanet* seePlanet(Player* p, int number, int x, int y, int ox, int oy, int status = psNeutral)
{
    int size = gameBase.maxMapSize;
    return addPlanet(p, number, wrap(x + ox, size), wrap(y + oy, size), status);
}

TEST(ComparePlanetNumbers, OrdersBySignedPlanetNumber)
{
    struct Case {
        int a, b, want;
    };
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
        kept.status = static_cast<uint16_t>(static_cast<int16_t>(c.kept));
        kept.spyRange = 5;
        kept.natDef = 1;
        kept.forts = 2;
        kept.scouted = 1;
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

        mergeMapPlanet(&kept, std::move(dup));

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
    addPlanet(p, 1, 49, 1);
    addPlanet(p, 2, 50, 50);
    addPlanet(p, 3, 160, -75);  // far outside: still ends in 1 to 50
    addPlanet(p, 4, 0, 51);

    shiftMap(p, -3, 2);

    EXPECT_EQ(describePlot(p), "1@2,49 2@3,48 3@13,23 4@3,49");
}

TEST(ShiftMap, BoundaryPointsMoveOneCorrectionStepOnlyWithBoundaries)
{
    TestWorld world(50, 2);
    Player* p = world.player(2);
    p->limes = {{0, 50.5, 3.0, 0}, {0, 110.0, -60.0, 0}, {0, 20.0, 20.0, 1}};

    shiftMap(p, 0, 0);  // without boundaries nothing moves
    EXPECT_DOUBLE_EQ(p->limes[1].x, 110.0);

    optBoundaries = 1;
    shiftMap(p, 0, 0);
    EXPECT_DOUBLE_EQ(p->limes[0].x, 50.5);  // down to 0.5, then up again
    EXPECT_DOUBLE_EQ(p->limes[0].y, 3.0);
    EXPECT_DOUBLE_EQ(p->limes[1].x, 60.0);
    EXPECT_DOUBLE_EQ(p->limes[1].y, -10.0);

    shiftMap(p, -3, 25);
    EXPECT_DOUBLE_EQ(p->limes[2].x, 23.0);
    EXPECT_DOUBLE_EQ(p->limes[2].y, 45.0);  // -5 goes up once
}

TEST(MergePlotLists, MovesEverythingIntoAscendingOrderWithOneEntryPerPlanet)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    addPlanet(r, 9, 1, 1);
    addPlanet(r, 3, 2, 2);
    addPlanet(m, 5, 3, 3);
    addPlanet(m, 9, 4, 4);
    addPlanet(m, 1, 5, 5);

    EXPECT_EQ(mergePlotLists(r, m), 1);

    EXPECT_EQ(describePlot(r), "1@5,5 3@2,2 5@3,3 9@1,1");
    EXPECT_TRUE(m->plotList.empty());
    EXPECT_TRUE(m->plotList.index.empty());
    for (const auto& e : r->plotList.entries) EXPECT_EQ(findMapPlanet(r, e->number), e.get());
}

TEST(MergePlotLists, ReceiverEntryIsKeptOnEqualStatus)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    PlanetData mine, theirs;
    MapPlanet* kept = addPlanet(r, 7, 1, 1, psEnemy);
    kept->planetData = &mine;
    kept->owner = 3;
    addPlanet(m, 7, 1, 1, psEnemy)->planetData = &theirs;
    m->plotList.entries.back()->owner = 4;
    MapPlanet* better = addPlanet(m, 8, 2, 2, psOwn);
    better->planetData = &theirs;
    addPlanet(r, 8, 2, 2, psNeutral)->planetData = &mine;

    ASSERT_EQ(mergePlotLists(r, m), 1);

    ASSERT_EQ(r->plotList.size(), 2u);
    EXPECT_EQ(r->plotList.entries[0].get(), kept);
    EXPECT_EQ(kept->owner, 3);
    EXPECT_EQ(kept->planetData, &mine);
    const MapPlanet* eight = r->plotList.entries[1].get();
    EXPECT_EQ(eight->status, psOwn);
    EXPECT_EQ(eight->owner, 2);
    EXPECT_EQ(eight->planetData, &mine);
}

TEST(MergePlotLists, EmptyReceiverTakesTheMoversListSorted)
{
    TestWorld world(50, 2);
    Player* r = world.player(1);
    Player* m = world.player(2);
    addPlanet(m, 4, 1, 1);
    addPlanet(m, 2, 1, 1);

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
    addPlanet(main, 5, 25, 25, psOwn);
    addPlanet(main, 7, 27, 22, psNeutral);
    addPlanet(b, 9, 49, 1, psOwn);
    addPlanet(b, 7, 30, 20, psEnemy);
    addPlanet(b, 2, 1, 49, psUnknown);
    optVerbose = 1;
    debugLevel = 1;

    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err,
              "join maps\n"
              "planet 7 matches between Anna and Tomas\n"
              "offset = 3,-2\n");
    EXPECT_EQ(describePlot(main), "2@48,1 5@25,25 7@27,22 9@46,3");
    EXPECT_EQ(main->plotList.entries[2]->status, psEnemy);
    EXPECT_TRUE(b->plotList.empty());
}

TEST(JoinMaps, GroupFormedInPassOneIsJoinedToTheMainMapInPassTwo)
{
    // Players 2 and 4 share planet 12 but nothing with the main map; 4 shares 40 with it.
    TestWorld world(50, 4);
    Player* main = world.player(1);
    Player* b = world.player(2);
    Player* c = world.player(3);
    Player* d = world.player(4);
    seePlanet(main, 40, 30, 30, 0, 0);
    seePlanet(main, 41, 31, 31, 0, 0);
    seePlanet(b, 12, 10, 45, 17, -8);
    seePlanet(b, 13, 2, 3, 17, -8);
    seePlanet(d, 12, 10, 45, -30, 22);
    seePlanet(d, 40, 30, 30, -30, 22);
    seePlanet(d, 44, 49, 49, -30, 22);
    optVerbose = 1;

    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err,
              "join maps\n"
              "planet 12 matches between player2 and player4\n"
              "planet 40 matches between player1 and player2\n");
    EXPECT_EQ(describePlot(main), "12@10,45 13@2,3 40@30,30 41@31,31 44@49,49");
    EXPECT_TRUE(b->plotList.empty());
    EXPECT_TRUE(c->plotList.empty());
    EXPECT_TRUE(d->plotList.empty());
}

TEST(JoinMaps, LaterMapTakesOverAnEarlierGroupOnItsOwnTurn)
{
    // 3 shares a planet only with 4, which joins 2's group after 3's turn as B.
    TestWorld world(60, 4);
    Player* main = world.player(1);
    seePlanet(main, 1, 5, 5, 0, 0);
    seePlanet(world.player(2), 20, 40, 40, 3, 4);
    seePlanet(world.player(2), 21, 41, 40, 3, 4);
    seePlanet(world.player(3), 30, 12, 50, -9, 1);
    seePlanet(world.player(3), 1, 5, 5, -9, 1);
    seePlanet(world.player(4), 21, 41, 40, 22, 33);
    seePlanet(world.player(4), 30, 12, 50, 22, 33);
    optVerbose = 1;

    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err,
              "join maps\n"
              "planet 21 matches between player2 and player4\n"
              "planet 30 matches between player3 and player2\n"
              "planet 1 matches between player1 and player3\n");
    EXPECT_EQ(describePlot(main), "1@5,5 20@40,40 21@41,40 30@12,50");
}

TEST(JoinMaps, LaterMapMeetsWhatTheGroupGainedInTheSameTurn)
{
    // 4 shares planet 30 only with 3, which joins 2's group earlier in 2's turn as A, so 4 joins
    // that group in the same turn rather than taking it over on its own turn.
    TestWorld world(50, 4);
    Player* main = world.player(1);
    seePlanet(main, 1, 5, 5, 0, 0);
    seePlanet(main, 20, 40, 40, 0, 0);
    seePlanet(world.player(2), 20, 40, 40, 3, 4);
    seePlanet(world.player(2), 21, 41, 40, 3, 4);
    seePlanet(world.player(3), 20, 40, 40, -9, 1);
    seePlanet(world.player(3), 30, 12, 50, -9, 1);
    seePlanet(world.player(4), 44, 7, 7, 22, 33);
    seePlanet(world.player(4), 30, 12, 50, 22, 33);
    optVerbose = 1;

    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err,
              "join maps\n"
              "planet 20 matches between player2 and player3\n"
              "planet 30 matches between player2 and player4\n"
              "planet 20 matches between player1 and player2\n");
    EXPECT_EQ(describePlot(main), "1@5,5 20@40,40 21@41,40 30@12,50 44@7,7");
}

TEST(JoinMaps, MapWithoutCommonPlanetIsReportedAndDropped)
{
    TestWorld world(50, 4);
    Player* main = world.player(1);
    addPlanet(main, 1, 25, 25, psOwn);
    addPlanet(world.player(2), 2, 25, 25, psOwn);
    addPlanet(world.player(2), 3, 20, 25);
    // player 3's map is empty: neither joined nor reported
    addPlanet(world.player(4), 1, 10, 10);

    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no matching planet from player2\n");
    EXPECT_TRUE(world.player(2)->plotList.empty());
    EXPECT_EQ(describePlot(main), "1@25,25");

    addPlanet(world.player(2), 2, 25, 25, psOwn);
    optQuiet = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(joinMaps(main), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(world.player(2)->plotList.empty());
}

TEST(JoinMaps, DebugNamesEveryKnownHomePlanetMainPlayerIncluded)
{
    TestWorld world(50, 4);
    Player* main = world.player(1);
    main->name = "Anna";
    main->homePL = 5;
    world.player(2)->homePL = 9;  // joined or not, it is named
    addPlanet(main, 5, 25, 25, psOwn);
    addPlanet(world.player(3), 8, 1, 1);
    world.player(4)->homePL = 6;  // named, then dropped: the report goes player by player
    addPlanet(world.player(4), 6, 25, 25, psOwn);
    debugLevel = 1;

    testing::internal::CaptureStderr();
    joinMaps(main);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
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
    addPlanet(main, 7, 27, 22);
    addPlanet(b, 7, 30, 20);
    main->limes = {{0, 4.0, 4.0, 0}};
    b->limes = {{0, 10.5, 1.0, 0}};
    optBoundaries = 1;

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
    std::vector<std::pair<int, int>> truth(planets + 1);
    for (auto& t : truth) {
        t.first = static_cast<int>(random() % size) + 1;
        t.second = static_cast<int>(random() % size) + 1;
    }
    std::vector<int> numbers(planets);
    for (int i = 0; i < planets; ++i) numbers[static_cast<size_t>(i)] = i + 1;
    for (int n = 1; n <= 50; ++n) {
        std::shuffle(numbers.begin(), numbers.end(), random);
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
    ASSERT_EQ(joined.size(), static_cast<size_t>(planets));
    for (size_t k = 0; k < joined.size(); ++k) {
        const MapPlanet* e = joined.entries[k].get();
        ASSERT_EQ(e->number, static_cast<int16_t>(k + 1));
        ASSERT_EQ(e->x, truth[k + 1].first);
        ASSERT_EQ(e->y, truth[k + 1].second);
    }
    for (int n = 2; n <= 50; ++n) EXPECT_TRUE(world.player(n)->plotList.empty());
}

}  // namespace
