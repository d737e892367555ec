// Refreshing a player's map-info file: only the map programs keep one.
#pragma once

#include <string>

#include "gamemodel.h"

// Reads the player's map-info file stem + ".mps" into the freshly loaded plot list and boundary
// list (a missing file changes nothing) and writes it back at once. When the player's map was
// missing (`mapMissing`), the planet records of the file are written back as they were read,
// since the plot list holds none of those planets. Answers 1 when the file was rewritten, else
// 0 after "can't create %s\n" or "error writing %s\n" with stem + ".mps" as targetFileName names
// it (the old file is then kept); out of memory ends the program through outOfMemory.
int updateMapInfo(const std::string& stem, Player* p, bool mapMissing = false);
