// A player's map (.map) of the generated game.
#pragma once

#include <string>

#include "universe.h"

// The star date and the universe size, then a line "number x y status" for every planet of the
// player's view in ascending number, x and y in the player's frame, the status own (2), enemy
// (4) or seen (1) within the spy range of an own planet and unknown (0) for the rest.
std::string playerMapText(const SampleGame& game, const PlayerTruth& player);
