// vxmkgame: makes a small, consistent game of several players for trying and testing the suite,
// or a large one for benchmarks.
//
// The game is first built as the true universe: a square, wrapping universe of `universe` cells a
// side, `planets` planets on distinct cells, and `players` players, each with a home planet and a
// few owned planets around it, a tech level per tech area and a score. Each player then sees a
// part of it from its own frame, in which its home planet lies at (universe / 2, universe / 2):
//
// - the view: every planet within `viewRadius` cells (on either axis, with wrap-around) of one of
//   the player's own planets. The radius is the smallest one, from the greatest spy range on,
//   for which the views of all players are joined through shared planets, so that the maps join
//   (or a greater one that the setup asks for: a radius of half the universe shows every planet on
//   every map, which makes the largest maps for benchmarks).
// - the map (.map): every planet of the view, with status own (2), enemy (4) or seen (1) for the
//   planets within the spy range of an own planet, unknown (0) for the rest.
// - the event list (.vln or .vlb): the star date, positions, owners, forts and bonus of the own
//   planets, owners and forts of the enemy planets seen, a few ship losses and attacks, the own
//   score, the top five, the anonymous score list and the tech levels.
// - the planet list (.pln or .plb): a full record of each own planet and what is seen of the
//   others in spy range.
// - the base list (.nas or .bas): the records of the whole view, those of the own planets one
//   turn older than the planet list's.
// The game base (.vxk) is written for one player, the owner, exactly in the form that vxbuild
// writes. The owner also gets a fleet list (.fln, text) for the fleet converters, and player 1 a
// tech-level record (.doc) for doc2vln. Every file is named after its player: the first eight
// characters of the name, lower case, blanks as underscores.
//
// Which form a list takes depends on the player number n only: events in text for even n,
// planets in text for odd n, bases in binary when n is a multiple of 3 (unless the setup asks
// for every list in text form or every list in binary form).
//
// The output is a function of the options alone (the generator uses its own random numbers, not
// the library's distributions), so a seed gives the same files on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameSetup {
    int players = 4;
    int planets = 90;
    int universe = 40;
    uint64_t seed = 1;
    int owner = 2;  // the player the game base belongs to
    int starDate = 1240;
    int shipTypes = 8;
    int viewRadius = 0;  // the least view radius; 0 leaves it to the spy ranges
    // The form of the lists: by player number as described above, or every list in text form,
    // or every list in binary form.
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

// The 45 fields of a planet record in list order (number, x, y, owner, natDef, ...). Byte
// fields hold 0 to 255 (bonus -128 to 127), word fields -32768 to 32767.
constexpr int planetRecordFields = 45;
using PlanetRecord = std::array<int32_t, planetRecordFields>;

enum PlanetRecordField {
    rfNumber = 0,
    rfX = 1,
    rfY = 2,
    rfOwner = 3,
    rfNatDef = 4,
    rfProductionUnits = 5,
    rfMinesMax = 6,
    rfMines = 7,
    rfFarmsMax = 8,
    rfFarms = 9,
    rfRefineriesMax = 10,
    rfRefineries = 11,
    rfFactories = 12,
    rfPlanetWordA = 13,
    rfMinesXpe = 14,
    rfFarmsXpe = 15,
    rfRefineriesXpe = 16,
    rfMinesKits = 17,
    rfFarmsKits = 18,
    rfRefineriesKits = 19,
    rfFactoriesKits = 20,
    rfPopulation = 21,
    rfForts = 22,
    rfLoyalty = 23,
    rfPlanetWordB = 24,
    rfShipsInSystem = 25,
    rfYard1 = 26,  // size, yardByteB, productionUnits, shipType, yardByteE; yard 2 at 31, 3 at 36
    rfScouted = 41,
    rfBonus = 42,
    rfPlanetWordC = 43,
    rfPlanetWordD = 44,
};

// Width of a record field in the binary forms: 1 or 2 bytes.
int recordFieldWidth(int field);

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

// One output file: its name in the output directory and its bytes.
struct GameFile {
    std::string name;
    std::string bytes;
};

// One fleet of the owner's fleet list: the 22 values in list order (number, fleetValue1 to
// fleetValue3, fleetBytesA[0] to [8], fleetBytesB[0] to [8]). Words hold -32768 to 32767, bytes
// 0 to 255, but fleetBytesA[7] -128 to 127. The lists only carry them; the generator makes up a
// position, an order and ship counts.
constexpr int fleetRecordFields = 22;
constexpr int maxSampleFleets = 200;
using FleetRecord = std::array<int32_t, fleetRecordFields>;

// Width of a fleet field in the binary form: 1 or 2 bytes.
int fleetFieldWidth(int field);

// The owner's fleets: two per own planet, at most 200 (the lists' limit). Their random numbers
// come from a stream of their own, so they change nothing else of the game.
std::vector<FleetRecord> ownerFleets(const SampleGame& game);

// One data line of a tech-level record: the date, a 32-bit number, three 16-bit numbers and the
// levels of the seven tech areas (one digit each).
struct TechRecordLine {
    int date = 0;
    long points = 0;
    int planets = 0, score = 0, rank = 0;
    int levels[7] = {};
};

// The player's tech-level record of the last four turns, the last line at the game's star date
// with the player's tech levels; earlier lines have lower or equal levels, so the greatest level
// of each area is the player's. Random numbers from a stream of their own.
std::vector<TechRecordLine> techRecordLines(const SampleGame& game, const PlayerTruth& player);

// Every file of the game in a fixed order: the owner's game base, then for each player its map,
// event list, planet list and base list, then the owner's fleet list, player 1's tech-level
// record and README.md.
std::vector<GameFile> renderGame(const SampleGame& game);

// The single files, as renderGame writes them.
std::string gameBaseText(const SampleGame& game);
std::string playerMapText(const SampleGame& game, const PlayerTruth& player);
std::string eventListText(const SampleGame& game, const PlayerTruth& player);
std::string eventListBinary(const SampleGame& game, const PlayerTruth& player);
std::string planetListText(const SampleGame& game, const PlayerTruth& player);
std::string planetListBinary(const SampleGame& game, const PlayerTruth& player);
std::string baseListText(const SampleGame& game, const PlayerTruth& player);
std::string baseListBinary(const SampleGame& game, const PlayerTruth& player);
std::string fleetListText(const SampleGame& game);
// Two header lines, then each data line as "%4d %6ld %4d %4d %4d  %d %d %d %d %d %d %d". A star
// date above 9999 does not fit the date field of four characters.
std::string techRecordText(const SampleGame& game, const PlayerTruth& player);
std::string readmeText(const SampleGame& game);

// The players who get the extra files: the owner its fleet list, player 1 its tech record.
const PlayerTruth& fleetPlayer(const SampleGame& game);
const PlayerTruth& techRecordPlayer(const SampleGame& game);

// The boundary rectangle of the README's chart command, corners in the owner's frame.
std::vector<std::array<int, 2>> sampleBoundary(const SampleGame& game);

// Writes the files into `dir`, created when missing. Returns false with `error` set to a message
// line when a file cannot be created or written.
bool writeGameFiles(const std::vector<GameFile>& files, const std::string& dir, std::string& error);
