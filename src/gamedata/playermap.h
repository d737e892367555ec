// The player map (extension .map) and its reader.
//
// A player map lists, for one turn, the planets a player's map shows: their positions and what
// the player knows of each. It comes from outside the suite.
//
// Text, lines ending in LF or CR LF. A line holds at most 2046 characters before its line end; a
// longer one is taken apart after its 2047th character and the rest is read as the next line.
// Numbers are signed decimals ("%d"-style, white space before each skipped) read as 16-bit values;
// whatever follows the numbers a line needs is ignored.
//
//   line          content
//   1             the star date of the turn
//   2             the universe size in cells; must equal the game base's maxMapSize
//   3 .. the end  one planet per line: planet number, x, y, status
//
// Quirks the format carries:
// - Every line after line 2 is a planet line, so an empty line there, also one at the end of the
//   file, is a format error. The last line needs no line end.
// - The planet number is not tested against maxPlanets, the coordinates are not tested against
//   the universe size, and the status may be any value: 0 unknown, 1 seen, 2 own, 4 enemy, or
//   another value, which is kept as read.
// - A planet may be listed twice; the later line's values win and the planet keeps the place in
//   the plot list that its first line gave it.
// - The map's star date is compared with the game base's: the first map or event list of a run
//   sets the star date, a later map of another date only draws a warning.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// Reads the player map fileBase + ".map" into the player's plot list with parsePlayerMap (the
// file name serves its warning). The file is opened through openInputFile, so BETA.MAP serves
// the stem beta. With optVerbose it prints "reading %s ... " (no line end) with the file name on
// standard error before parsing and "found %d planets\n" with the number of planet lines read
// after it, also when the parse failed or ran out of memory. Returns fsCannotOpen when the file
// cannot be opened or its name would be longer than maxFileNameLength, fsFormatError for no player;
// otherwise the parse result. Every caller passes strict 0. The file is closed before it returns.
FileStatus readPlayerMap(Player* player, const std::string& fileBase, int16_t strict);

// Parses an open player-map stream into the player's plot list. The stream stays open and
// belongs to the caller; `count` receives the number of planet lines read, `fileName` (stem and
// ".map") fills the out-of-date warning.
//
// Entries are found or created through findMapPlanet, so the work is linear in the lines. A new
// planet is appended to the plot list, which owns it; every line sets the entry's x, y and
// status as read. For status own (2) the spy range is spyRangeByLevel at the player's
// techLevel[1] (the nearest end of the table for a level outside 0 to 9) and the owner is the
// player's number; for any other status the spy range is 0 and the owner is left as it was.
//
// Star date: when the map's date differs from gameBase.starDate, with `strict` set the result is
// fsVersionMismatch (also while starDate is 0) and nothing is added; otherwise a starDate of 0
// takes the map's date, and a set one stays and "warning: %s out of date (%d)\n" with the file
// name and the map's date goes to standard error unless optQuiet is set, and reading goes on.
//
// On a failure the entries made or changed before it stay in the plot list, and a star date set
// from line 1 stays set.
//
// Results: fsOk; fsReadError when line 1 or 2 is missing; fsFormatError when line 1 or 2 holds
// no number or a planet line fewer than four; fsVersionMismatch when the universe size differs
// from maxMapSize, or (strict) the star date from gameBase.starDate; fsNoMemory when an entry
// cannot be allocated.
FileStatus parsePlayerMap(FILE* stream, Player* player, int& count, int16_t strict,
                          const std::string& fileName);
