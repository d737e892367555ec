/*
 * Derives a player's plot list from the planet table, refreshes it and dumps it. buildPlotList
 * leaves every new entry pointing to its record in that table; refreshPlotList copies the defence
 * values again and either renews that pointer or, to save memory, releases the record.
 */
#include "plotlist.h"

#include <cstdio>
#include <memory>
#include <new>

#include "fileio.h"
#include "mapoptions.h"
#include "playerdata.h"

FileStatus refreshPlotList(Player* player)
{
    if (!player) return fsOk;
    for (auto& owned : player->plotList.entries) {
        MapPlanet* entry = owned.get();
        PlanetData* pd = getPlanetData(player, entry->number);
        if (!pd) {
            // With the save-memory option a record may already be gone (an earlier entry of the
            // same planet released it), and no entry may keep a reference to a released record.
            if (optSaveMemory) entry->planetData = nullptr;
            continue;
        }
        entry->natDef = pd->natDef;
        // An unknown planet gets -1 whatever its record says. For the others a record's -1 means
        // no news: an entry with 12 forts keeps 12.
        if (entry->status == psUnknown)
            entry->forts = -1;
        else if (pd->forts != -1)
            entry->forts = pd->forts;
        // A 0 in the record never clears a mark the entry already carries.
        if (pd->scouted != 0) entry->scouted = pd->scouted;
        if (optSaveMemory) {
            // The values were copied above, since pd must not be used once the record is removed.
            // Planet 1 sits in slot 0, hence the minus 1.
            entry->planetData = nullptr;
            player->planetData.remove(static_cast<size_t>(entry->number - 1));
        } else {
            entry->planetData = pd;
        }
    }
    return fsOk;
}

FileStatus buildPlotList(Player* player)
{
    if (!player) return fsOk;
    freePlotList(player);
    if (player->planetData.empty()) return fsOk;
    size_t count = player->planetData.size();
    // A negative maxPlanets sets no limit; with 500 slots and maxPlanets 300 only the first 300
    // are read.
    if (gameBase.maxPlanets >= 0 && static_cast<size_t>(gameBase.maxPlanets) < count)
        count = static_cast<size_t>(gameBase.maxPlanets);
    for (size_t i = 0; i < count; ++i) {
        PlanetData* pd = player->planetData[i];
        if (!pd || pd->x == 0 || pd->y == 0) continue;
        // The non-throwing new turns a failed allocation into a null pointer, which can be
        // reported as a status.
        std::unique_ptr<MapPlanet> entry(new (std::nothrow) MapPlanet());
        if (!entry) return fsNoMemory;
        entry->owner = pd->owner;
        entry->number = static_cast<int16_t>(i + 1);
        entry->x = pd->x;
        entry->y = pd->y;
        // For player 3, owner 3 gives psOwn and owner 5 psEnemy; scouted decides only when the
        // owner is 0.
        if (pd->owner == player->number)
            entry->status = psOwn;
        else if (pd->owner != 0)
            entry->status = psEnemy;
        else if (pd->scouted != 0)
            entry->status = psNeutral;
        else
            entry->status = psUnknown;
        // The range comes from this player's own tech level, so planets of others get 0.
        entry->spyRange = entry->status == psOwn ? spyRangeForLevel(player->techLevel[1]) : 0;
        entry->natDef = pd->natDef;
        entry->forts = pd->forts;
        entry->scouted = pd->scouted;
        entry->planetData = pd;
        appendMapPlanet(player->plotList, std::move(entry));
    }
    return fsOk;
}

void freePlotList(Player* player)
{
    if (player) clearPlotList(player->plotList);
}

FileStatus writeDebugDump(const Player* player, const std::string& fileName)
{
    // Through replaceFile: an earlier dump gives way only to a complete one, and every write and
    // the close are checked (the stream's error indicator holds a failed print).
    return replaceFile(
        fileName,
        [&](FILE* out) {
            std::fprintf(out, "plotStatus = %d\n", plotStatus);
            std::fprintf(out, "mapOffset.x = %d\n", mapOffset.x);
            std::fprintf(out, "mapOffset.y = %d\n", mapOffset.y);
            std::fprintf(out, "nplanets = %d\n", player ? player->nplanets : 0);
            std::fprintf(out, "starDate = %d\n", gameBase.starDate);
            std::fprintf(out, "maxMapSize = %d\n", gameBase.maxMapSize);
            if (!player) return fsOk;
            for (const auto& entry : player->plotList.entries) {
                // Stops a long list early after a failed write; the fsOk returned below does not
                // hide the failure, as replaceFile checks the stream itself.
                if (std::ferror(out)) break;
                std::fprintf(out, "%2d: Planet = %3d (%d,%d) %d\n", player->number, entry->number,
                             entry->x, entry->y, static_cast<int16_t>(entry->status));
            }
            return fsOk;
        },
        "writing %s\n");
}
