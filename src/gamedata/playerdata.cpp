#include "playerdata.h"

#include <new>

PlanetData* getPlanetData(Player* player, int16_t number, uint16_t* isNew)
{
    if (!player || number < 1 || number > gameBase.maxPlanets || player->planetData.empty() ||
        static_cast<size_t>(number) > player->planetData.size()) {
        lastError = fsFormatError;
        return nullptr;
    }
    const size_t slot = static_cast<size_t>(number - 1);
    if (PlanetData* record = player->planetData[slot]) {
        if (isNew) *isNew = 0;
        return record;
    }
    // A plain search that misses leaves lastError as it was, so null here means no record rather
    // than a failure.
    if (!isNew) return nullptr;
    PlanetData* record = player->planetData.create(slot);
    if (!record) {
        lastError = fsNoMemory;
        return nullptr;
    }
    record->number = number;
    // -1 marks forts as unknown; 0 would claim that the planet has none.
    record->forts = -1;
    ++player->nplanets;
    *isNew = 1;
    return record;
}

MapPlanet* appendMapPlanet(PlotList& list, std::unique_ptr<MapPlanet> entry)
{
    // The pointer is taken before the move, which empties entry. It stays valid when the vector
    // grows, because only the owning pointers are relocated.
    MapPlanet* raw = entry.get();
    list.entries.push_back(std::move(entry));
    list.index.add(raw);
    return raw;
}

void reindexPlotList(PlotList& list)
{
    list.index.clear();
    for (const auto& entry : list.entries) list.index.add(entry.get());
}

void clearPlotList(PlotList& list)
{
    list.entries.clear();
    list.index.clear();
}

MapPlanet* findMapPlanet(Player* player, int16_t number, uint16_t* isNew)
{
    if (!player) return nullptr;
    if (MapPlanet* found = player->plotList.index.find(number)) {
        if (isNew) *isNew = 0;
        return found;
    }
    if (!isNew) return nullptr;

    std::unique_ptr<MapPlanet> entry(new (std::nothrow) MapPlanet());
    if (!entry) {
        lastError = fsNoMemory;
        return nullptr;
    }
    entry->number = number;
    // Called without isNew, so drawing a planet on the map never creates a record or raises
    // nplanets; planetData may stay null.
    entry->planetData = getPlanetData(player, number);
    if (const PlanetData* pd = entry->planetData) {
        // The order decides: ownership by the player wins even without a position, and a zero
        // coordinate comes before the enemy test. Owner 3 at x 0 with scouted 1 therefore gives
        // another player psNeutral, not psEnemy.
        if (pd->owner == player->number)
            entry->status = psOwn;
        else if (pd->x == 0 || pd->y == 0)
            entry->status = pd->scouted ? psNeutral : psUnknown;
        else if (pd->owner != 0)
            entry->status = psEnemy;
        else
            entry->status = pd->scouted ? psNeutral : psUnknown;
        if (entry->status == psOwn) {
            entry->spyRange = spyRangeForLevel(player->techLevel[1]);
            entry->owner = player->number;
        }
    }
    *isNew = 1;
    return appendMapPlanet(player->plotList, std::move(entry));
}

void snapshotTurn(Player* player)
{
    if (!player) return;
    for (int i = 0; i < player->nfleets && i < static_cast<int>(player->fleets.size()); ++i) {
        Fleet* fleet = player->fleets[static_cast<size_t>(i)].get();
        if (!fleet) continue;
        fleet->prevFleetValue3 = fleet->fleetValue3;
        fleet->prevFleetValue2 = fleet->fleetValue2;
        fleet->prevFleetByteA6 = fleet->fleetBytesA[6];
        for (int b = 0; b < 9; ++b) fleet->prevFleetBytesB[b] = fleet->fleetBytesB[b];
    }
    for (PlanetData* pd : player->planetData) {
        if (!pd) continue;
        pd->prevProductionUnits = pd->productionUnits;
        for (int i = 0; i < 3; ++i) {
            pd->prevShipyards[i] = pd->shipyards[i];
            pd->prevShipyards[i].yardByteB = 0;
        }
        const int16_t current[9] = {pd->planetWordA,    pd->minesXpe,      pd->farmsXpe,
                                    pd->refineriesXpe,  pd->minesKits,     pd->farmsKits,
                                    pd->refineriesKits, pd->factoriesKits, pd->population};
        for (int i = 0; i < 9; ++i) pd->prevValues[i] = current[i];
        // Unknown forts (-1) are kept as 0, so prevForts cannot tell unknown from none.
        pd->prevForts = pd->forts == -1 ? 0 : pd->forts;
        pd->prevMines = pd->mines;
        pd->prevFarms = pd->farms;
        pd->prevRefineries = pd->refineries;
        pd->prevFactories = pd->factories;
    }
    for (int i = 0; i < techAreas; ++i) {
        player->prevTechLevel[i] = player->techLevel[i];
        player->prevTechPoints[i] = player->techPoints[i];
    }
}

void freePlayerData(Player* player)
{
    if (!player) return;
    player->planetData.clear();
    // Map entries point to the planet records, so they are dropped along with them.
    clearPlotList(player->plotList);
    player->fleets.clear();
    // The count goes with the fleets: left standing, it would index records that are gone.
    player->nfleets = 0;
    player->limes.clear();
}

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares at most eight characters, ignoring ASCII case, with a blank in the name counting as an
// underscore: "Star Fleet One" matches "star_fle". Shorter strings must end together, so "Ab" does
// not match "abc".
bool nameMatchesStem(const std::string& name, const std::string& stem)
{
    for (size_t i = 0;; ++i) {
        bool nameEnds = i >= name.size();
        bool stemEnds = i >= stem.size();
        if (nameEnds || stemEnds) return nameEnds && stemEnds;
        char n = name[i] == ' ' ? '_' : lowerAscii(name[i]);
        if (n != lowerAscii(stem[i])) return false;
        if (i == 7) return true;
    }
}

}  // namespace

Player* findPlayerByStem(const std::string& stem)
{
    for (int n = 1; n <= gameBase.nplayers; ++n) {
        Player* p = findPlayer(gameBase, n);
        if (p && nameMatchesStem(p->name, stem)) return p;
    }
    return nullptr;
}

Fleet* findFleet(Player* player, int16_t number)
{
    if (!player) return nullptr;
    // Bounded by both the count and the vector size, since the two may differ; empty slots are
    // skipped.
    for (int i = 0; i < player->nfleets && i < static_cast<int>(player->fleets.size()); ++i) {
        Fleet* f = player->fleets[static_cast<size_t>(i)].get();
        if (f && f->number == number) return f;
    }
    return nullptr;
}
