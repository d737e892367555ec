// What the map plot driver does with each input of its command line, and after the last one.
//
// The first input names the game base and its owner, homePlayer, whose map is drawn. Every later
// input is matched to a player of the game base by its file name (findPlayerByFileName) or, when
// no name matches, gets a record of its own, which the driver tries to identify by the home
// planets its map shows. For each player the turn files are loaded in a fixed order: the base
// list and the planet list (with optNatDef), the event list, the player map (the map reader takes
// an own planet's spy range from the tech level the event list set), the plot-list refresh
// (unless optNormalMap), the copy of the command-line boundary points and the map-info file.
#pragma once

#include <string>

#include "mapoptions.h"
#include "mapplotrun.h"

// The answers of the driver's steps: go on, or end the program with this exit code.
constexpr int mapPlotGoOn = 0;
constexpr int mapPlotFailed = 1;

// Handles one input, an argument or a stem queued by -a, and answers mapPlotGoOn, or
// mapPlotFailed after the loader's message when a file fails to load or the map-info file cannot
// be rewritten: the run then ends with exit code 1. An input naming
// a player that was read before is skipped with "warning: player %s specified twice\n" (silent
// for homePlayer and with optQuiet). Out of memory ends the program through outOfMemory.
int handleInput(MapPlotRun& run, const std::string& input);

// The steps after the last argument: without any input "no input file.\n\n" and the usage text
// (printUsage ends the program with exit code 2); otherwise the render pipeline runs once. A
// failure answers mapPlotFailed after its message (the output file named by outName and
// outExtension, or the debug dump), leaving the game model to releaseMapPlot; on success
// everything the run loaded is released and the answer is mapPlotGoOn.
int finishMapPlot(MapPlotRun& run, MapRenderer renderer, const std::string& outExtension);

// Releases every player of the table and the table itself, homePlayer when it was taken out of
// the table, the records no home planet identified, and the command-line boundary points.
// homePlayer is none afterwards.
void releaseMapPlot(MapPlotRun& run);
