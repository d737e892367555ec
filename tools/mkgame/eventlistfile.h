// A player's event list (text .vln or binary .vlb) of the generated game.
#pragma once

#include <string>
#include <vector>

#include "universe.h"

// One event: its code and three parameters.
struct SampleEvent {
    int code, p1, p2, p3;
};

// The player's events in list order: the star date; the position, owner, forts and bonus of
// every own planet; owner and forts of every enemy planet seen; a few ship losses and an attack
// (random numbers from a stream of the player's own, so no player's list depends on another's);
// the own score, the top five, the anonymous score list and the seven tech levels.
std::vector<SampleEvent> playerEvents(const SampleGame& game, const PlayerTruth& player);

// The text form: one line an event, "%-4d%4d %4d %4d  " with the four numbers and the German
// description that vlb2vln writes.
std::string eventListText(const SampleGame& game, const PlayerTruth& player);

// The binary form: 8 bytes an event, the four numbers as words high byte first.
std::string eventListBinary(const SampleGame& game, const PlayerTruth& player);
