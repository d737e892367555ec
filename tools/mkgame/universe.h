// The true universe of a generated game and what each player knows of it.
//
// The universe is a square, wrapping grid of `universe` cells a side with `planets` planets on
// distinct cells, and `players` players, each with a home planet and a few owned planets around
// it, a tech level per tech area and a score. Each player sees a part of it from its own frame,
// in which its home planet lies at (universe / 2, universe / 2): its view is every planet within
// `viewRadius` cells (on either axis, with wrap-around) of one of its own planets, and a planet
// within the spy range of an own planet is seen (own, enemy or seen), the rest of the view
// unknown. The radius is the smallest one, from the greatest spy range on, for which the views
// of all players are joined through shared planets, so that the maps join (or a greater one that
// the setup asks for: a radius of half the universe shows every planet on every map).
//
// The game is a function of the setup alone: the generator uses its own random numbers, not the
// library's distributions, so a seed gives the same game on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "listrecord.h"

struct GameSetup {
    int players = 4;
    int planets = 90;
    int universe = 40;
    uint64_t seed = 1;
    int owner = 2;  // the player the game base belongs to
    int starDate = 1240;
    int shipTypes = 8;
    int viewRadius = 0;  // the least view radius; 0 leaves it to the spy ranges
    // The form of the lists: by player number (events in text for even numbers, planets in text
    // for odd numbers, bases in binary for multiples of 3), or every list in text form, or every
    // list in binary form.
    enum ListForms { lfMixed, lfText, lfBinary } listForms = lfMixed;
    std::string gameId = "Sternwind";

    bool operator==(const GameSetup&) const = default;
};

constexpr int limitMinPlayers = 2;
constexpr int limitMaxPlayers = 50;
constexpr int limitMinUniverse = 10;
constexpr int limitMaxUniverse = 255;
constexpr int limitMaxPlanets = 32767;
constexpr int limitMaxShipTypes = 39;

// Empty when the setup can be built, else the reason in one line (without a line end).
std::string checkGameSetup(const GameSetup& setup);

struct PlanetTruth {
    int number = 0;
    int x = 0, y = 0;  // cell in the universe, 1 to universe
    int owner = 0;
    PlanetRecord record{};  // the full record, x and y in the universe's frame
};

// What a player's map shows of a planet.
enum MapStatus { msUnknown = 0, msSeen = 1, msOwn = 2, msEnemy = 4 };

struct PlayerTruth {
    int number = 0;
    std::string name;
    std::string stem;
    int home = 0;
    std::vector<int> own;  // own planets, the home planet first
    int techLevel[7] = {};
    int techPoints[7] = {};
    int score = 0, scoreGain = 0, rank = 0;
    // The planets of the view in ascending number, with their status.
    std::vector<int> view;
    std::vector<uint8_t> status;  // by planet number (index 0 unused); meaningful in the view
    bool eventsText = false, planetsText = false, basesText = false;
};

struct ShipTypeRow {
    int base1 = 0, base2 = 0, base3 = 0, cost = 0, value = 0;
};

struct SampleGame {
    GameSetup setup;
    int viewRadius = 0;
    std::vector<PlanetTruth> planets;  // planet n at n - 1
    std::vector<PlayerTruth> players;  // player n at n - 1
    std::vector<ShipTypeRow> shipTypes;
    int maxTF = 0;
    std::array<int, 12> costTable{};
    std::array<int, 9> volumeTable{};
    std::array<int, 10> techLevelTable{};
};

// Builds the game of a setup that checkGameSetup accepts.
SampleGame makeGame(const GameSetup& setup);

// Spy range in cells of an own planet at a tech level of area 1.
int spyRangeAt(int level);

// A universe coordinate in the frame of a player whose home planet lies at `home` on that axis.
int frameCoord(int coord, int home, int universe);

// The record a player holds of a planet in its planet list or base list, in its own frame;
// `older` gives the own planets' values one turn back (the base list's).
PlanetRecord knownRecord(const SampleGame& game, const PlayerTruth& player, int planet, bool older);

// The player the game base belongs to.
const PlayerTruth& gameOwner(const SampleGame& game);
