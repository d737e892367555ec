// Player 1's tech-level record (.doc) of the generated game, for doc2vln.
#pragma once

#include <string>
#include <vector>

#include "universe.h"

// One data line of a tech-level record: the date, a 32-bit number, three 16-bit numbers and the
// levels of the seven tech areas (one digit each).
struct TechRecordLine {
    int date = 0;
    long points = 0;
    int planets = 0, score = 0, rank = 0;
    int levels[7] = {};
};

// The player who gets the tech-level record: player 1.
const PlayerTruth& techRecordPlayer(const SampleGame& game);

// The player's tech-level record of the last four turns, the last line at the game's star date
// with the player's tech levels; earlier lines have lower or equal levels, so the greatest level
// of each area is the player's. Random numbers from a stream of their own.
std::vector<TechRecordLine> techRecordLines(const SampleGame& game, const PlayerTruth& player);

// Two header lines, then each data line as "%4d %6ld %4d %4d %4d  %d %d %d %d %d %d %d". A star
// date above 9999 does not fit the date field of four characters.
std::string techRecordText(const SampleGame& game, const PlayerTruth& player);
