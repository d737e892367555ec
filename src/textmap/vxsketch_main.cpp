// VXSKETCH: draws a player's star map, joined with the maps other players passed on, as a plain
// text map that any editor shows and any mail carries.
#include "ascmap.h"
#include "commandline.h"
#include "extensions.h"
#include "gamemodel.h"
#include "mapoptions.h"
#include "programmain.h"

int main(int argc, char** argv)
{
    return runProgram(
        [](int argc, char** argv) {
            programName = "VXSKETCH";
            // The text map shows owners by letter, so every player's base and planet lists are
            // read unless -M or -n says otherwise.
            optNatDef = 1;
            mapPlotMain(argc, argv, writeAscMap, extAscMap);
            return 0;
        },
        argc, argv);
}
