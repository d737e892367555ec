/*
 * Checks how a player's planet records, plot list entries, fleets and slots in the global game
 * base are created, looked up, copied and released. The fixture resets the game model around each
 * test and supplies a player with an empty 40-slot planet table. The planet and map lookups share
 * one convention: passing an isNew pointer lets the call create what is missing, and leaving it
 * out makes a pure lookup. Plot list entries take their status from the planet record of the same
 * number, so the tests fill the record first. Failures are read from the global lastError, which a
 * successful call leaves as it was.
 */
#include "playerdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compared with lastError after a call to prove that no error number was written. A test that
// expects a failure and goes on has to store it again, since success does not clear the old
// number.
constexpr uint16_t untouched = 99;

// Player 3 of a game of 40 planets, with a planet table; lastError holds a value no routine sets.
class PlayerDataTest : public ::testing::Test {
protected:
    // The game base is global, so the model is reset before the values are set and again in
    // TearDown. Otherwise players added by one test would still be in the table for the next.
    void SetUp() override
    {
        resetGameModel();
        gameBase.maxPlanets = 40;
        player.number = 3;
        player.planetData.resize(40);
        lastError = untouched;
    }
    void TearDown() override { resetGameModel(); }

    // Creates the record when it is missing and drops the isNew answer. Numbers outside 1 to 40
    // give nullptr, so callers stay within the table.
    PlanetData* planet(int16_t number)
    {
        uint16_t isNew = 0;
        return getPlanetData(&player, number, &isNew);
    }

    Player player;
};

// Numbers players by their slot: the first gets 1 and sits at index 0. The count is kept equal to
// the table size here; tests that need the two to differ change nplayers or empty a slot
// afterwards.
void addPlayer(const std::string& name)
{
    auto p = std::make_unique<Player>();
    p->name = name;
    p->number = static_cast<int16_t>(gameBase.players.size() + 1);
    gameBase.players.push_back(std::move(p));
    gameBase.nplayers = static_cast<int16_t>(gameBase.players.size());
}

}  // namespace

TEST_F(PlayerDataTest, GetPlanetDataCreatesARecordOnceAndCountsIt)
{
    // Starts as neither 0 nor 1, so the check below shows that the call itself wrote the value.
    uint16_t isNew = 7;
    PlanetData* first = getPlanetData(&player, 12, &isNew);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(first->number, 12);
    // A fresh record has unknown forts, stored as -1, while the other values checked here start at
    // 0.
    EXPECT_EQ(first->forts, -1);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
    EXPECT_EQ(first->owner, 0);
    EXPECT_EQ(first->scouted, 0);
    EXPECT_EQ(first->prevForts, 0);
    EXPECT_EQ(player.nplanets, 1);
    // Planet n is kept at index n - 1, so planet 12 is at index 11.
    EXPECT_EQ(player.planetData[11], first);

    PlanetData* second = getPlanetData(&player, 12, &isNew);
    EXPECT_EQ(second, first);
    EXPECT_EQ(isNew, 0);
    EXPECT_EQ(player.nplanets, 1);
    EXPECT_EQ(getPlanetData(&player, 12), first);
    EXPECT_EQ(lastError, untouched);
}

TEST_F(PlayerDataTest, GetPlanetDataRefusesNumbersOutsideTheTable)
{
    struct Case {
        int16_t number;
        bool found;
    };
    // With 40 slots the valid numbers are 1 to 40. The cases take both ends and the nearest
    // numbers outside them.
    const Case cases[] = {{0, false},     {-1, false}, {41, false},
                          {32767, false}, {1, true},   {40, true}};
    for (const Case& c : cases) {
        // The creating call has to come first: for planets 1 and 40 the lookup that follows
        // expects the record it left behind.
        for (bool create : {true, false}) {
            lastError = untouched;
            uint16_t isNew = 7;
            PlanetData* pd = getPlanetData(&player, c.number, create ? &isNew : nullptr);
            if (c.found && create) {
                ASSERT_NE(pd, nullptr) << c.number;
                EXPECT_EQ(pd->number, c.number);
                EXPECT_EQ(lastError, untouched) << c.number;
            } else if (c.found) {
                // The lookup finds the record the creating call made.
                ASSERT_NE(pd, nullptr) << c.number;
                EXPECT_EQ(pd->number, c.number);
                EXPECT_EQ(lastError, untouched) << c.number;
            } else {
                EXPECT_EQ(pd, nullptr) << c.number;
                EXPECT_EQ(lastError, fsFormatError) << c.number << (create ? " creating" : "");
                // A refused call does not write isNew, so a caller must look at the returned
                // pointer before relying on it.
                EXPECT_EQ(isNew, 7);
            }
        }
    }
    // Only planets 1 and 40 were made, and the lookups did not count them again.
    EXPECT_EQ(player.nplanets, 2);
}

TEST_F(PlayerDataTest, GetPlanetDataWithoutTableOrWithAShorterTableCreatesNothing)
{
    Player noTable;
    uint16_t isNew = 0;
    EXPECT_EQ(getPlanetData(&noTable, 1, &isNew), nullptr);
    EXPECT_EQ(lastError, fsFormatError);
    // Without this the next check would pass on the error number left by the call above.
    lastError = untouched;
    EXPECT_EQ(getPlanetData(&noTable, 1), nullptr);
    EXPECT_EQ(lastError, fsFormatError);
    EXPECT_EQ(noTable.nplanets, 0);

    // A table made for a smaller game than the one read later is never indexed past its end.
    Player shortTable;
    // The game allows 40 planets, so 11 is a legal number there; it is refused because this table
    // ends at 10.
    shortTable.planetData.resize(10);
    EXPECT_EQ(getPlanetData(&shortTable, 11, &isNew), nullptr);
    EXPECT_EQ(getPlanetData(&shortTable, 10, &isNew)->number, 10);
}

TEST_F(PlayerDataTest, ALookupWithoutIsNewCreatesNothing)
{
    // Planet 5 is inside the table, so a missing record is an ordinary nullptr answer and not an
    // error: lastError keeps its marker.
    EXPECT_EQ(getPlanetData(&player, 5), nullptr);
    EXPECT_EQ(player.planetData[4], nullptr);
    EXPECT_EQ(player.nplanets, 0);
    EXPECT_EQ(lastError, untouched);

    EXPECT_EQ(findMapPlanet(&player, 5), nullptr);
    EXPECT_TRUE(player.plotList.empty());
    EXPECT_EQ(lastError, untouched);
}

TEST_F(PlayerDataTest, FindMapPlanetMakesOneEntryPerPlanetAtTheTail)
{
    uint16_t isNew = 7;
    MapPlanet* nine = findMapPlanet(&player, 9, &isNew);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(nine->number, 9);
    EXPECT_EQ(nine->forts, -1);
    EXPECT_EQ(nine->natDef, 0);
    EXPECT_EQ(nine->scouted, 0);
    EXPECT_EQ(nine->x, 0);
    EXPECT_EQ(nine->y, 0);
    EXPECT_EQ(nine->status, psUnknown);
    EXPECT_EQ(nine->planetData, nullptr);

    // Entries are appended in the order they are asked for, 9 before 2, and not sorted by number.
    // The pointer to the first entry stays valid while the list grows, because the list holds
    // owning pointers.
    MapPlanet* two = findMapPlanet(&player, 2, &isNew);
    MapPlanet* again = findMapPlanet(&player, 9, &isNew);
    EXPECT_EQ(again, nine);
    EXPECT_EQ(isNew, 0);
    EXPECT_EQ(findMapPlanet(&player, 2), two);
    ASSERT_EQ(player.plotList.size(), 2u);
    EXPECT_EQ(player.plotList.entries[0].get(), nine);
    EXPECT_EQ(player.plotList.entries[1].get(), two);
    // The entry is not told the planet data's position.
    EXPECT_EQ(player.nplanets, 0);
}

TEST_F(PlayerDataTest, FindMapPlanetDerivesTheStatusFromThePlanetData)
{
    // The rows show the order of the rules. The player's own number as owner gives psOwn whatever
    // the position. Another nonzero owner gives psEnemy only when x and y are both nonzero. What
    // remains is psNeutral if scouted is nonzero and psUnknown if not. The map entry receives an
    // owner and a spy range only for own planets; an enemy's owner number is not copied.
    struct Case {
        const char* what;
        uint8_t owner, x, y, scouted;
        uint16_t status;
        int16_t mapOwner, spyRange;
    };
    const Case cases[] = {
        {"own planet", 3, 5, 6, 0, psOwn, 3, 10},
        {"own planet, position unknown", 3, 0, 0, 0, psOwn, 3, 10},
        {"other owner, position known", 4, 5, 6, 0, psEnemy, 0, 0},
        {"other owner, y unknown, scouted", 4, 5, 0, 1, psNeutral, 0, 0},
        {"other owner, y unknown", 4, 5, 0, 0, psUnknown, 0, 0},
        {"other owner, x unknown", 4, 0, 6, 0, psUnknown, 0, 0},
        {"unowned, position known", 0, 5, 6, 0, psUnknown, 0, 0},
        {"unowned, position known, scouted", 0, 5, 6, 2, psNeutral, 0, 0},
        {"unowned, nothing known", 0, 0, 0, 0, psUnknown, 0, 0},
    };
    // Level 4 selects the fifth spy range of 5, 6, 7, 8, 10, hence the 10 expected for own
    // planets.
    player.techLevel[1] = 4;
    int16_t number = 1;
    for (const Case& c : cases) {
        // Each case uses a new number and fills the record before the map entry is made, because
        // that call reads owner, position and scouted to choose the status.
        PlanetData* pd = planet(number);
        pd->owner = c.owner;
        pd->x = c.x;
        pd->y = c.y;
        pd->scouted = c.scouted;
        uint16_t isNew = 0;
        MapPlanet* entry = findMapPlanet(&player, number, &isNew);
        ASSERT_NE(entry, nullptr) << c.what;
        EXPECT_EQ(entry->planetData, pd) << c.what;
        EXPECT_EQ(entry->status, c.status) << c.what;
        EXPECT_EQ(entry->owner, c.mapOwner) << c.what;
        EXPECT_EQ(entry->spyRange, c.spyRange) << c.what;
        // Position and the copies are not taken from the planet data.
        EXPECT_EQ(entry->x, 0) << c.what;
        EXPECT_EQ(entry->scouted, 0) << c.what;
        ++number;
    }
}

TEST_F(PlayerDataTest, FindMapPlanetOutsideThePlanetTableMakesAnEntryWithoutData)
{
    // The plot list is not bounded by the planet table: number 41 of 40 still gets an entry, only
    // with no planet data behind it.
    uint16_t isNew = 0;
    MapPlanet* entry = findMapPlanet(&player, 41, &isNew);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(entry->planetData, nullptr);
    EXPECT_EQ(entry->status, psUnknown);
    EXPECT_EQ(entry->owner, 0);
    // The inner lookup leaves its error number behind although the call succeeded.
    EXPECT_EQ(lastError, fsFormatError);
    EXPECT_EQ(player.nplanets, 0);

    Player noTable;
    noTable.number = 1;
    ASSERT_NE(findMapPlanet(&noTable, 3, &isNew), nullptr);
    EXPECT_EQ(noTable.plotList.entries[0]->planetData, nullptr);
}

TEST_F(PlayerDataTest, TheIndexFollowsTheListAfterReindexing)
{
    uint16_t isNew = 0;
    for (int16_t n : {5, 3, 8}) findMapPlanet(&player, n, &isNew);
    // The join may sort the list and leave two entries of one number next to each other.
    auto extra = std::make_unique<MapPlanet>();
    extra->number = 3;
    extra->x = 77;
    // Appending a second entry of number 3 does not redirect the index, which goes on giving the
    // earlier one with x 0.
    appendMapPlanet(player.plotList, std::move(extra));
    EXPECT_EQ(findMapPlanet(&player, 3)->x, 0);  // the first entry of the number

    auto& entries = player.plotList.entries;
    // The list 5, 3, 8, 3 with x values 0, 0, 0, 77 becomes 3 (77), 5, 3 (0), 8. The sort is
    // stable, so the three entries with equal x keep their order and it is 8 that the next step
    // removes.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->x > b->x; });
    player.plotList.entries.pop_back();  // one of the untouched entries goes
    // Sorting and popping change only the entries, so the index has to be rebuilt before the next
    // lookup. The first entry of a number wins again, which is now the one with x 77, and the
    // three entries give two index keys, 3 and 5.
    reindexPlotList(player.plotList);
    EXPECT_EQ(findMapPlanet(&player, 3)->x, 77);
    EXPECT_EQ(findMapPlanet(&player, 5)->number, 5);
    EXPECT_EQ(findMapPlanet(&player, 8), nullptr);
    EXPECT_EQ(player.plotList.index.size(), 2u);

    clearPlotList(player.plotList);
    EXPECT_TRUE(player.plotList.empty());
    EXPECT_EQ(findMapPlanet(&player, 3), nullptr);
}

TEST_F(PlayerDataTest, SnapshotTurnCopiesTheCurrentValues)
{
    PlanetData* unknown = planet(1);
    PlanetData* known = planet(2);
    known->forts = 7;
    known->productionUnits = 120;
    // The values 1 to 9 are distinct and follow the order of prevValues, so two swapped fields
    // would show up in the loop below.
    known->planetWordA = 1;
    known->minesXpe = 2;
    known->farmsXpe = 3;
    known->refineriesXpe = 4;
    known->minesKits = 5;
    known->farmsKits = 6;
    known->refineriesKits = 7;
    known->factoriesKits = 8;
    known->population = 9;
    known->mines = 10;
    known->farms = 11;
    known->refineries = 12;
    known->factories = 300;
    known->shipyards[2] = Shipyard{4, 5, -6, 7, 8};
    player.techLevel[6] = 5;
    player.techPoints[0] = -2;
    auto fleet = std::make_unique<Fleet>();
    fleet->fleetValue2 = 21;
    fleet->fleetValue3 = 31;
    fleet->fleetBytesA[6] = 66;
    fleet->fleetBytesB[8] = 250;
    player.fleets.push_back(std::move(fleet));
    player.nfleets = 1;

    snapshotTurn(&player);

    // Unknown forts, -1 in the current value, are recorded as 0 in the previous-turn value.
    EXPECT_EQ(unknown->prevForts, 0);
    EXPECT_EQ(known->prevForts, 7);
    EXPECT_EQ(known->prevProductionUnits, 120);
    const int16_t values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(known->prevValues[i], values[i]) << i;
    EXPECT_EQ(known->prevMines, 10);
    EXPECT_EQ(known->prevFarms, 11);
    EXPECT_EQ(known->prevRefineries, 12);
    EXPECT_EQ(known->prevFactories, 300);
    const Shipyard& yard = known->prevShipyards[2];
    EXPECT_EQ(yard.size, 4);
    EXPECT_EQ(yard.yardByteB, 0);  // not carried into the copy
    EXPECT_EQ(yard.productionUnits, -6);
    EXPECT_EQ(yard.shipType, 7);
    EXPECT_EQ(yard.yardByteE, 8);
    EXPECT_EQ(known->shipyards[2].yardByteB, 5);
    EXPECT_EQ(player.prevTechLevel[6], 5);
    EXPECT_EQ(player.prevTechPoints[0], -2);
    const Fleet& f = *player.fleets[0];
    EXPECT_EQ(f.prevFleetValue2, 21);
    EXPECT_EQ(f.prevFleetValue3, 31);
    // Of fleetBytesA only element 6 is checked, and it goes to a single field, while fleetBytesB
    // is copied to an array under the same index.
    EXPECT_EQ(f.prevFleetByteA6, 66);
    EXPECT_EQ(f.prevFleetBytesB[8], 250);

    // A second snapshot overwrites the first.
    known->forts = -1;
    snapshotTurn(&player);
    // The 7 from the first snapshot is replaced by 0, as -1 is turned into 0 here too.
    EXPECT_EQ(known->prevForts, 0);

    // A player without planets or fleets and a null player are both accepted; the test only needs
    // the calls to return.
    Player noTable;
    snapshotTurn(&noTable);
    snapshotTurn(nullptr);
}

TEST_F(PlayerDataTest, FreePlayerDataReleasesWhatThePlayerOwnsAndKeepsTheRest)
{
    planet(4);
    uint16_t isNew = 0;
    findMapPlanet(&player, 4, &isNew);
    player.fleets.push_back(std::make_unique<Fleet>());
    player.nfleets = 1;
    player.limes.push_back(Limes{4, 1.5, 2.5, 0});
    player.nlines = 1;
    player.name = "Tomas";
    player.fileBase = "maps/tomas";
    player.homePL = 4;
    player.techLevel[1] = 6;

    freePlayerData(&player);
    EXPECT_TRUE(player.planetData.empty());
    EXPECT_TRUE(player.plotList.empty());
    EXPECT_TRUE(player.plotList.index.empty());
    EXPECT_TRUE(player.fleets.empty());
    EXPECT_EQ(player.nfleets, 0);
    EXPECT_EQ(findFleet(&player, 0), nullptr);
    EXPECT_TRUE(player.limes.empty());
    EXPECT_EQ(player.number, 3);
    EXPECT_EQ(player.name, "Tomas");
    EXPECT_EQ(player.fileBase, "maps/tomas");
    EXPECT_EQ(player.homePL, 4);
    // The planet and line counts outlive their emptied containers, while nfleets goes to 0. After
    // this call nplanets and nlines must not be used as bounds for the vectors.
    EXPECT_EQ(player.nplanets, 1);
    EXPECT_EQ(player.nlines, 1);
    EXPECT_EQ(player.techLevel[1], 6);
    // Without a table nothing can be looked up or created any more.
    EXPECT_EQ(getPlanetData(&player, 4, &isNew), nullptr);
    EXPECT_EQ(lastError, fsFormatError);

    // Releasing an already emptied player changes nothing more, and a null player is accepted.
    freePlayerData(&player);
    EXPECT_EQ(player.nplanets, 1);
    freePlayerData(nullptr);
}

TEST_F(PlayerDataTest, FindPlayerGivesOnlyCountedFilledSlotsOfTheTable)
{
    EXPECT_EQ(findPlayer(gameBase, 1), nullptr);  // no players table

    // A table of five records of which a later game base counts three, slot 2 left empty.
    for (const char* name : {"Anna", "Bert", "Cleo", "Dora", "Emil"}) addPlayer(name);
    gameBase.players[1].reset();
    // Dora and Emil stay in the table as numbers 4 and 5 but lie beyond the count, so they are not
    // found.
    gameBase.nplayers = 3;
    struct Case {
        int number;
        const char* name;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {-32768, nullptr}, {-1, nullptr}, {0, nullptr}, {1, "Anna"},  {2, nullptr},
        {3, "Cleo"},       {4, nullptr},  {5, nullptr}, {6, nullptr}, {32767, nullptr},
    };
    for (const Case& c : cases) {
        const Player* found = findPlayer(gameBase, c.number);
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.number;
        } else {
            ASSERT_NE(found, nullptr) << c.number;
            EXPECT_EQ(found->name, c.name) << c.number;
        }
    }

    // A count beyond the table: the numbers past its end have no record.
    gameBase.nplayers = 50;
    ASSERT_NE(findPlayer(gameBase, 5), nullptr);
    EXPECT_EQ(findPlayer(gameBase, 5)->name, "Emil");
    EXPECT_EQ(findPlayer(gameBase, 6), nullptr);
    EXPECT_EQ(findPlayer(gameBase, 50), nullptr);
}

TEST_F(PlayerDataTest, FindPlayerByStemComparesTheFirstEightCharacters)
{
    addPlayer("Nova");
    addPlayer("Red Star");
    addPlayer("Mira Belloc");
    addPlayer("Novae");
    addPlayer("");

    struct Case {
        const char* stem;
        int number;  // 0: none
    };
    // Case is ignored and a space in the name matches an underscore in the stem, not a space. Both
    // sides are cut to eight characters: "Mira Belloc" becomes "mira_bel", which "MIRA_BELxyz"
    // matches too, while the seven characters of "mira_be" do not. Shorter names must match whole,
    // so "nov" does not find "Nova".
    const Case cases[] = {
        {"nova", 1},     {"NOVA", 1},     {"novax", 0},    {"nov", 0},         {"red_star", 2},
        {"Red_Star", 2}, {"red star", 0}, {"mira_bel", 3}, {"mira_belloc", 3}, {"MIRA_BELxyz", 3},
        {"mira_be", 0},  {"novae", 4},    {"", 5},
    };
    for (const Case& c : cases) {
        Player* found = findPlayerByStem(c.stem);
        if (c.number == 0) {
            EXPECT_EQ(found, nullptr) << c.stem;
        } else {
            ASSERT_NE(found, nullptr) << c.stem;
            EXPECT_EQ(found->number, c.number) << c.stem;
        }
    }
}

TEST_F(PlayerDataTest, FindPlayerByStemPassesOverMissingRecordsAndPlayersBeyondTheCount)
{
    EXPECT_EQ(findPlayerByStem("nova"), nullptr);  // no players table

    addPlayer("Nova");
    addPlayer("Nova");
    addPlayer("Wega");
    // The first slot is now empty, so the search has to step over it and reach the second player
    // of that name.
    gameBase.players[0].reset();
    EXPECT_EQ(findPlayerByStem("nova")->number, 2);
    // Wega is the third record, so a count of 2 hides it although the table still holds it.
    gameBase.nplayers = 2;
    EXPECT_EQ(findPlayerByStem("wega"), nullptr);
    // A count larger than the table never indexes past its end.
    gameBase.nplayers = 50;
    EXPECT_EQ(findPlayerByStem("wega")->number, 3);
    EXPECT_EQ(findPlayerByStem("zeta"), nullptr);
}

TEST_F(PlayerDataTest, FindFleetGivesTheFirstOfTheCountedFleets)
{
    for (int16_t n : {10, 11, 10, 12}) {
        auto fleet = std::make_unique<Fleet>();
        fleet->number = n;
        // Stores the index the fleet is about to get, which tells the two fleets numbered 10
        // apart: they hold 0 and 2.
        fleet->fleetValue1 = static_cast<int16_t>(player.fleets.size());
        player.fleets.push_back(std::move(fleet));
    }
    player.nfleets = 4;
    ASSERT_NE(findFleet(&player, 10), nullptr);
    EXPECT_EQ(findFleet(&player, 10)->fleetValue1, 0);
    EXPECT_EQ(findFleet(&player, 12)->fleetValue1, 3);
    EXPECT_EQ(findFleet(&player, 13), nullptr);
    // Fleet 12 is at index 3, so a count of 3 leaves it out. The count of 9 below exceeds the four
    // fleets, and the search then ends with the vector.
    player.nfleets = 3;
    EXPECT_EQ(findFleet(&player, 12), nullptr);
    player.nfleets = 9;
    EXPECT_EQ(findFleet(&player, 12)->fleetValue1, 3);
    EXPECT_EQ(findFleet(nullptr, 10), nullptr);
}

TEST(GameConstants, TablesHoldTheGamesValues)
{
    const int16_t spy[10] = {5, 6, 7, 8, 10, 12, 14, 18, 22, 28};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gameConstants.spyRangeByLevel[i], spy[i]) << i;
        EXPECT_EQ(gameConstants.levelStep[i], i + 1) << i;
        // The growth table follows i * (i + 3): level 4 gives 28 and level 9 gives 108.
        EXPECT_EQ(gameConstants.popGrowthByTechLevel[i], i * (i + 3)) << i;
        EXPECT_EQ(spyRangeForLevel(i), spy[i]) << i;
    }
    EXPECT_EQ(gameConstants.costStepPercent, 10);
    // Levels outside 0 to 9 are clamped to the nearest end of the table, so a negative level gives
    // 5 and a level from 10 up gives 28.
    EXPECT_EQ(spyRangeForLevel(-1), 5);
    EXPECT_EQ(spyRangeForLevel(-32768), 5);
    EXPECT_EQ(spyRangeForLevel(10), 28);
    EXPECT_EQ(spyRangeForLevel(32767), 28);
}
