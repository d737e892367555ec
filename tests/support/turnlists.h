// The turn lists as a game leaves them on disk, built here from the game model's records for
// tests that feed the readers and converters: the binary event list, the binary planet list, the
// base list in both forms, and a planet record's text line as the suite's list writers print it.
#pragma once

#include <string>
#include <vector>

#include "eventlist.h"
#include "gamemodel.h"

namespace vxtest {

// The binary event list of the records, 8 bytes each, in the order given.
std::string eventBytes(const std::vector<EventRecord>& events);

// The binary planet list of the records, 66 bytes each, in the order given.
std::string plbBytes(const std::vector<PlanetData>& records);

// A binary base list of `maxPlanets` records of 64 bytes: each planet in the place of its
// number, all zero (empty) where none is named. A later planet of the same number takes the
// place; a planet numbered outside 1 to maxPlanets is left out.
std::string basBytes(int maxPlanets, const std::vector<PlanetData>& planets);

// A planet record as the suite's list writers print it, written here independently of
// formatPlanetLine: the 45 fields with "%d" and a blank between them, then a line end; words
// signed, bytes unsigned but the bonus signed.
std::string writerLine(const PlanetData& planet);

// A text base list: the count line, then the writer's line of each planet in the order given.
std::string nasText(const std::vector<PlanetData>& planets);

}  // namespace vxtest
