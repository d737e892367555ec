// The end-game forecast of the own planets: how the population of every planet the player owns
// develops over a number of rounds, and the points that population earns at the end of the game.
//
// The forecast file (text, LF line ends, German, code page 437: the ö of "Bevölkerung" is the
// byte 0x94). One table per own planet whose position is known, in planet-number order, each
// followed by an empty line, then the summary:
//
//   "Planet: %3d Verteidigungsfaktor %d"         planet number, natDef
//   "Runde TL Bevölkerung  Punkte"
//   "%2d    %d  %5d        %2d (+%2d)"           per round 0 .. roundCount: round, tech level,
//                                                 population, points, gain since the round
//                                                 before (0 in round 0; a loss prints as "+-1")
//   ""
//   ...
//   "Runde TL Punkte"
//   "%2d:   %d  %5ld %+5d"                        round 0: 0, tech level, points, 0
//   "%2d:   %d  %5d %+5d"                         rounds 1 .. roundCount: round, tech level,
//                                                 points of all own planets, change
//   "Summe:   %5ld"                               the points of every round added up
//
// The population of round r + 1 is that of round r times (100 + popGrowthByTechLevel[t] + 10 -
// natDef) / 100, t the tech level of round r, as a 32-bit product truncated toward zero and cut
// to 30000; a round shows the low 16 bits of it as a signed number. Round 0 shows the population
// as the base list holds it, above 30000 too. Points and the points per round are 16-bit.
#pragma once

#include <cstdint>

#include "fileio.h"
#include "gamemodel.h"

// The forecast covers the rounds 0 (the current state) to at most this many rounds ahead.
constexpr int maxRounds = 30;
// The highest population a forecast round reaches; only round 0 may show more.
constexpr int32_t populationCap = 30000;

// The population tech level entered for rounds 0 to 30, the points of all own planets in those
// rounds (summed by writePlanetForecasts), and the forecast file the dialogue opened: written
// beside an earlier forecast of that name and put in its place only when complete.
extern int16_t techLevelByRound[maxRounds + 1];
extern int16_t pointsByRound[maxRounds + 1];
extern FileReplacement forecastFile;

// Clears the tech levels and points and abandons the forecast file, as at program start.
void resetForecast();

// The end-game points of a population, in 16-bit arithmetic truncating toward zero: p / 1000 up
// to 10000, else (p - 10000) / 2000 + 10. 999 earns 0, 10000 earns 10, 12000 earns 11, 30000
// earns 20.
int16_t pointsForPopulation(int16_t population);

// Writes the table of every planet of homePlayer's planet table that homePlayer owns and whose x
// and y are both nonzero, rounds 0 to roundCount, to forecastFile, and fills pointsByRound[0] to
// pointsByRound[roundCount] with the points of those planets. A roundCount outside 0 to maxRounds
// is taken as the nearer end, a tech level outside 0 to 9 as the nearer end of the growth table.
// Writes nothing without a forecast file; write failures stay in the stream's error indicator for
// the finish of the file.
void writePlanetForecasts(int16_t roundCount);

// Writes the summary of rounds 0 to roundCount from techLevelByRound and pointsByRound to
// forecastFile.
void writeForecastSummary(int16_t roundCount);
