#include "mapinfoupdate.h"

#include <cstdio>
#include <cstdlib>

#include "extensions.h"
#include "loaders.h"
#include "mapinfo.h"

void updateMapInfo(const std::string& stem, Player* p)
{
    if (readMapInfo(stem, p) == fsNoMemory) outOfMemory();

    switch (writeMapInfo(stem, p)) {
    case fsOk:
        return;
    case fsNoMemory:
        outOfMemory();
    case fsWriteError:
        std::fprintf(stderr, "error writing %s%s\n", stem.c_str(), extMapInfo);
        std::exit(1);
    default:
        std::fprintf(stderr, "can't create %s%s\n", stem.c_str(), extMapInfo);
        std::exit(1);
    }
}
