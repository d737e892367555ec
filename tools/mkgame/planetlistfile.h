// A player's planet list (text .pln or binary .plb) of the generated game: a full record of each
// own planet and what is seen of the others in spy range, in ascending planet number.
#pragma once

#include <string>

#include "universe.h"

// The text form: one record line a planet.
std::string planetListText(const SampleGame& game, const PlayerTruth& player);

// The binary form: one 66-byte planet record a planet.
std::string planetListBinary(const SampleGame& game, const PlayerTruth& player);
