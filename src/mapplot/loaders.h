// The turn-file loaders: each one loads one kind of file for one player through its reader of the
// game data, tries the text form of a list before the binary form, turns the reader's FileStatus
// into at most one message on standard error, and answers 1 (go on) or 0 (a failure, already
// reported; the caller ends its program with exit code 1). The map programs, vxbuild and vxinfo
// share them, so they depend on nothing but the game data.
//
// Every file is the player's fileBase (or the given stem) followed by the extension; in the
// messages "%s%s" is that stem and the extension, a single "%s" the stem alone. A status of
// fsNoMemory ends the program through outOfMemory. optQuiet suppresses only the three lines about
// a missing list; no error line and not the missing-map warning.
#pragma once

#include <string>

#include "gamemodel.h"

// Reads stem + ".vxk" into `base` with readGameBase. 1 when it was read, else 0 after one of
// "can't open %s%s\n", "wrong VXK-File Version in %s (%d.%d); need %d.%d\n" (the version read,
// then 2.50), "can handle only %d types of ships\n" (39), "can handle only %d players\n" (50),
// "illegal player number in %s\n", or "error reading %s%s\n" for every other failure (a format
// error in a game base included).
int loadGameBase(const std::string& stem, GameBase& base);

// Reads the player's base list, ".nas", else ".bas" when the text form cannot be opened. Neither
// form: "warning: can't find a bas or nas file for %s\n" and 1. A read error, and a planet number
// outside the game in ".nas" (its format error), give "error reading %s%s\n"; every other failure
// gives "format error in %s%s\n". The player's planet table must exist.
int loadBaseList(Player* p);

// Reads the player's planet list, ".pln", else ".plb". Neither form:
// "warning: can't find a pln or plb file for %s\n" and 1. A read error gives
// "error reading %s%s\n", every other failure "format error in %s%s\n".
int loadPlanetList(Player* p);

// Reads the player's event list, ".vln", else ".vlb". Neither form:
// "%scan't find a vln or vlb file for %s\n" with "warning: " for another player and 1, with ""
// for the player whose map is drawn (isHome 1) and 0: that player cannot go without its events.
// A read error gives "error reading %s%s\n", every other failure "format error in %s%s\n".
int loadEventList(Player* p, int isHome);

// Reads the player map ".map" with readPlayerMap, its star-date test off. A missing map gives
// "warning: can't find map file for %s\n" (also with optQuiet) and 1; a read error
// "error reading %s%s\n"; a universe size that differs from the game base's
// "Version mismatch in %s%s\n"; every other failure "format error in %s%s\n".
int loadPlayerMap(Player* p);
// The same, telling the caller whether the map was missing (the warning's case): the map
// programs then keep the planet records of the player's map-info file.
int loadPlayerMap(Player* p, bool& missing);

// Writes "not enough memory\n" to standard error and ends the program with exit code 1.
[[noreturn]] void outOfMemory();
