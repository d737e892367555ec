// Line drawing in the text map's grid: the home player's boundary lines become runs of "+".
//
// The grid's own coordinates: a column gx and a height gy, both whole numbers, gy growing upward;
// point (gx, gy) of a grid of height h is the character at column gx of row h - 1 - gy. A map
// position v (x or y) lands on 2(v - 1) rounded to the nearest whole number, halves upward, so a
// whole-numbered position falls on its planet's column and a position halfway between two planets
// on the column between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamemodel.h"

// The text map's grid: its rows from the top, each a text of one width (no terminator).
using AscGrid = std::vector<std::string>;

// The grid column or height of a map position: floor((v - 1) * 2.0 + 0.5). A result beyond the
// 16-bit range is held at the range's nearer end, so that a boundary point far outside the
// universe still gives a line in its direction instead of a wrapped number.
int16_t ascGridCoordinate(double v);

// Draws the digital straight line from (x0, y0) to (x1, y1), both ends included, as "+" marks:
// a Bresenham line for every direction that ends exactly at (x1, y1), also a vertical segment of
// one step (which a plain x step of +1 for a difference of 0 would end one column right of its
// end). A point outside
// 0 <= x < width, 0 <= y < height is skipped and the line goes on; so is a point that would fall
// outside the grid's own rows, so nothing is ever written outside a row.
void plotLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, AscGrid& grid, int width, int height);

// Draws the boundary group that starts at points[first]: that point and the points right behind it
// with the same line number form one polyline, drawn as one plotLine per segment between
// neighbouring points. Each position is moved by `shift` on both axes and converted with
// ascGridCoordinate; the grid is taken as 2 side + 4 wide and 2 side high (not its 2 side + 2
// rows), so a boundary point at (x, y) lands in the row of the planet numbers, 2(side - y) + 1,
// and in the planet column of x. There is no wrapping at the universe's edges, and a group of one
// point draws nothing. Returns the index of the first point behind the group (points.size() at the
// end of the list); `first` beyond the list draws nothing and returns points.size().
size_t plotBoundaryGroup(const std::vector<Limes>& points, size_t first, AscGrid& grid, int side,
                         double shift = 0.0);
