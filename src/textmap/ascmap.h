// VXSKETCH's renderer: homePlayer's plot list (the assembled map) as a plain text map, ".asc".
//
// The text map, as written:
//   the map rows   every planet of known position is one character at doubled spacing, its
//                  planet number ("%d") in the row beneath, starting one column further left;
//                  boundary lines (with -l, -lp, -lk) are runs of "+" in the rows of the numbers;
//                  rows from the top (greatest y) down, each "%s\n" after trimming (below)
//   "\n"           one empty line
//   the legend     "+: Grenzen\n" (only with boundaries), "*: eigene Planeten\n",
//                  "@: neutrale Planeten\n", "^: feindliche Planeten\n" (only when a "^" was
//                  drawn), "?: Unbekannte Planeten\n", then "%c: %s\n" with the letter and the
//                  name of every player that got a letter, in player-number order
//
// The grid of a side s has 2s + 2 rows of 2s + 4 characters, row 0 at the top. A planet at
// (x, y) has its symbol in row 2(s - y), column 2(x - 1), and its number in row 2(s - y) + 1 from
// column 2(x - 1) - 1 (column 0 when x is 1). Symbols: "*" own planet, "@" neutral, a letter for
// an enemy planet of a known owner, "^" for an enemy planet whose owner is not known, "?" for an
// unknown planet, any other status and every planet with -x. Later planets of the plot list
// overwrite earlier symbols, numbers and boundary marks where they meet.
//
// Trimming keeps the distances: every row loses the same leading columns (the fewest leading
// blanks of any row that holds a mark), trailing blanks are cut, and the empty rows above the
// first and below the last marked row are dropped; empty rows between them stay as empty lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ascline.h"
#include "gamemodel.h"

// The part of the universe the text map draws: a square of `side` cells, every shown coordinate
// moved by `shift` on both axes before it is placed. In the full view the side is maxMapSize and
// the shift 0. A zoom (mapSize below maxMapSize) leaves shown coordinates from 0 to mapSize - 1,
// so the text map draws the zoom square, side mapSize, one cell further right and up: every planet
// of the zoom box is drawn and the grid is no larger than the box.
struct AscView {
    int side = 0;
    int shift = 0;
};

// The view of the current game base and view globals (maxMapSize, mapSize).
AscView ascView();

// The grid of a square of side `side`: 2 side + 2 rows of 2 side + 4 blanks (none for a side
// below 0).
AscGrid makeAscGrid(int side);

// The owner letters of one map: the letter of every player number 1 to maxPlayers (0 while it has
// none), which player took each letter "a" to "z" and "A" to "Z" (0 while free), and whether a
// "^" was drawn.
struct AscLetters {
    std::array<char, maxPlayers> playerLetter{};
    std::array<int16_t, 26> lowerUsed{};
    std::array<int16_t, 26> upperUsed{};
    bool unknownOwner = false;
};

// The letter of `owner`, given on its first call for that owner and the same afterwards. The
// search starts at the first letter "A" to "Z" or "a" to "z" of `name` in lower case ("a" when the
// name holds none) and tries each letter in lower case, then in upper case, then goes on with the
// next letter of the alphabet, from "z" back to "a". So owners named kai, Kurt and karl, met in
// this order, get k, K and l. Returns 0, and gives nothing, for an owner outside 1 to maxPlayers
// and when every letter is taken (never with at most maxPlayers owners).
char ownerLetter(AscLetters& letters, int owner, const std::string& name);

// The symbol of a plot entry. With plotStatus 0 it is "?". Otherwise the owner is the entry's
// owner, or, when that is 0, the owner of the entry's PlanetData; an own entry of an owner other
// than home's number counts as an enemy. An enemy of an owner 1 to nplayers of the players table
// gets its letter (the owner's name chooses it); any other enemy is "^", which sets
// unknownOwner. Letters and the flag change only through this call, so call it only for a planet
// that is drawn.
char ascSymbol(const MapPlanet& entry, const Player& home, AscLetters& letters);

// Draws home's boundary points (when optBoundaries is set) and then every plot entry whose x and y
// are not 0 into the grid of `view`. A planet whose symbol cell lies outside the grid is not drawn
// and takes no letter; a number is cut at the end of its row.
void plotAscMap(AscGrid& grid, const Player& home, const AscView& view, AscLetters& letters);

// The rows of a drawn grid as the map shows them: trimmed as described above.
std::vector<std::string> trimAscGrid(const AscGrid& grid);

// The legend: the empty line and the lines of the symbols and the letters given.
std::string ascLegend(const AscLetters& letters);

// The whole text map of `home` in the current view: the trimmed rows, then the legend.
std::string formatAscMap(const Player& home);

// The MapRenderer of VXSKETCH. Writes the text map of `home` to
// mapOutputFile(outName, home, ".asc") through writeMapOutput, or to standard output for "-",
// which is flushed but stays open; a map that cannot be completed keeps the earlier map of that
// name and leaves no scratch file; writeMapOutput prints the progress line once the output is
// open. Results: fsOk when the map is written; fsCannotCreate
// when the file cannot be created (nothing written, no message); fsWriteError when the stream
// reports an error, or its flush or close fails, so that a map cut short by a full disk or a
// file-size limit is never reported as written.
FileStatus writeAscMap(const std::string& outName, Player* home);
