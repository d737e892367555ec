// Refreshing a player's map-info file: only the map programs keep one.
#pragma once

#include <string>

#include "gamemodel.h"

// Reads the player's map-info file stem + ".mps" into the freshly loaded plot list and boundary
// list (a missing file changes nothing) and writes it back at once. Ends the program when that
// fails: out of memory through outOfMemory; "can't create %s%s\n" or "error writing %s%s\n" with
// the stem and ".mps" and exit code 1 when the file cannot be created or written.
void updateMapInfo(const std::string& stem, Player* p);
