// Connecting a player's plot list with its planet data, and the "debug.dat" dump.
//
// The dump file (text, created or emptied), line by line:
//   "plotStatus = %d\n"       plotStatus
//   "mapOffset.x = %d\n"      mapOffset.x
//   "mapOffset.y = %d\n"      mapOffset.y
//   "nplanets = %d\n"         the player's nplanets
//   "starDate = %d\n"         gameBase.starDate
//   "maxMapSize = %d\n"       gameBase.maxMapSize
//   "%2d: Planet = %3d (%d,%d) %d\n"   one line per plot entry in list order: the player's
//                             number, the planet number, x, y and status
#pragma once

#include <string>

#include "gamemodel.h"

// Copies the defence values of the player's planet data into its plot entries, in list order:
// natDef; forts (-1 for a psUnknown entry, else the planet data's when known); scouted when not 0.
// With optSaveMemory the planet data of every planet on the map is released instead of being
// referred to (its table slot emptied, nplanets unchanged) and no entry keeps a reference;
// otherwise each entry with planet data refers to it. An entry without planet data keeps its
// values. Always fsOk.
FileStatus refreshPlotList(Player* player);

// Replaces the player's plot list by one built from its planet-data table: one entry per planet
// 1 to maxPlanets whose planet data has both x and y not 0, in ascending order, each carrying the
// planet data's owner and a status derived from it (psOwn with the player's spy range, psEnemy,
// psNeutral when scouted, psUnknown). fsOk (an empty list without a table), or fsNoMemory with
// the entries built so far.
FileStatus buildPlotList(Player* player);

// Releases every entry of the player's plot list.
void freePlotList(Player* player);

// Writes the dump of the player's plot list to fileName through replaceFile (an earlier dump
// is replaced only by a complete one) and prints "writing %s\n" with the name on standard error
// (whatever optVerbose says) once the file is open. Returns fsOk, fsCannotCreate when the file
// cannot be created (nothing printed), or fsWriteError when a write, the flush or the close
// failed. The caller prints the failure.
FileStatus writeDebugDump(const Player* player, const std::string& fileName);
