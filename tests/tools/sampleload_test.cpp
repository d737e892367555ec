// The generated games through the suite's own readers and map join: every file loads, the lists
// agree with the maps, every map joins and the joined map is the true universe seen from the
// owner's home.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "baselist.h"
#include "eventlist.h"
#include "gamebase.h"
#include "largestgame.h"
#include "mapjoin.h"
#include "mapoptions.h"
#include "pipeline.h"
#include "planetlist.h"
#include "playerdata.h"
#include "playermap.h"
#include "samplegame.h"

namespace {

using vxtest::largestGame;

// Runs `parse` on a read-only stream over a copy of the bytes.
template <typename Parse>
FileStatus parseBytes(const std::string& bytes, Parse parse)
{
    // fmemopen takes a writable buffer pointer, so the const input is copied. The copy must
    // outlive the stream, which is closed before the function returns.
    std::string copy = bytes;
    FILE* stream = fmemopen(copy.data(), copy.size(), "rb");
    if (stream == nullptr) return fsCannotOpen;
    FileStatus status = parse(stream);
    std::fclose(stream);
    return status;
}

// Both maps have keys only for files that were parsed; reading another name with [] would add a
// zero entry.
struct Loaded {
    std::map<std::string, FileStatus> status;  // by file name
    std::map<std::string, int> counts;         // planets found by the map and base readers
};

// Loads the game the way the map programs do with -m: the owner's game base, then for each
// player (the owner first) its base list, planet list, event list and map.
Loaded loadGame(const SampleGame& game)
{
    // The readers fill the global game model, so every load starts by resetting it. Player
    // pointers taken before a load must be fetched again afterwards.
    resetGameModel();
    resetMapOptions();
    optQuiet = 1;
    Loaded out;
    std::map<std::string, const GameFile*> files;
    std::vector<GameFile> rendered = renderGame(game);
    // The map holds pointers into rendered, which therefore must not grow or go away while files
    // is in use.
    for (const GameFile& f : rendered) files[f.name] = &f;

    const PlayerTruth& owner = game.players[static_cast<size_t>(game.setup.owner - 1)];
    const std::string vxk = owner.stem + ".vxk";
    out.status[vxk] =
        parseBytes(files[vxk]->bytes, [](FILE* s) { return parseGameBase(s, gameBase); });
    // Everything below needs the players, ownPlayer and maxPlanets of the game base. After a
    // failure the result holds this one status, which the callers' checks then report.
    if (out.status[vxk] != fsOk) return out;
    homePlayer = gameBase.players[static_cast<size_t>(gameBase.ownPlayer - 1)].get();

    std::vector<const PlayerTruth*> order = {&owner};
    for (const PlayerTruth& p : game.players)
        if (p.number != owner.number) order.push_back(&p);
    for (const PlayerTruth* truth : order) {
        Player* p = gameBase.players[static_cast<size_t>(truth->number - 1)].get();
        // One slot for each of maxPlanets planets must be there before the lists of the other
        // players are parsed; the owner's planetData stays as the game base reader left it.
        if (p != homePlayer) p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
        p->fileBase = truth->stem;
        // The order matters: the base list is a turn older for own planets, so the planet list
        // must follow it. The event list brings the tech levels, and the map comes last. Of each
        // text and binary pair, the form that was rendered is loaded.
        for (const char* ext : {".nas", ".bas", ".pln", ".plb", ".vln", ".vlb", ".map"}) {
            std::string name = truth->stem + ext;
            if (files.count(name) == 0) continue;
            const std::string& bytes = files[name]->bytes;
            const std::string e = ext;
            int count = 0;
            FileStatus s = parseBytes(bytes, [&](FILE* f) {
                if (e == ".nas") return parseNasFile(f, p, count);
                // The binary lists carry no record count, so it is taken from the file size: 6400
                // bytes of 64-byte base records are 100 planets. Planet list records take 66
                // bytes.
                if (e == ".bas")
                    return parseBasFile(static_cast<int32_t>(bytes.size() / 64), f, p, count);
                if (e == ".pln") return parsePlanetListText(f, p);
                if (e == ".plb")
                    return parsePlanetListBinary(static_cast<int32_t>(bytes.size() / 66), f, p);
                if (e == ".vln") return parseEventListText(p, f, name);
                if (e == ".vlb") return parseEventListBinary(p, f, name);
                return parsePlayerMap(f, p, count, 0, name);
            });
            out.status[name] = s;
            // The planet and event list readers are not given count, so it stays 0 for their
            // files.
            out.counts[name] = count;
        }
    }
    return out;
}

// Player numbers start at 1, the vector at 0. The pointer does not own the player and belongs to
// the model of the latest load.
Player* modelPlayer(int number)
{
    return gameBase.players[static_cast<size_t>(number - 1)].get();
}

// The rank by which the join keeps the better-informed entry of a planet.
int statusRank(int status)
{
    switch (status) {
    case msSeen:
        return 1;
    case msEnemy:
        return 2;
    case msOwn:
        return 3;
    default:
        return 0;
    }
}

// Checks the statuses and then the counts of planets read, which for the map and the base list
// must both equal the size of the player's view.
void expectEveryFileLoads(const SampleGame& game)
{
    Loaded loaded = loadGame(game);
    // One game base plus a base list, planet list, event list and map a player: four players give
    // 17 files. This also catches a load that ended early at the game base.
    ASSERT_EQ(loaded.status.size(), 1 + 4 * game.players.size());
    for (const auto& [name, status] : loaded.status) EXPECT_EQ(status, fsOk) << name;
    for (const PlayerTruth& p : game.players) {
        EXPECT_EQ(loaded.counts[p.stem + ".map"], static_cast<int>(p.view.size())) << p.name;
        const std::string bases = p.stem + (p.basesText ? ".nas" : ".bas");
        EXPECT_EQ(loaded.counts[bases], static_cast<int>(p.view.size())) << p.name;
    }
}

// After the join the owner's list holds every planet that any map shows, in ascending order, at
// its place in the owner's frame, with the best status any map gave it.
void expectTheJoinShowsTheUniverseFromTheOwnersHome(const SampleGame& game)
{
    Loaded loaded = loadGame(game);
    for (const auto& [name, status] : loaded.status) ASSERT_EQ(status, fsOk) << name;
    findHomePlanets();
    // The homes are compared before the join, so a wrong home planet shows as such and not just as
    // shifted coordinates.
    for (const PlayerTruth& p : game.players) EXPECT_EQ(modelPlayer(p.number)->homePL, p.home);
    ASSERT_EQ(joinMaps(homePlayer), 1);
    // An emptied plotList is the sign that a player's map was taken into the join. The owner is
    // skipped because his list holds the result.
    for (const PlayerTruth& p : game.players) {
        if (p.number == game.setup.owner) continue;
        EXPECT_TRUE(modelPlayer(p.number)->plotList.empty()) << p.name << " was not joined";
    }

    // Indexed by planet number, with slot 0 unused; -1 marks a planet that no map shows.
    std::vector<int> best(game.planets.size() + 1, -1);
    for (const PlayerTruth& p : game.players)
        for (int n : p.view) {
            int s = p.status[static_cast<size_t>(n)];
            // Only a strictly higher rank replaces an entry. A planet that is msEnemy on one map
            // (rank 2) and msOwn on another (rank 3) ends as msOwn, whichever map comes first.
            if (best[static_cast<size_t>(n)] < 0 ||
                statusRank(s) > statusRank(best[static_cast<size_t>(n)]))
                best[static_cast<size_t>(n)] = s;
        }
    // Two steps from number to index: the owner's number gives his home planet's number, and that
    // gives the planet.
    const PlanetTruth& home = game.planets[static_cast<size_t>(
        game.players[static_cast<size_t>(game.setup.owner - 1)].home - 1)];
    // Counts the joined entries used so far while n runs through all planets. If the maps show
    // just planets 2 and 5, entries[0] must be 2 and entries[1] must be 5, so a gap, a duplicate
    // or a wrong order fails at the number check.
    size_t i = 0;
    for (int n = 1; n <= game.setup.planets; ++n) {
        if (best[static_cast<size_t>(n)] < 0) continue;
        ASSERT_LT(i, homePlayer->plotList.entries.size());
        const MapPlanet& e = *homePlayer->plotList.entries[i++];
        const PlanetTruth& truth = game.planets[static_cast<size_t>(n - 1)];
        ASSERT_EQ(e.number, n);
        // The true position is converted into the frame around the owner's home, whichever
        // player's map supplied the planet.
        EXPECT_EQ(e.x, frameCoord(truth.x, home.x, game.setup.universe)) << "planet " << n;
        EXPECT_EQ(e.y, frameCoord(truth.y, home.y, game.setup.universe)) << "planet " << n;
        EXPECT_EQ(e.status, best[static_cast<size_t>(n)]) << "planet " << n;
    }
    // A longer list would hold planets that no map shows.
    EXPECT_EQ(i, homePlayer->plotList.entries.size());
}

}  // namespace

TEST(SampleLoad, EveryFileOfTheSampleLoadsWithTheSuitesReaders)
{
    expectEveryFileLoads(makeGame(GameSetup{}));
}

TEST(SampleLoad, EveryFileOfAGameOfTheLargestSizeLoads)
{
    expectEveryFileLoads(makeGame(largestGame()));
}

TEST(SampleLoad, TheListsAgreeWithTheMapsAndTheEventsSetTheSpyRanges)
{
    SampleGame game = makeGame(GameSetup{});
    loadGame(game);
    // gameBaseText writes no star date; the event lists bring it as their event 0.
    EXPECT_EQ(gameBase.starDate, 1240);
    for (const PlayerTruth& truth : game.players) {
        Player* p = modelPlayer(truth.number);
        // The tech level comes from event 101, score and rank from event 50. Area 1 is the one the
        // spy range below is computed from.
        EXPECT_EQ(p->techLevel[1], truth.techLevel[1]);
        EXPECT_EQ(p->score, truth.score);
        EXPECT_EQ(p->rank, truth.rank);
        for (const auto& e : p->plotList.entries) {
            const PlanetData* d = getPlanetData(p, e->number);
            // Each planet on a map must have planet data too; the assertion ends the test before a
            // null pointer is used.
            ASSERT_NE(d, nullptr) << truth.name << " planet " << e->number;
            EXPECT_EQ(d->x, e->x) << truth.name << " planet " << e->number;
            EXPECT_EQ(d->y, e->y) << truth.name << " planet " << e->number;
            if (e->status == psOwn) {
                EXPECT_EQ(e->spyRange, spyRangeAt(truth.techLevel[1]));
                // The planet list's values, not the older ones of the base list.
                EXPECT_EQ(d->population,
                          game.planets[static_cast<size_t>(e->number - 1)].record[rfPopulation]);
                EXPECT_EQ(d->owner, truth.number);
            }
        }
    }
}

TEST(SampleLoad, TextAndBinaryEventListsOfAPlayerGiveTheSameGame)
{
    SampleGame game = makeGame(GameSetup{});
    for (const PlayerTruth& truth : game.players) {
        Player* p = nullptr;
        // loadGame has already read the player's lists, so planetData is emptied again: forts,
        // bonus and owner can then come only from the event list under test. p is captured by
        // reference, so the parse calls see the player of the new model.
        auto fresh = [&]() {
            loadGame(game);
            p = modelPlayer(truth.number);
            p->planetData.clear();
            p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
        };
        fresh();
        ASSERT_EQ(parseBytes(eventListText(game, truth),
                             [&](FILE* f) { return parseEventListText(p, f, "x.vln"); }),
                  fsOk);
        std::vector<std::array<int, 4>> fromText;
        // Planets without data are left out, so the comparison also covers which planets have any.
        for (int n = 1; n <= game.setup.planets; ++n)
            if (const PlanetData* d = getPlanetData(p, static_cast<int16_t>(n)))
                fromText.push_back({n, d->forts, d->bonus, d->owner});
        // Copied out because the next fresh() rebuilds the model and its players.
        int16_t levels[7];
        std::copy(std::begin(p->techLevel), std::end(p->techLevel), levels);

        fresh();
        ASSERT_EQ(parseBytes(eventListBinary(game, truth),
                             [&](FILE* f) { return parseEventListBinary(p, f, "x.vlb"); }),
                  fsOk);
        std::vector<std::array<int, 4>> fromBinary;
        for (int n = 1; n <= game.setup.planets; ++n)
            if (const PlanetData* d = getPlanetData(p, static_cast<int16_t>(n)))
                fromBinary.push_back({n, d->forts, d->bonus, d->owner});
        EXPECT_EQ(fromText, fromBinary) << truth.name;
        EXPECT_TRUE(std::equal(std::begin(levels), std::end(levels), std::begin(p->techLevel)));
    }
}

TEST(SampleJoin, EveryMapOfTheSampleJoinsIntoTheOwnersFrame)
{
    expectTheJoinShowsTheUniverseFromTheOwnersHome(makeGame(GameSetup{}));
}

TEST(SampleJoin, EveryMapOfAGameOfTheLargestSizeJoins)
{
    expectTheJoinShowsTheUniverseFromTheOwnersHome(makeGame(largestGame()));
}

TEST(SampleJoin, AnOwnerOtherThanTheSamplesSeesTheSameUniverse)
{
    GameSetup setup;
    // With another owner the game base, the loading order and the home that all expected positions
    // refer to change.
    setup.owner = 4;
    setup.seed = 11;
    expectTheJoinShowsTheUniverseFromTheOwnersHome(makeGame(setup));
}
