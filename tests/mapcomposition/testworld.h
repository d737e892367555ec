// The map composition's own part of its tests' set-up: a small game (vxtest::TestGame) with the
// map options at their program-start values before and after, and plot entries placed by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamemodel.h"
#include "mapoptions.h"
#include "playerdata.h"
#include "testgame.h"
#include "testsupport.h"

using vxtest::readWholeFile;
using vxtest::ScratchDir;
using vxtest::writeWholeFile;

// A game of `nplayers` players named player1, player2, ... in a universe of `mapSize`; the game
// base belongs to player 1, homePlayer.
struct TestWorld : vxtest::TestGame {
    TestWorld(int mapSize, int nplayers, int maxPlanets = 100)
        : vxtest::TestGame(setup(mapSize, nplayers, maxPlanets))
    {
        resetMapOptions();
    }
    ~TestWorld() { resetMapOptions(); }

    static vxtest::TestGameSetup setup(int mapSize, int nplayers, int maxPlanets)
    {
        std::vector<std::string> names;
        for (int n = 1; n <= nplayers; ++n) names.push_back("player" + std::to_string(n));
        return {.players = nplayers,
                .own = 1,
                .planets = maxPlanets,
                .universe = mapSize,
                .names = names};
    }
};

// A plot entry of the player with that status; an own planet is owned by the player.
inline MapPlanet* addEntry(Player* p, int number, int x, int y, int status = psNeutral)
{
    return vxtest::addPlotEntry(p, {.number = number,
                                    .x = x,
                                    .y = y,
                                    .status = status,
                                    .owner = status == psOwn ? p->number : 0});
}

// "number@x,y" for every plot entry in list order, joined by blanks.
inline std::string describePlot(const Player* p)
{
    std::string text;
    for (const auto& e : p->plotList.entries) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e->number) + "@" + std::to_string(e->x) + "," + std::to_string(e->y);
    }
    return text;
}
