#include "loaders.h"

#include <cstdio>
#include <cstdlib>

#include "baselist.h"
#include "eventlist.h"
#include "extensions.h"
#include "gamebase.h"
#include "planetlist.h"
#include "playermap.h"

namespace {

const char* stemOf(const Player* p)
{
    return p->fileBase.c_str();
}

constexpr const char* readErrorLine = "error reading %s%s\n";
constexpr const char* formatErrorLine = "format error in %s%s\n";

// Prints one of the lines above for stem + extension; the load then answers 0.
int reportFileError(const Player* p, const char* line, const char* extension)
{
    std::fprintf(stderr, line, stemOf(p), extension);
    return 0;
}

// The answer to a list whose text form failed in a way other than "cannot open", and to its
// binary form: a read error, a format error in the line `formatLine` gives, any other failure
// as a format error.
int reportListFailure(const Player* p, FileStatus status, const char* extension,
                      const char* formatLine = formatErrorLine)
{
    if (status == fsNoMemory) outOfMemory();
    return reportFileError(p, status == fsReadError ? readErrorLine : formatLine, extension);
}

// The two forms of a list: the text form is read first, the binary form only when the text form
// cannot be opened.
using ListReader = FileStatus (*)(Player*, const std::string&);
struct ListForms {
    ListReader readText;
    const char* textExtension;
    ListReader readBinary;
    const char* binaryExtension;
    // The line of a format error of the text form.
    const char* textFormatLine;
    // The forms as the missing-list line names them.
    const char* names;
};

const ListForms baseListForms = {
    .readText = [](Player* p, const std::string& stem) { return readNasFile(p, stem); },
    .textExtension = extBasesText,
    .readBinary = [](Player* p, const std::string& stem) { return readBasFile(p, stem); },
    .binaryExtension = extBasesBinary,
    // The ".nas" reader's format error is a planet number outside the game, which reads as an
    // error reading the file.
    .textFormatLine = readErrorLine,
    .names = "bas or nas",
};
const ListForms planetListForms = {
    .readText = readPlanetListText,
    .textExtension = extPlanetsText,
    .readBinary = readPlanetListBinary,
    .binaryExtension = extPlanetsBinary,
    .textFormatLine = formatErrorLine,
    .names = "pln or plb",
};
const ListForms eventListForms = {
    .readText = readEventListText,
    .textExtension = extEventsText,
    .readBinary = readEventListBinary,
    .binaryExtension = extEventsBinary,
    .textFormatLine = formatErrorLine,
    .names = "vln or vlb",
};

// Loads a list in one of its forms: 1 when it was read, 0 after the failure's message. Neither
// form is "%scan't find a %s file for %s\n" (not with optQuiet), a warning and 1 unless the list
// is `required`, which answers 0.
int loadList(Player* p, const ListForms& forms, bool required = false)
{
    FileStatus status = forms.readText(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status != fsCannotOpen)
        return reportListFailure(p, status, forms.textExtension, forms.textFormatLine);
    status = forms.readBinary(p, p->fileBase);
    if (status == fsOk) return 1;
    if (status != fsCannotOpen) return reportListFailure(p, status, forms.binaryExtension);
    if (!optQuiet)
        std::fprintf(stderr, "%scan't find a %s file for %s\n",
                     required ? "" : "warning: ", forms.names, stemOf(p));
    return required ? 0 : 1;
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
        std::fprintf(stderr, "can't open %s%s\n", stem.c_str(), extGameBase);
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
        std::fprintf(stderr, "error reading %s%s\n", stem.c_str(), extGameBase);
        return 0;
    }
}

int loadBaseList(Player* p)
{
    return loadList(p, baseListForms);
}

int loadPlanetList(Player* p)
{
    return loadList(p, planetListForms);
}

int loadEventList(Player* p, int isHome)
{
    // The player whose map is drawn cannot go without its events.
    return loadList(p, eventListForms, isHome != 0);
}

int loadPlayerMap(Player* p)
{
    bool missing = false;
    return loadPlayerMap(p, missing);
}

int loadPlayerMap(Player* p, bool& missing)
{
    const FileStatus status = readPlayerMap(p, p->fileBase, 0);
    missing = status == fsCannotOpen;
    switch (status) {
    case fsOk:
        return 1;
    case fsCannotOpen:
        // A missing map is worth a word even with -q: the player then draws nothing.
        std::fprintf(stderr, "warning: can't find map file for %s\n", stemOf(p));
        return 1;
    case fsReadError:
        return reportFileError(p, readErrorLine, extPlayerMap);
    case fsVersionMismatch:
        std::fprintf(stderr, "Version mismatch in %s%s\n", stemOf(p), extPlayerMap);
        return 0;
    case fsNoMemory:
        outOfMemory();
    default:
        return reportFileError(p, formatErrorLine, extPlayerMap);
    }
}
