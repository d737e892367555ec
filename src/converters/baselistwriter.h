// The writers of a player's base list, in both forms (baselist.h describes them): nas2bas writes
// the binary form from what the text reader put into the player's PlanetData records, bas2nas
// the text form from what the binary reader put there. The 45 fields come from the one
// description of the planet record (planetrecord.h).
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// Write the player's base list as fileBase + ".bas" (binary) or fileBase + ".nas" (text),
// replacing an older file of that name only when the new one is complete (replaceFile): with
// optVerbose, "writing %s ...\n" with the file name goes to standard error once the new file has
// been created. On fsOk the player's `changed` becomes 0. Results: fsOk; fsCannotCreate when the
// file cannot be created or replaced (a directory of that name, a name longer than
// maxFileNameLength or than the file system takes); fsWriteError when a write, the flush or the
// close fails. On a failure the older file stays as it was and `changed` is left alone.
FileStatus writeBasFile(Player* player, const std::string& fileBase);
FileStatus writeNasFile(Player* player, const std::string& fileBase);

// writeBasRecords: for planet 1 to maxPlanets, the planet's 64-byte BasRecord, a record of zero
// bytes for a planet without PlanetData; the stream's error indicator is tested after each
// record. A complete list holds exactly maxPlanets records, whatever the player knows.
//
// writeNasRecords: sets the player's nplanets to the number of planets 1 to maxPlanets that have
// a PlanetData (before anything is written, so also when the writing then fails), prints it as
// the count line "%d\n", then the planet line of each of those planets in ascending order
// (writePlanetLine: words signed, bytes unsigned but bonus signed), and flushes. The count line
// therefore always equals the number of planet lines.
//
// Both return fsWriteError at the first print or record that the stream does not take (and for
// no player), else fsOk.
FileStatus writeBasRecords(Player* player, FILE* stream);
FileStatus writeNasRecords(Player* player, FILE* stream);
