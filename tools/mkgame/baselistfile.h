// A player's base list (text .nas or binary .bas) of the generated game: the records of the
// whole view, those of the own planets one turn older than the planet list's.
#pragma once

#include <string>

#include "universe.h"

// The text form: the number of records, then one record line a planet of the view.
std::string baseListText(const SampleGame& game, const PlayerTruth& player);

// The binary form: one 64-byte base record for every planet of the game, a planet outside the
// view as 64 zero bytes.
std::string baseListBinary(const SampleGame& game, const PlayerTruth& player);
