// The map-info file and the boundary lists.
//
// The map-info file, fileBase + ".mps" (text, one per player), keeps a player's boundary lines
// and what earlier maps said about its planets from one map run to the next. The map programs
// read it and write it back for every input player right after the player's map is loaded, so
// every coordinate in it is in that player's own frame.
//
// As written, one line per plot entry in plot-list order, then one per boundary point in list
// order:
//   "planet %d %d %d %d %d\n"   planet number, status, spyRange, natDef (0 to 255), forts
//                               (-1 unknown)
//   "boader %g %g %d\n"         x, y (at most six significant digits, no trailing zeros), line
// ("boader" is the format's own spelling.)
//
// As read, the file is a sequence of words separated by white space; line ends mean nothing. The
// first character of a word, in either case, selects a record and the numbers that follow it are
// read as decimal words (integers keep their low 16 bits, signed; a real is an optional sign,
// digits with an optional point and fraction, an optional exponent: 1., .5, +2, 1E-3):
//   b  x y (reals) line        boundary point: planet 0, x, y, line + nlines
//   l  x y line (integers)     the same with integer coordinates
//   p  number status spyRange natDef forts
//   i  number spyRange natDef forts         planet record with status -1
//   r  number spyRange                      status -1, natDef 0, forts -1
//   any other                  the word alone is skipped
// Only the first character of a word counts (PLANET, Boader and bxyz are records; 17 and -3 are
// skipped words). A record whose numbers cannot all be read (a word that is not a whole number
// of its kind, or the end of the file) is ignored whole, and the scan goes on with that word.
// A real must be finite; hexadecimal, inf and nan are no reals. Planet records for planets not
// on the current map are dropped on the next write, since only plot entries are written; only a
// player whose map is missing keeps them (see PlanetInfo).
//
// Line numbers of a boundary list: the lines given on the command line are 0, 1, 2, ...; the
// file's line L follows them as L + nlines, and nlines then grows past the file's largest line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "extensions.h"
#include "gamemodel.h"

// One planet record of a map-info file with the values the record's letter gives it: p carries
// all five, i has status -1, r status -1, natDef 0 and forts -1. A player whose map is missing
// has no plot entries to write back, so the driver keeps the records it read and writes them
// again: one forgotten map file must not wipe what the earlier turns collected.
struct PlanetInfo {
    int16_t number = 0;
    int16_t status = -1;
    int16_t spyRange = 0;
    int16_t natDef = 0;
    int16_t forts = -1;
};

// Appends a boundary point behind the last point of a list (a player's limes or the driver's
// command-line list); the points before it keep their order.
void appendLimes(std::vector<Limes>& list, int16_t planet, double x, double y, int16_t line);

// Reads fileBase + ".mps" (opened through openInputFile) and applies it to the player: planet
// records through applyPlanetInfo, boundary points appended to the player's limes with their
// line moved behind nlines, then nlines grows by the file's largest line + 1 (not below 0).
// With optVerbose: "reading %s ... " with the file name, then "found %d infos\n" with the count
// of p and i records. `records`, when given, receives every planet record in file order. Returns
// fsOk, also when the file does not exist (nothing changed, nothing printed).
FileStatus readMapInfo(const std::string& fileBase, Player* player,
                       std::vector<PlanetInfo>* records = nullptr);

// The work of readMapInfo on an open stream: `infos` receives the count of p and i records and
// `maxLine` the largest line number read + 1 (0 when none is at least 0); `records`, when given,
// gets every planet record appended in file order. nlines is not changed. No content makes it
// fail: what it cannot read is skipped.
void parseMapInfo(FILE* stream, Player* player, int& infos, int16_t& maxLine,
                  std::vector<PlanetInfo>* records = nullptr);

// Writes the player's plot entries, then the `kept` planet records when given (each as a
// "planet" line, natDef by its low 8 bits), then the boundary points as fileBase + ".mps"
// through replaceFile, so the old file is replaced only when every write, the flush and the
// close succeeded and a failed rewrite never loses it. Prints "writing %s\n" with the file name
// under optVerbose.
// Returns fsOk; fsCannotCreate when the file cannot be created or replaced (a directory of that
// name, a directory that takes no new file, a name longer than maxFileNameLength); fsWriteError
// when a write, the flush or the close failed (the old file stays as it was).
FileStatus writeMapInfo(const std::string& fileBase, const Player* player,
                        const std::vector<PlanetInfo>* kept = nullptr);

// Writes the map-info lines of the player (and the `kept` planet records ahead of the boundary
// points) to an open stream. Returns false when a write failed.
bool formatMapInfo(FILE* stream, const Player* player,
                   const std::vector<PlanetInfo>* kept = nullptr);

// Applies one planet record to the first plot entry of that number (none: ignored): the spy
// range only grows; status psOwn against a psEnemy entry gives the entry the player's own spy
// range (spyRangeByLevel at techLevel[1]) while it stays psEnemy; the low 8 bits of natDef, when
// not 0, become the entry's natDef; an entry's unknown forts (-1) take `forts`.
void applyPlanetInfo(Player* player, int16_t number, int16_t status, int16_t spyRange,
                     int16_t natDef, int16_t forts);

// Gives every point of `list` from index `from` on that names a planet the position of that
// planet from the player's planet data (looked up, never created), and sets its planet to 0.
// A planet the planet data does not place (no record, or x or y 0) leaves the point as it is and
// prints "warning: position of planet %d not known\n" on standard error unless optQuiet.
void resolveLimesPlanets(Player* player, std::vector<Limes>& list, size_t from = 0);

// Removes every point of the list on the given line; the others keep their order.
void removeLimesLine(std::vector<Limes>& list, int16_t line);

// With optBoundaries and nlines >= 2: when the player's first boundary line (the run of line-0
// points at the head of the list) meets the start of the next line and then runs along it for
// at least two points (x and y equal point by point), those points of the first line are
// removed. Everything else keeps its order and its lines.
void dropSharedStretch(Player* player);
