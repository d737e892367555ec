/*
 * Reads a player's map-info file and writes it straight back, handing the same `kept` vector to
 * both calls when the map was missing, so planet records bypass the plot list.
 */
#include "mapinfoupdate.h"

#include <cstdio>
#include <vector>

#include "extensions.h"
#include "fileio.h"
#include "loaders.h"
#include "mapinfo.h"

int updateMapInfo(const std::string& stem, Player* p, bool mapMissing)
{
    std::vector<PlanetInfo> kept;
    if (readMapInfo(stem, p, mapMissing ? &kept : nullptr) == fsNoMemory) outOfMemory();

    switch (writeMapInfo(stem, p, mapMissing ? &kept : nullptr)) {
    case fsOk:
        return 1;
    case fsNoMemory:
        // No break is needed, since outOfMemory ends the program.
        outOfMemory();
    case fsWriteError:
        std::fprintf(stderr, "error writing %s\n", targetFileName(stem + extMapInfo).c_str());
        return 0;
    default:
        std::fprintf(stderr, "can't create %s\n", targetFileName(stem + extMapInfo).c_str());
        return 0;
    }
}
