// The overlays of VXCHART's page, drawn after the prolog and before the raster and the planets,
// inside the map clip: the spy ranges of the plot entries (-r), circles around the players' home
// planets (-c) and homePlayer's boundary lines (-l, -lp, -lk).
//
// Spy ranges and home circles wrap: a shape of radius r around a cell (x, y) is drawn once at
// its page position and once more, shifted by the universe side S, for each of x + r > S - 1,
// x - r < 2, y + r > S - 1 and y - r < 2 that holds (no diagonal copies).
#pragma once

#include <cstdio>

#include "gamemodel.h"

// A filled grey disc of spyRange + 0.5 cells around every plot entry whose spyRange is not 0.
void writeSpyRanges(FILE* stream, Player* home);

// Dashed circles of every radius of circleRadius (up to its first 0) around the home planet of
// every player of the game base whose home planet is in home's plot list.
void writeHomeCircles(FILE* stream, Player* home);

// home's boundary list as polylines: each run of consecutive points with the same line number is
// one line; a run of one point draws nothing. No wrapped copies. With debugLevel 1 the first
// point of each run, with 2 every point, is traced on standard error.
void writeBoundaries(FILE* stream, Player* home);
