// The owner's fleet list (.fln, text) of the generated game, for the fleet converters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "universe.h"

// One fleet of the owner's fleet list: the 22 values in list order (number, fleetValue1 to
// fleetValue3, fleetBytesA[0] to [8], fleetBytesB[0] to [8]). Words hold -32768 to 32767, bytes
// 0 to 255, but fleetBytesA[7] -128 to 127. The lists only carry them; the generator makes up a
// position, an order and ship counts.
constexpr int fleetRecordFields = 22;
constexpr int maxSampleFleets = 200;
using FleetRecord = std::array<int32_t, fleetRecordFields>;

// Width of a fleet field in the binary form: 1 or 2 bytes.
int fleetFieldWidth(int field);

// The player who gets the fleet list: the owner.
const PlayerTruth& fleetPlayer(const SampleGame& game);

// The owner's fleets: two per own planet, at most 200 (the lists' limit). Their random numbers
// come from a stream of their own, so they change nothing else of the game.
std::vector<FleetRecord> ownerFleets(const SampleGame& game);

// The text form: a line a fleet, its 22 values separated by one blank.
std::string fleetListText(const SampleGame& game);
