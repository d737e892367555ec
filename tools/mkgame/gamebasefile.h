// The game base (.vxk) of the generated game, written for one player, the owner, exactly in the
// form that vxbuild writes.
#pragma once

#include <string>

#include "universe.h"

// The owner's game base: the version, game id, player number, home planet, universe size,
// planet count, TF limit and player count each with its German label, the player names, the
// ship types and the cost, volume and tech-level tables.
std::string gameBaseText(const SampleGame& game);
