#include "planetreport.h"

#include <cstdio>
#include <string>

#include "gamemodel.h"
#include "loaders.h"
#include "planetbox.h"
#include "playerdata.h"

namespace {

void reportStem(const std::string& stem)
{
    if (!loadGameBase(stem, gameBase)) return;
    // A game base read without failure has a record for every player.
    Player* player = findPlayer(gameBase, gameBase.ownPlayer);
    if (!player) outOfMemory();
    player->fileBase = stem;
    if (loadBaseList(player)) {
        loadPlanetList(player);
        loadEventList(player, 0);
        snapshotTurn(player);
        for (int n = 1; n <= gameBase.maxPlanets; ++n)
            if (const PlanetData* pd = getPlanetData(player, static_cast<int16_t>(n)))
                printPlanetBox(stdout, *pd);
    }
    freePlayerData(player);
}

}  // namespace

int planetReportMain(int argc, char** argv)
{
    optVerbose = 1;
    optQuiet = 0;
    for (int i = 1; i < argc; ++i) reportStem(argv[i]);
    // The report may go to a full disk: a cut report must not end as if it were complete.
    if (std::ferror(stdout) || std::fflush(stdout) != 0) {
        std::fputs("error writing standard output\n", stderr);
        return 1;
    }
    return 0;
}
