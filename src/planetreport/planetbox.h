// The box of the planet report: what one player knows of one planet, 28 lines of German text,
// 56 columns wide as long as every value fits its field (a wider value widens its line, nothing
// is cut), the last line empty.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// The owner as the box shows it: "----" for owner 0, the name of player `owner` of gameBase when
// it lies in 1 to nplayers and the table holds its record, "???" for any other owner.
std::string planetOwnerText(uint8_t owner);

// Prints the box of one planet to `out`: number, position and owner text, population and
// loyalty, prevForts and natDef, ships in the system, the three shipyards (number, size, ship
// type, production units), mines, farms and refineries (maximum, current, kits, xPE), factories
// (population / 10 in 16-bit division as their maximum, current, kits), and the planet's
// production units. 16-bit fields are printed as signed numbers, 8-bit fields as 0 to 255. Write
// failures are left to the stream's error indicator.
void printPlanetBox(FILE* out, const PlanetData& pd);
