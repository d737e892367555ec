// The views of the main map: moving it on the torus, cutting out a piece, and zooming to the
// smallest square around its planets. They leave the view globals of mapoptions.h for the
// renderer:
// - mapMin: the frame coordinate of shown coordinate 0 (shown + mapMin equals the coordinate in
//   the main map's frame modulo maxMapSize); while a -zp piece is pending, its lower corner.
// - mapMax: mapMin plus the largest shown coordinate plus 1 on each axis; while a -zp piece is
//   pending, its upper corner.
// - mapSize: the side of the shown square in cells, at least 1 afterwards.
// - corr: the centring a zoom leaves, ((mapSize - w.x) / 2, (mapSize - w.y) / 2) for a zoom box
//   of extent w; untouched by the full view.
// Boundary points move with the planets when optBoundaries is set, but are never cut.
// Messages go to standard error.
#pragma once

#include <cstdint>

#include "gamemodel.h"

// Moves the player's map by (+a, +b) modulo maxMapSize and mapMin by the opposite amount. Every
// plot entry ends in 1 to maxMapSize; a boundary point is corrected by one step of maxMapSize
// only. Prints "transpose map\n" with optVerbose.
void transposeMap(Player* player, int16_t a, int16_t b);

// Removes and releases every plot entry outside the rectangle mapMin to mapMax (bounds included),
// then sets mapMin to (0, 0). Prints "parting map\n" with optVerbose and, with debugLevel, one
// "nr %3d x %3d y %3d " line per entry (repeated on the same line for an entry that goes).
void partMap(Player* player);

// Applies the -zp piece when optPiece is set (a piece whose minimum exceeds its maximum on an
// axis wraps across the edge of the universe there), then zooms to the smallest square around
// the remaining planets (and, with optSpyRanges, their spy ranges). When that square is not
// smaller than the universe, or no planet is left, prints "no zooming possible\n" (not with
// optQuiet) and sets up the full view instead. Sets mapMin, mapMax, mapSize and, when it zooms,
// corr. Returns the new mapSize, at least 1 for a universe of at least 1.
int16_t zoomMap(Player* player);
