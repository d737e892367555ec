// The largest game the suite takes, as the generator of the sample game makes it, for the tests
// that link the generator (tools/mkgame).
#pragma once

#include "samplegame.h"

namespace vxtest {

// 50 players, 32767 planets in a universe of 255, from seed 7; the rest as for the sample game.
inline GameSetup largestGame()
{
    GameSetup setup;
    setup.players = 50;
    setup.planets = 32767;
    setup.universe = 255;
    setup.seed = 7;
    return setup;
}

}  // namespace vxtest
