// The game-base writer: the game base of one target player, made from the game base the program
// has loaded (the owner's). The target's player number and home planet take the place of the
// owner's, the version is always 2.50, and everything else is copied in the form that
// src/gamedata/gamebase.h describes and its reader takes back. Not written: the star date, the
// anonymous scores, the owner's number and home planet, and the players' second names.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// Writes the lines of the game base of `target` made from `base` to an open stream, each line
// ending in "\n", in this order: the version 2.50, the game id, the target's number and homePL,
// maxMapSize, maxPlanets, maxTF, nplayers, one line per player with its name only (an empty line
// for a table position without a record), nshiptypes, one line per ship type with base1, base2,
// base3, cost[0] and value[0], then the 12 cost, 9 volume and 10 tech-level table entries. The
// 8-bit fields are written as 0 to 255, the others as signed numbers. A count of ship types above
// the 39 a game base holds is written as 39, so the count always matches the lines behind it.
// The stream stays open and belongs to the caller. Returns fsWriteError as soon as a write fails
// (the lines after it are not tried), else fsOk.
FileStatus formatGameBase(FILE* stream, const Player& target, const GameBase& base);

// Writes the game base of `target`, made from gameBase, to stem + ".vxk" through replaceFile:
// the new file takes the place of any file of that name only when every write, the flush and
// the close succeeded; on a failure the old file stays as it was and no scratch file is left.
// With optVerbose, once the new file could be created, "writing %s ...\n" with the file name goes
// to standard error. Results: fsOk; fsWriteError when a write, the flush or the close failed;
// fsCannotCreate when the file cannot be created or replaced (no such directory, a directory of
// that name, a name longer than maxFileNameLength).
FileStatus writeGameBase(const Player& target, const std::string& stem);
