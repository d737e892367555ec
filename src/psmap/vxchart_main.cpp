// VXCHART: draws a player's star map, joined with the maps other players passed on, as one A4
// PostScript page.
#include <cstdio>
#include <new>

#include "commandline.h"
#include "gamemodel.h"
#include "psmap.h"

int main(int argc, char** argv)
{
    programName = "VXCHART";
    // The one place where an exception is caught: an allocation the standard containers could
    // not make ends the program as every other lack of memory does.
    try {
        mapPlotMain(argc, argv, writePsMap, ".ps");
    } catch (const std::bad_alloc&) {
        std::fputs("not enough memory\n", stderr);
        return 1;
    }
    return 0;
}
