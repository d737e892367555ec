// VXCHART: draws a player's star map, joined with the maps other players passed on, as one A4
// PostScript page.
#include "commandline.h"
#include "extensions.h"
#include "gamemodel.h"
#include "programmain.h"
#include "psmap.h"

int main(int argc, char** argv)
{
    return runProgram(
        [](int argc, char** argv) {
            programName = "VXCHART";
            mapPlotMain(argc, argv, writePsMap, extPsMap);
            return 0;
        },
        argc, argv);
}
