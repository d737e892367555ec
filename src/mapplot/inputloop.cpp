#include "inputloop.h"

#include <cstdio>
#include <new>

#include "cmdlimes.h"
#include "commandline.h"
#include "fileio.h"
#include "filematch.h"
#include "loaders.h"
#include "mapinfo.h"
#include "mapinfoupdate.h"
#include "pipeline.h"
#include "playerdata.h"
#include "plotlist.h"

namespace {

constexpr size_t maxPlayerNameLength = 20;

// The number of table positions the driver may look at.
size_t tablePlayers()
{
    size_t n = gameBase.nplayers > 0 ? static_cast<size_t>(gameBase.nplayers) : 0;
    return n < gameBase.players.size() ? n : gameBase.players.size();
}

// A new record is identified by the first entry of its map that is the home planet of a player
// of the table and whose owner (1 to nplayers) is known: from the record's own planet data, else
// from that player's. The record then takes the owner's number, name and place in the table; the
// record it replaces is released, unless it is homePlayer, which stays the drawn map. A record
// that nothing identifies stays outside the table with number 0.
void identifyNewRecord(MapPlotRun& run, std::unique_ptr<Player> p)
{
    findHomePlanets();
    const size_t n = tablePlayers();
    for (const auto& q : p->plotList.entries) {
        for (size_t j = 0; j < n; ++j) {
            Player* pj = gameBase.players[j].get();
            if (!pj || q->number != pj->homePL) continue;
            const PlanetData* e = getPlanetData(p.get(), q->number);
            if (!e) e = getPlanetData(pj, q->number);
            if (!e || e->owner < 1 || e->owner > n) continue;

            // The owner k is who the record is: it takes k's number and k's name. (For a home
            // planet that changed hands, player j's name would name the wrong player.)
            const size_t k = e->owner;
            const Player* owner = findPlayer(gameBase, e->owner);
            const std::string realName = owner ? owner->name : pj->name;
            if (!optQuiet)
                std::fprintf(stderr, "notice: real name of %s was %s\n", p->name.c_str(),
                             realName.c_str());
            p->number = static_cast<int16_t>(k);
            p->name = realName;
            std::unique_ptr<Player> replaced = std::move(gameBase.players[k - 1]);
            gameBase.players[k - 1] = std::move(p);
            if (replaced.get() == homePlayer) run.detachedHome = std::move(replaced);
            return;  // `replaced`, when still held, is released here with all it owns
        }
    }
    run.unidentified.push_back(std::move(p));
}

}  // namespace

int handleInput(MapPlotRun& run, const std::string& input)
{
    std::string inName = input.substr(0, maxFileNameLength);
    const size_t nameStart = cutExtension(inName);

    Player* p = nullptr;
    std::unique_ptr<Player> newRecord;
    if (!homePlayer) {
        if (!loadGameBase(inName, gameBase)) return mapPlotFailed;
        homePlayer = findPlayer(gameBase, gameBase.ownPlayer);
        if (!homePlayer) outOfMemory();
        if (run.outName.empty()) run.outName = inName;
        p = homePlayer;
    } else {
        p = findPlayerByFileName(inName);
        if (!p) {
            if (!optQuiet) std::fprintf(stderr, "warning: player %s not found\n", inName.c_str());
            newRecord.reset(new (std::nothrow) Player());
            if (!newRecord) outOfMemory();
            newRecord->name = inName.substr(nameStart, maxPlayerNameLength);
            p = newRecord.get();
        }
        if (!p->planetData.empty()) {
            if (!optQuiet && p != homePlayer)
                std::fprintf(stderr, "warning: player %s specified twice\n", inName.c_str());
            return mapPlotGoOn;
        }
        // A game base read without failure has at least one planet, so the table is never empty.
        p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
    }

    p->fileBase = inName;
    copyCmdLimes(run, p);
    if (optNatDef && (!loadBaseList(p) || !loadPlanetList(p))) return mapPlotFailed;
    if (!loadEventList(p, p == homePlayer ? 1 : 0)) return mapPlotFailed;
    bool mapMissing = false;
    if (!loadPlayerMap(p, mapMissing)) return mapPlotFailed;
    if (!optNormalMap && refreshPlotList(p) != fsOk) outOfMemory();
    if (newRecord) identifyNewRecord(run, std::move(newRecord));
    resolveLimesPlanets(p, p->limes);
    if (!updateMapInfo(inName, p, mapMissing)) return mapPlotFailed;
    if (p != homePlayer) run.severalMaps = 1;
    return mapPlotGoOn;
}

int finishMapPlot(MapPlotRun& run, MapRenderer renderer, const std::string& outExtension)
{
    if (!homePlayer) {
        std::fprintf(stderr, "no input file.\n\n");
        printUsage();
    }

    MapPipelineStage stage = mpsRenderer;
    const FileStatus status =
        runMapPipeline(run.outName, homePlayer, run.severalMaps, renderer, &stage);
    if (stage == mpsDebugDump) {
        std::fprintf(stderr,
                     status == fsCannotCreate ? "can't create file %s\n" : "error writing %s\n",
                     targetFileName(debugDumpName).c_str());
        return mapPlotFailed;
    }
    // A page written to a file is named as the file it replaces.
    std::string output = mapOutputName(run.outName, outExtension.c_str());
    if (run.outName != "-") output = targetFileName(output);
    switch (status) {
    case fsWriteError:
        std::fprintf(stderr, "error writing %s\n", output.c_str());
        return mapPlotFailed;
    case fsNoMemory:
        outOfMemory();
    case fsCannotCreate:
        std::fprintf(stderr, "can't create %s\n", output.c_str());
        return mapPlotFailed;
    default:
        break;
    }
    releaseMapPlot(run);
    return mapPlotGoOn;
}

void releaseMapPlot(MapPlotRun& run)
{
    // Each record releases everything loaded for it.
    gameBase.players.clear();
    run.detachedHome.reset();
    run.unidentified.clear();
    run.cmdLimes.clear();
    homePlayer = nullptr;
}
