#include "planetreport.h"

#include <cstdio>
#include <string>

#include "gamemodel.h"
#include "loaders.h"
#include "planetbox.h"
#include "playerdata.h"

namespace {

// Reports one stem; false when its game base or one of its lists failed (a missing list only
// warns).
bool reportStem(const std::string& stem)
{
    if (!loadGameBase(stem, gameBase)) return false;
    // A game base read without failure has a record for every player.
    Player* player = findPlayer(gameBase, gameBase.ownPlayer);
    if (!player) outOfMemory();
    player->fileBase = stem;
    bool loaded = loadBaseList(player) != 0;
    if (loaded) {
        // The boxes are printed from what was read, also after a planet or event list failed.
        const bool planetsLoaded = loadPlanetList(player) != 0;
        const bool eventsLoaded = loadEventList(player, 0) != 0;
        loaded = planetsLoaded && eventsLoaded;
        snapshotTurn(player);
        for (int n = 1; n <= gameBase.maxPlanets; ++n)
            if (const PlanetData* pd = getPlanetData(player, static_cast<int16_t>(n)))
                printPlanetBox(stdout, *pd);
    }
    freePlayerData(player);
    return loaded;
}

}  // namespace

int planetReportMain(int argc, char** argv)
{
    optVerbose = 1;
    optQuiet = 0;
    bool allRead = true;
    for (int i = 1; i < argc; ++i)
        if (!reportStem(argv[i])) allRead = false;
    // The report may go to a full disk: a cut report must not end as if it were complete.
    if (std::ferror(stdout) || std::fflush(stdout) != 0) {
        std::fputs("error writing standard output\n", stderr);
        return 1;
    }
    return allRead ? 0 : 1;
}
