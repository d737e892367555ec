#include "loaders.h"

#include <cstdio>
#include <cstdlib>

#include "baselist.h"
#include "eventlist.h"
#include "gamebase.h"
#include "planetlist.h"
#include "playermap.h"

namespace {

const char* stemOf(const Player* p)
{
    return p->fileBase.c_str();
}

int reportReadError(const Player* p, const char* extension)
{
    std::fprintf(stderr, "error reading %s%s\n", stemOf(p), extension);
    return 0;
}

int reportFormatError(const Player* p, const char* extension)
{
    std::fprintf(stderr, "format error in %s%s\n", stemOf(p), extension);
    return 0;
}

// The answer to a list whose text form failed in a way other than "cannot open", and to its
// binary form. The ".nas" reader's format error is a planet number outside the game, which the
// base-list loader reports as an error reading the file; `formatIsReadError` selects that.
int reportListFailure(const Player* p, FileStatus status, const char* extension,
                      bool formatIsReadError = false)
{
    if (status == fsNoMemory) outOfMemory();
    if (status == fsReadError || (formatIsReadError && status == fsFormatError))
        return reportReadError(p, extension);
    return reportFormatError(p, extension);
}

}  // namespace

void outOfMemory()
{
    std::fprintf(stderr, "not enough memory\n");
    std::exit(1);
}

int loadGameBase(const std::string& stem, GameBase& base)
{
    switch (readGameBase(stem, base)) {
    case fsOk:
        return 1;
    case fsCannotOpen:
        std::fprintf(stderr, "can't open %s%s\n", stem.c_str(), ".vxk");
        return 0;
    case fsVersionMismatch:
        std::fprintf(stderr, "wrong VXK-File Version in %s (%d.%d); need %d.%d\n", stem.c_str(),
                     base.versionMajor, base.versionMinor, 2, 50);
        return 0;
    case fsNoMemory:
        outOfMemory();
    case fsTooManyShipTypes:
        std::fprintf(stderr, "can handle only %d types of ships\n", maxShipTypes);
        return 0;
    case fsBadPlayerCount:
        std::fprintf(stderr, "can handle only %d players\n", maxPlayers);
        return 0;
    case fsBadPlayerNumber:
        std::fprintf(stderr, "illegal player number in %s\n", stem.c_str());
        return 0;
    default:
        std::fprintf(stderr, "error reading %s%s\n", stem.c_str(), ".vxk");
        return 0;
    }
}

int loadBaseList(Player* p)
{
    FileStatus status = readNasFile(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status != fsCannotOpen) return reportListFailure(p, status, ".nas", true);

    status = readBasFile(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status == fsCannotOpen) {
        if (!optQuiet)
            std::fprintf(stderr, "warning: can't find a bas or nas file for %s\n", stemOf(p));
        return 1;
    }
    return reportListFailure(p, status, ".bas");
}

int loadPlanetList(Player* p)
{
    FileStatus status = readPlanetListText(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status != fsCannotOpen) return reportListFailure(p, status, ".pln");

    status = readPlanetListBinary(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status == fsCannotOpen) {
        if (!optQuiet)
            std::fprintf(stderr, "warning: can't find a pln or plb file for %s\n", stemOf(p));
        return 1;
    }
    return reportListFailure(p, status, ".plb");
}

int loadEventList(Player* p, int isHome)
{
    FileStatus status = readEventListText(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status != fsCannotOpen) return reportListFailure(p, status, ".vln");

    status = readEventListBinary(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status == fsCannotOpen) {
        if (!optQuiet)
            std::fprintf(stderr, "%scan't find a vln or vlb file for %s\n",
                         isHome ? "" : "warning: ", stemOf(p));
        return isHome ? 0 : 1;
    }
    return reportListFailure(p, status, ".vlb");
}

int loadPlayerMap(Player* p)
{
    switch (readPlayerMap(p, p->fileBase, 0)) {
    case fsOk:
        return 1;
    case fsCannotOpen:
        // A missing map is worth a word even with -q: the player then draws nothing.
        std::fprintf(stderr, "warning: can't find map file for %s\n", stemOf(p));
        return 1;
    case fsReadError:
        return reportReadError(p, ".map");
    case fsVersionMismatch:
        std::fprintf(stderr, "Version mismatch in %s%s\n", stemOf(p), ".map");
        return 0;
    case fsNoMemory:
        outOfMemory();
    default:
        return reportFormatError(p, ".map");
    }
}
