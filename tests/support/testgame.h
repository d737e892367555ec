// A small game built in memory for tests: the game base with named players, planet tables where
// asked for, and every global of the game model at its program-start value before and after.
// Also the text of a game-base file and of a planet-list line, for tests that write turn files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamemodel.h"

namespace vxtest {

struct TestGameSetup {
    int players = 3;
    int own = 1;
    int planets = 100;
    int universe = 50;
    int shipTypes = 5;
    std::string gameId = "testgame";
    int16_t starDate = 0;
    // Names of players 1, 2, ...; a player without one is named "Player <n>".
    std::vector<std::string> names = {};
    // Players that get a planet table of `planets` empty slots (the own player always does).
    std::vector<int> withPlanetTable = {};
};

// The game: resets the game model, then fills gameBase (version 2.50, the setup's game id and
// star date) and its players table, and makes the own player homePlayer. Releases everything
// when it goes.
class TestGame {
public:
    explicit TestGame(const TestGameSetup& setup = TestGameSetup());
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    Player* player(int number) const;
    // Gives a player a planet table of maxPlanets empty slots, replacing the one it had.
    void givePlanetTable(int number) const;
    // The player's record of a planet, created (with the player's planet table when it has
    // none) and placed at (x, y) with the owner.
    PlanetData* addPlanet(int player, int number, int x, int y, int owner = 0) const;
    // The player's record of a planet, or none.
    PlanetData* planet(int player, int number) const;
    // Puts a copy of `record` into the player's planet table (made when the player has none) in
    // the slot of its number, as a game would have left it, and counts it in nplanets. None when
    // the number lies outside the table.
    PlanetData* place(int player, const PlanetData& record) const;
};

// One entry of a plot list as a test places it; the fields a test does not name keep a freshly
// read entry's values (no owner, no spy range, natDef 0, forts unknown).
struct PlotEntry {
    int number = 0;
    int x = 0;
    int y = 0;
    int status = psNeutral;
    int owner = 0;
    int spyRange = 0;
    int natDef = 0;
    int forts = -1;
};
// Appends the entry to the player's plot list and gives it.
MapPlanet* addPlotEntry(Player* player, const PlotEntry& entry);

// The text of a game-base file in the form the suite's readers take (labels abridged).
struct GameBaseText {
    std::vector<std::string> players = {"Anna", "Tomas"};
    int own = 1;
    int home = 10;
    std::string version = "2.50";
    std::string gameId = "testgame";
    int universe = 20;
    int planets = 40;
    int shipTypes = 0;
};
std::string gameBaseText(const GameBaseText& setup);

// A planet-list line: the 45 fields with these values and 0 elsewhere; forts -1 is written as
// 65535, which reads back as -1.
std::string planetLine(int number, int x, int y, int owner, int natDef = 0, int forts = -1);

}  // namespace vxtest
