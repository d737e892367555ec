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

// Handles one input, an argument or a stem queued by -a. Any failure to load ends the program
// (exit code 1, nothing released first); an input naming a player that was read before is skipped
// with "warning: player %s specified twice\n" (silent for homePlayer and with optQuiet).
void handleInput(MapPlotRun& run, const std::string& input);

// The steps after the last argument: without any input "no input file.\n\n" and the usage text
// (exit code 2); otherwise the render pipeline runs once, a failure ends the program with its
// message and exit code 1 (the output file named by outName and outExtension), and on success
// everything the run loaded is released.
void finishMapPlot(MapPlotRun& run, MapRenderer renderer, const std::string& outExtension);

// Releases every player of the table and the table itself, homePlayer when it was taken out of
// the table, the records no home planet identified, and the command-line boundary points.
// homePlayer is none afterwards.
void releaseMapPlot(MapPlotRun& run);
