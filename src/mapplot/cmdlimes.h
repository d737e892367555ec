// The boundary points given on the command line with -lp (along planets) and -lk (along
// coordinates). The points go into the run's own list cmdLimes; every player read after them
// starts its boundary list as a private copy of the points given so far.
#pragma once

#include "gamemodel.h"
#include "mapplotrun.h"

// The planet list of -lp, read from argv[next] on: each argument that reads as a number (see
// isIntegerArgument) is consumed and appended as a point naming that planet (x and y 0.0) on line
// cmdLineCount; the first that does not, and the end of the argument vector, end the list. Then
// cmdLineCount grows by 1 and optBoundaries is set. Returns the index of the first argument not
// consumed.
int readPlanetPoints(MapPlotRun& run, int argc, const char* const argv[], int next);

// The coordinate list of -lk, read from argv[next] on: an X that reads as a number (see
// isDoubleArgument) and the argument behind it as Y are consumed and appended as a point (planet
// 0) on line cmdLineCount; an X that does not read as a number, and the end of the argument
// vector, end the list. A last X with no argument behind it is the point (X, 0.0). Then
// cmdLineCount grows by 1 and optBoundaries is set. Returns the index of the first argument not
// consumed.
int readCoordinatePoints(MapPlotRun& run, int argc, const char* const argv[], int next);

// Starts the player's boundary list as a copy of the command-line points given so far, in their
// order, and sets its nlines to the number of command-line lines so far.
void copyCmdLimes(const MapPlotRun& run, Player* p);
