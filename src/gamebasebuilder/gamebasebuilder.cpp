/*
 * Turns one loaded game base into a game base for each other player whose home planet can be
 * found. The run fills the global gameBase and homePlayer, then adds the maps of the other
 * players, and only then looks for home planets, since that search works on the loaded maps. Each
 * player's fileBase links the steps: it is set when a map is matched and later names the file that
 * saveGameBase writes.
 */
#include "gamebasebuilder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "extensions.h"
#include "fileio.h"
#include "filematch.h"
#include "gamebasewriter.h"
#include "loaders.h"
#include "pipeline.h"
#include "playerdata.h"

namespace {

// The map programs have a usage text of their own under the same name, so vxbuild's stays here.
[[noreturn]] void printUsage()
{
    std::fprintf(stderr, "%s v%s %s\n", programName, builderVersion, builderDate);
    std::fprintf(stderr, "Usage: %s input\n", programName);
    std::exit(2);
}

std::string cutStem(const std::string& input)
{
    // The length is cut before the extension, so an overlong name may already have lost its
    // extension here.
    std::string stem = input.substr(0, maxFileNameLength);
    cutExtension(stem);
    return stem;
}

// Steps 2 to 4 of the run; the exit code.
int buildGameBases(const std::string& stem)
{
    if (!loadGameBase(stem, gameBase)) return 1;
    // A game base read without failure has a record for every player.
    homePlayer = findPlayer(gameBase, gameBase.ownPlayer);
    if (!homePlayer) outOfMemory();
    homePlayer->fileBase = stem;
    if (!loadPlayerMap(homePlayer)) return 1;

    for (const std::string& found : collectFileStems(extPlayerMap, maxBuilderMaps)) {
        const std::string mapStem = cutStem(found);
        Player* p = findPlayerByFileName(mapStem);
        if (!p || p == homePlayer) continue;
        // When two stems match the same player, the later one replaces the earlier, and the output
        // is named after it.
        p->fileBase = mapStem;
        if (!loadPlayerMap(p)) return 1;
    }

    findHomePlanets();
    // A load failure above ends the run at once, but a failed save is only remembered here so that
    // the loop goes on.
    int exitCode = 0;
    for (int n = 1; n <= gameBase.nplayers; ++n) {
        Player* p = findPlayer(gameBase, n);
        if (!p || p == homePlayer) continue;
        if (p->homePL == 0)
            std::fprintf(stderr, "Heimatplanet von %s nicht gefunden\n", p->name.c_str());
        else if (!saveGameBase(*p))
            exitCode = 1;
    }
    return exitCode;
}

// Each record releases everything loaded for it.
void releasePlayers()
{
    gameBase.players.clear();
    // The record it pointed to went with the table, so the pointer must not outlive it.
    homePlayer = nullptr;
}

}  // namespace

int saveGameBase(const Player& p)
{
    // The result is 1 for success, the reverse of an exit code. The fsNoMemory case needs no break
    // because outOfMemory ends the program.
    switch (writeGameBase(p, p.fileBase)) {
    case fsOk:
        return 1;
    case fsNoMemory:
        outOfMemory();
    case fsCannotCreate:
        std::fprintf(stderr, "can't create %s\n", targetFileName(p.fileBase + extGameBase).c_str());
        return 0;
    default:
        std::fprintf(stderr, "error writing %s\n",
                     targetFileName(p.fileBase + extGameBase).c_str());
        return 0;
    }
}

int gameBaseBuilderMain(int argc, char** argv)
{
    // Set before the argument check because printUsage prints it.
    programName = builderProgramName;
    if (argc != 2) {
        std::fprintf(stderr, "no input file.\n\n");
        printUsage();
    }
    optVerbose = 1;
    // The code is held back so that the players are released after a failed build too.
    const int exitCode = buildGameBases(cutStem(argv[1]));
    releasePlayers();
    return exitCode;
}
