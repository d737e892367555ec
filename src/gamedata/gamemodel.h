// The game model shared by every program of the suite but doc2vln: result codes, the game base
// with its players table and ship types, the constant tables, the per-player record and the
// per-player, per-planet records. Plain records; ownership is in the member types, so releasing a
// record releases everything it owns.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "filestatus.h"

// What a player's map knows of a planet. A map file may hold any other value, which is kept as
// read (MapPlanet::status is a plain 16-bit number for that reason).
enum PlanetStatus : uint16_t {
    psUnknown = 0,
    psNeutral = 1,
    psOwn = 2,
    psEnemy = 4,
};

constexpr int maxShipTypes = 39;
constexpr int minPlayers = 2;
constexpr int maxPlayers = 50;
constexpr int maxFleets = 200;
constexpr int techAreas = 7;
constexpr int techLevels = 10;

// The static constant tables, identical in every program that reads game bases.
struct GameConstants {
    int16_t levelStep[techLevels];
    int16_t spyRangeByLevel[techLevels];
    int16_t popGrowthByTechLevel[techLevels];
    int16_t costStepPercent;
};
extern const GameConstants gameConstants;

// Spy range in cells of an own planet at a tech level of area 1. Levels outside 0 to 9 take the
// nearest end of the table, so no tech level a file stores can index outside it.
int16_t spyRangeForLevel(int techLevel);

struct ShipType {
    int16_t base1 = 0, base2 = 0, base3 = 0;
    int16_t cost[techLevels] = {};   // by level 0 to 9; levels 1 to 9 derived on loading
    int16_t value[techLevels] = {};  // by level 0 to 9; levels 1 to 9 derived on loading
};

struct Shipyard {
    uint8_t size = 0;
    uint8_t yardByteB = 0;
    int16_t productionUnits = 0;
    uint8_t shipType = 0;
    uint8_t yardByteE = 0;
};

// What one player knows of one planet. The fields from `number` to `planetWordD` are the 45
// values of the planet record of the planet and base lists, in that order.
struct PlanetData {
    int16_t number = 0;
    uint8_t x = 0, y = 0;
    uint8_t owner = 0;
    uint8_t natDef = 0;
    int16_t productionUnits = 0;
    uint8_t minesMax = 0, mines = 0, farmsMax = 0, farms = 0, refineriesMax = 0, refineries = 0;
    int16_t factories = 0;
    int16_t planetWordA = 0;
    int16_t minesXpe = 0, farmsXpe = 0, refineriesXpe = 0;
    int16_t minesKits = 0, farmsKits = 0, refineriesKits = 0, factoriesKits = 0;
    int16_t population = 0;
    int16_t forts = -1;  // -1 while unknown
    int16_t loyalty = 0;
    int16_t planetWordB = 0;
    int16_t shipsInSystem = 0;
    Shipyard shipyards[3];
    uint8_t scouted = 0;
    int8_t bonus = 0;
    int16_t planetWordC = 0, planetWordD = 0;

    uint8_t inBaseList = 0;  // 1 when a base list filled the record

    // Previous-turn part, written by snapshotTurn.
    int16_t prevProductionUnits = 0;
    Shipyard prevShipyards[3];
    int16_t prevValues[9] = {};
    int16_t prevMines = 0, prevFarms = 0, prevRefineries = 0, prevFactories = 0, prevForts = 0;
};

// One entry of a player's plot list: what the player's map shows of one planet.
struct MapPlanet final {
    int16_t owner = 0;
    int16_t number = 0;
    int16_t x = 0, y = 0;
    uint16_t status = psUnknown;
    int16_t spyRange = 0;
    uint8_t natDef = 0;
    int16_t forts = -1;
    uint16_t scouted = 0;
    // The planet's PlanetData, or none. Not owned: it belongs to the planet table of the player
    // whose map the entry came from, which lives until that player's data is released.
    PlanetData* planetData = nullptr;

    // A map of the whole universe holds an entry per planet and player, millions in a game of
    // fifty: entries come from a pool of blocks, so that one costs no allocation of its own. A
    // released entry goes back to the pool for the next. (Under AddressSanitizer every entry is
    // allocated alone, so that a use after release is still found.)
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* entry) noexcept;
};

// The index of a plot list: the first entry of each planet number, in a table by number (its
// 16 bits as an unsigned number, so a stray negative number of a map file has its place too),
// which grows to the greatest number indexed.
class PlotIndex {
public:
    // The entry of a number, or none.
    MapPlanet* find(int16_t number) const
    {
        const size_t at = static_cast<uint16_t>(number);
        return at < table_.size() ? table_[at] : nullptr;
    }
    // Enters an entry unless its number has one already.
    void add(MapPlanet* entry)
    {
        const size_t at = static_cast<uint16_t>(entry->number);
        // Grown to the next power of two: a map of every planet fills a table of 32768.
        if (at >= table_.size()) table_.resize(std::bit_ceil(at + 1));
        if (!table_[at]) {
            table_[at] = entry;
            ++count_;
        }
    }
    void clear()
    {
        table_.clear();
        count_ = 0;
    }
    // The number of planet numbers indexed.
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::vector<MapPlanet*> table_;
    size_t count_ = 0;
};

// A player's plot list: the entries in list order (creation order until the join sorts them by
// planet number) and, beside them, an index from planet number to the first entry of that number,
// so that no lookup walks the list. Whoever reorders or removes entries rebuilds the index with
// reindexPlotList.
struct PlotList {
    std::vector<std::unique_ptr<MapPlanet>> entries;
    PlotIndex index;

    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
};

// One boundary point. `planet` is 0 when the point is given by position; consecutive points with
// equal `line` form one polyline. A player's boundary list is held in list order.
struct Limes {
    int16_t planet = 0;
    double x = 0.0, y = 0.0;
    int16_t line = 0;
};

struct Fleet {
    int16_t number = 0;
    int16_t fleetValue1 = 0, fleetValue2 = 0, fleetValue3 = 0;
    uint8_t fleetBytesA[9] = {};  // fleetBytesA[7] is written signed in the text fleet list
    uint8_t fleetBytesB[9] = {};
    // Previous-turn part, written only by snapshotTurn.
    int16_t prevFleetValue3 = 0, prevFleetValue2 = 0;
    uint16_t prevFleetBytesB[9] = {};
    uint8_t prevFleetByteA6 = 0;
};

// A player's planet table: a slot per planet, planet n at n - 1, each holding the player's record
// of that planet or none. The records live in blocks that the table owns, so a record costs no
// allocation of its own, its address stays the same while the table lives (plot entries point at
// it), and the table releases them all at once. A record removed from its slot keeps its memory
// until the table is cleared.
class PlanetTable {
public:
    PlanetTable() = default;
    PlanetTable(PlanetTable&&) = default;
    PlanetTable& operator=(PlanetTable&&) = default;

    // No slots at all is "no table" (a game base always has at least one planet).
    bool empty() const { return slots_.empty(); }
    size_t size() const { return slots_.size(); }
    // Gives the table `count` slots; new slots are empty, slots beyond `count` are dropped.
    void resize(size_t count) { slots_.resize(count); }
    // No slots, and every record released.
    void clear()
    {
        slots_.clear();
        slots_.shrink_to_fit();
        blocks_.clear();
        used_ = blockSize;
    }

    // The record of slot i (below size()), or none.
    PlanetData* operator[](size_t i) const { return slots_[i]; }
    // A new record with PlanetData's initial values in slot i (below size()), replacing what the
    // slot held. None when no memory is left for it.
    PlanetData* create(size_t i);
    // Slot i (below size()) holds no record any more.
    void remove(size_t i) { slots_[i] = nullptr; }

    // The slots in order, each a record or none.
    std::vector<PlanetData*>::const_iterator begin() const { return slots_.begin(); }
    std::vector<PlanetData*>::const_iterator end() const { return slots_.end(); }

private:
    static constexpr size_t blockSize = 512;
    std::vector<PlanetData*> slots_;
    std::vector<std::unique_ptr<PlanetData[]>> blocks_;
    size_t used_ = blockSize;  // records taken from the last block
};

struct Player {
    int16_t number = 0;
    std::string name;      // at most 20 characters
    std::string realName;  // at most 25 characters
    std::string fileBase;  // path and stem of the player's turn files, without extension
    int16_t homePL = 0;
    int16_t nplanets = 0;
    int16_t ownPlanets = 0;
    int16_t nfleets = 0;
    std::vector<std::unique_ptr<Fleet>> fleets;  // nfleets entries, at most maxFleets
    // The planet table: maxPlanets slots, planet n at n - 1, empty slots where nothing is known.
    PlanetTable planetData;
    int16_t techLevel[techAreas] = {};
    int16_t techPoints[techAreas] = {};
    std::vector<Limes> limes;  // the boundary list
    int16_t nlines = 0;
    PlotList plotList;
    int16_t prevTechLevel[techAreas] = {};
    int16_t prevTechPoints[techAreas] = {};
    uint16_t changed = 0;
    int16_t rank = 0, score = 0, scoreGain = 0;
};

struct GameBase {
    int16_t versionMajor = 0, versionMinor = 0;
    int16_t ownPlayer = 0;
    std::string gameId;  // at most 20 characters
    int16_t starDate = 0;
    uint8_t maxMapSize = 0;
    int16_t maxPlanets = 0;
    uint8_t maxTF = 0;
    int16_t nplayers = 0;
    // The players table: player n at n - 1. Allocated by the first game base read in the
    // process and reused by every later one; a slot may be empty after a failed allocation.
    std::vector<std::unique_ptr<Player>> players;
    uint8_t nshiptypes = 0;
    uint8_t costTable[12] = {};
    uint8_t volumeTable[9] = {};
    int16_t techLevelTable[10] = {};
    int16_t anonymousScores[maxPlayers] = {};
    ShipType shipTypes[maxShipTypes];
};

// Ship type n of the game base, or none when n lies outside 1 to nshiptypes.
const ShipType* findShipType(const GameBase& base, int n);

// The program's one game base, its own player's record, and the error number through which
// getPlanetData and findMapPlanet report why they returned no record.
extern GameBase gameBase;
extern Player* homePlayer;
extern uint16_t lastError;

// Switches read by the shared readers: progress lines, suppressed warnings, debug traces.
extern int optVerbose;
extern int optQuiet;
extern int debugLevel;
// The program's name, printed in its usage banner and in the PostScript creator comment.
extern const char* programName;

// Resets gameBase, homePlayer, lastError and the switches above to their program-start values.
void resetGameModel();
