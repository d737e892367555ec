/*
 * Makes up the owner's fleets from a random stream with a fixed seed for each game and writes them
 * as text. The same game gives the same fleets on every call, as long as the order of the draws is
 * kept.
 */
#include "fleetlistfile.h"

#include <algorithm>

#include "generatorkit.h"

int fleetFieldWidth(int field)
{
    // Fields 0 to 3 are words and the other 18 are bytes, which makes 26 bytes a fleet.
    return field < 4 ? 2 : 1;
}

const PlayerTruth& fleetPlayer(const SampleGame& game)
{
    return gameOwner(game);
}

std::vector<FleetRecord> ownerFleets(const SampleGame& game)
{
    const PlayerTruth& owner = fleetPlayer(game);
    // The added 4099 keeps this seed apart from those of the event lists, which add the player
    // number.
    Random rnd(game.setup.seed * 1000003ull + 4099);
    const int count = std::min(maxSampleFleets, 2 * static_cast<int>(owner.own.size()));
    const int types = std::max(1, game.setup.shipTypes);
    std::vector<FleetRecord> fleets;
    int number = rnd.range(1, 5);
    for (int i = 0; i < count; ++i) {
        FleetRecord f{};
        f[0] = number;
        // Steps of 1 to 3 keep the fleet numbers ascending and unique.
        number += rnd.range(1, 3);
        // Where the fleet is, where it goes (-1: no order), and its cargo.
        f[1] =
            owner.view[static_cast<size_t>(rnd.range(0, static_cast<int>(owner.view.size()) - 1))];
        // One draw in four gives no order.
        f[2] = rnd.range(0, 3) == 0 ? -1
                                    : owner.view[static_cast<size_t>(
                                          rnd.range(0, static_cast<int>(owner.view.size()) - 1))];
        f[3] = rnd.range(0, 2000);
        // Ship counts by type, then fleetBytesA[7] (signed) and the second row.
        for (int k = 0; k < 7; ++k)
            f[static_cast<size_t>(4 + k)] = k < types ? rnd.range(0, 255) : 0;
        f[11] = rnd.range(-40, 40);
        f[12] = rnd.range(0, 255);
        for (int k = 0; k < 9; ++k) f[static_cast<size_t>(13 + k)] = rnd.range(0, 255);
        fleets.push_back(f);
    }
    return fleets;
}

std::string fleetListText(const SampleGame& game)
{
    std::string s;
    for (const FleetRecord& f : ownerFleets(game)) {
        for (int field = 0; field < fleetRecordFields; ++field) {
            if (field > 0) s.push_back(' ');
            s += std::to_string(f[static_cast<size_t>(field)]);
        }
        s.push_back('\n');
    }
    return s;
}
