// Coordinates on the universe, a square torus of maxMapSize cells a side whose cells are
// numbered 1 to maxMapSize on each axis. The map moves and the raster labels share these rules.
#pragma once

#include <cstdint>

#include "gamemodel.h"

// A cell coordinate brought into 1 to `size` by whole steps of `size`, as subtracting `size`
// while above it and adding it while below 1 would, without looping over a far-away value. For
// a size below 1 (no torus) the value is kept as it is, cut to 16 bits.
int16_t wrapCoordinate(int value, int size);

// One correction step of a boundary coordinate: down by `size` once when above it, then, on the
// new value, up by `size` once when below 1. A point more than one side outside stays outside,
// and a value between size and size + 1 (exclusive) is taken down and back up, keeping its
// value: boundary points are corrected by one step only, unlike plot entries.
double correctBoundaryCoordinate(double value, double size);

// Moves the player's map by (dx, dy) on the torus of gameBase.maxMapSize: every plot entry by
// whole cells, the sum taken in 16 bits as the stored coordinates are, then wrapped into 1 to
// maxMapSize; with optBoundaries every boundary point too, by the same amount as a double, then
// corrected by one step on each axis.
void moveOnTorus(Player* player, int dx, int dy);
