// The geometry and the symbols of VXCHART's page, which every section of the page shares: the
// page position of a cell, the shown square's size, the planet and label sizes, and the
// Symbol-font codes of the owners.
//
// One user-space unit inside the map square is one map cell; a cell (x, y) is drawn centred on
// x + corr.x + 0.5, y + corr.y + 0.5.
#pragma once

#include <array>
#include <cstdint>

#include "mapoptions.h"

// Drawing constants, in cells.
constexpr double planetRadius = 0.3;
constexpr double labelSize = 0.75;

// Page position of a map coordinate (a cell, or a boundary point) with the view's centring
// offset.
inline double pageX(double x)
{
    return x + corr.x + 0.5;
}
inline double pageY(double y)
{
    return y + corr.y + 0.5;
}

// The side of the shown square as the page sections use it: mapSize, but at least 1, since the
// scale, the raster spacing and the distance scale divide by it or take its logarithm.
int16_t shownMapSize();

// Symbol-font character codes by owner number 0 to 77. Each is written as a backslash and its
// decimal digits inside a PostScript string, which PostScript reads as an octal code (entry 0,
// 77, is the question mark). With -n the prolog exchanges the own player's entry with entry 1
// for the rest of the run.
constexpr int playerSymbolCount = 78;
extern std::array<int16_t, playerSymbolCount> playerSymbols;
// The code drawn for a scouted neutral planet in the symbol style with -S.
constexpr int16_t scoutedSymbol = 111;

// The symbol of an owner: its table entry, or entry 0's (the question mark) for an owner that
// lies outside the table.
int16_t symbolForOwner(int owner);

// Puts playerSymbols back into its program-start order (for tests; a run exchanges two entries).
void resetPlayerSymbols();
