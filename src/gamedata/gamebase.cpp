#include "gamebase.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "extensions.h"
#include "fileio.h"

namespace {

constexpr size_t gameIdLength = 20;
constexpr size_t nameLength = 20;
constexpr size_t realNameLength = 25;
constexpr int costTableSize = 12;
constexpr int volumeTableSize = 9;
constexpr int techLevelTableSize = 10;

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next line and the number at its start. A missing line is the end of the file
// (fsReadError), a line without a number a format error.
FileStatus readNumberLine(FILE* stream, std::string& line, int16_t& value)
{
    if (!readTextLine(stream, line, gameBaseLineLimit)) return fsReadError;
    const char* cursor = line.c_str();
    int32_t number = 0;
    if (!parseSigned(cursor, number)) return fsFormatError;
    value = static_cast<int16_t>(number);
    return fsOk;
}

uint8_t lowByte(int16_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

FileStatus parseVersionLine(const std::string& line, GameBase& base)
{
    const char* cursor = line.c_str();
    base.versionMajor = static_cast<int16_t>(parseUnsigned(cursor) & 0xFF);
    if (*cursor != '.') return fsFormatError;
    ++cursor;
    base.versionMinor = static_cast<int16_t>(parseUnsigned(cursor) & 0xFF);
    int version = 100 * base.versionMajor + base.versionMinor;
    if (version < 241 || version > 250) return fsVersionMismatch;
    return fsOk;
}

void parseGameIdLine(const std::string& line, GameBase& base)
{
    size_t start = 0;
    while (start < line.size() && isWhiteSpace(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && line[end] != '\0' && !isWhiteSpace(line[end])) ++end;
    if (end == start) return;
    base.gameId = line.substr(start, std::min(end - start, gameIdLength));
}

void parsePlayerLine(std::string line, Player& player)
{
    // The line end is gone already; a carriage return inside the line cuts it as well, and the
    // text ends at a zero byte, as it does for every reader of the suite.
    size_t end = std::min(line.find('\r'), line.find('\0'));
    if (end != std::string::npos) line.resize(end);

    size_t twoBlanks = line.find("  ");
    if (twoBlanks != std::string::npos) {
        size_t second = line.find_first_not_of(' ', twoBlanks);
        player.realName =
            second == std::string::npos ? std::string() : line.substr(second, realNameLength);
        line.resize(twoBlanks);
    }
    player.name = line.substr(0, nameLength);
}

// The players table holds a record for every player the file declares: the first read allocates
// it, a later one with more players grows it, and positions that a failed allocation left empty
// are filled, so no later step meets a position without a record.
FileStatus preparePlayersTable(GameBase& base, int nplayers)
{
    if (base.players.size() < static_cast<size_t>(nplayers))
        base.players.resize(static_cast<size_t>(nplayers));
    for (int i = 0; i < nplayers; ++i) {
        std::unique_ptr<Player>& slot = base.players[static_cast<size_t>(i)];
        if (slot) continue;
        slot.reset(new (std::nothrow) Player());
        if (!slot) return fsNoMemory;
    }
    return fsOk;
}

// Plot-list entries hold a non-owning pointer to the planet data of the player whose map they
// came from. Before a planet table is replaced, every entry of any player that points into it
// drops the pointer, so that none is left pointing at a released record. The pointers are only
// compared, never followed.
void detachPlotEntries(Player* player, const std::unordered_set<const PlanetData*>& released)
{
    if (!player) return;
    for (const auto& entry : player->plotList.entries)
        if (entry->planetData && released.count(entry->planetData)) entry->planetData = nullptr;
}

void detachAllPlotEntries(const GameBase& base, const Player& owner)
{
    std::unordered_set<const PlanetData*> released;
    for (const PlanetData* record : owner.planetData)
        if (record) released.insert(record);
    if (released.empty()) return;
    bool homeInTable = false;
    for (const auto& p : base.players) {
        detachPlotEntries(p.get(), released);
        if (p.get() == homePlayer) homeInTable = true;
    }
    if (!homeInTable) detachPlotEntries(homePlayer, released);
}

void givePlanetTable(const GameBase& base, Player& owner)
{
    detachAllPlotEntries(base, owner);
    owner.planetData.clear();
    owner.planetData.resize(static_cast<size_t>(base.maxPlanets));
}

void deriveLevels(ShipType& type)
{
    const int32_t cost0 = type.cost[0];
    for (int k = 1; k < techLevels; ++k) {
        int32_t step = (cost0 * k * gameConstants.costStepPercent) / 10;
        type.cost[k] = static_cast<int16_t>(cost0 - (step + 4) / 10);
        type.value[k] = static_cast<int16_t>(type.value[k - 1] + gameConstants.levelStep[k]);
    }
}

FileStatus parseShipTypeLine(const std::string& line, ShipType& type)
{
    // Each number goes into its field as it is read, so a short line leaves the numbers before
    // the gap stored, like every other field read before a failure; the levels are derived only
    // from a whole line.
    const char* cursor = line.c_str();
    int16_t* fields[5] = {&type.base1, &type.base2, &type.base3, &type.cost[0], &type.value[0]};
    for (int16_t* field : fields) {
        int32_t n = 0;
        if (!parseSigned(cursor, n)) return fsFormatError;
        *field = static_cast<int16_t>(n);
    }
    deriveLevels(type);
    return fsOk;
}

}  // namespace

FileStatus parseGameBase(FILE* stream, GameBase& base)
{
    std::string line;
    FileStatus status = fsOk;
    int16_t number = 0;

    if (!readTextLine(stream, line, gameBaseLineLimit)) return fsReadError;
    if ((status = parseVersionLine(line, base)) != fsOk) return status;

    if (!readTextLine(stream, line, gameBaseLineLimit)) return fsReadError;
    parseGameIdLine(line, base);

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    base.ownPlayer = lowByte(number);

    int16_t homePlanet = 0;
    if ((status = readNumberLine(stream, line, homePlanet)) != fsOk) return status;

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    // Every map operation divides by the universe size; no game is played in a universe of 0.
    if (lowByte(number) == 0) return fsFormatError;
    base.maxMapSize = lowByte(number);

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    if (homePlanet < 1 || homePlanet > number) return fsFormatError;
    base.maxPlanets = number;

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    base.maxTF = lowByte(number);

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    base.nplayers = number;
    if (number < minPlayers || number > maxPlayers) return fsBadPlayerCount;
    if (base.ownPlayer < 1 || base.ownPlayer > base.nplayers) return fsBadPlayerNumber;

    if ((status = preparePlayersTable(base, base.nplayers)) != fsOk) return status;

    Player& owner = *base.players[static_cast<size_t>(base.ownPlayer - 1)];
    owner.homePL = homePlanet;
    owner.number = base.ownPlayer;
    givePlanetTable(base, owner);

    for (int i = 1; i <= base.nplayers; ++i) {
        if (!readTextLine(stream, line, gameBaseLineLimit)) return fsReadError;
        Player& player = *base.players[static_cast<size_t>(i - 1)];
        player.number = static_cast<int16_t>(i);
        parsePlayerLine(line, player);
    }

    if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
    base.nshiptypes = lowByte(number);
    if (base.nshiptypes > maxShipTypes) return fsTooManyShipTypes;

    for (int i = 0; i < base.nshiptypes; ++i) {
        if (!readTextLine(stream, line, gameBaseLineLimit)) return fsReadError;
        if ((status = parseShipTypeLine(line, base.shipTypes[i])) != fsOk) return status;
    }

    for (int i = 0; i < costTableSize; ++i) {
        if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
        base.costTable[i] = lowByte(number);
    }
    for (int i = 0; i < volumeTableSize; ++i) {
        if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
        base.volumeTable[i] = lowByte(number);
    }
    for (int i = 0; i < techLevelTableSize; ++i) {
        if ((status = readNumberLine(stream, line, number)) != fsOk) return status;
        base.techLevelTable[i] = number;
    }

    if (readTextLine(stream, line, gameBaseLineLimit)) return fsFormatError;
    return fsOk;
}

FileStatus readGameBase(const std::string& fileBase, GameBase& base)
{
    FileHandle file = openPlayerInput(fileBase, extGameBase, "r", "reading %s ...\n");
    if (!file) return fsCannotOpen;
    return parseGameBase(file.get(), base);
}
