// Set-up shared by the text map's tests: a small game in memory with every global of the game
// model and the map options at its program-start value, and plot entries placed by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamemodel.h"
#include "mapoptions.h"
#include "playerdata.h"
#include "testgame.h"

class TextMapTest : public ::testing::Test {
protected:
    // A universe of `universe` cells per side; player 1, "Anna", is the own player and homePlayer,
    // the others are named by `others` (player 2 on).
    void makeGame(int universe, const std::vector<std::string>& others = {"Tomas"})
    {
        vxtest::TestGameSetup setup;
        setup.universe = universe;
        setup.players = static_cast<int>(others.size()) + 1;
        setup.names = {"Anna"};
        setup.names.insert(setup.names.end(), others.begin(), others.end());
        game.reset();  // a new game resets the game model, so the old one must go first
        game = std::make_unique<vxtest::TestGame>(setup);
        resetMapOptions();
        home = homePlayer;
    }
    void SetUp() override { makeGame(5); }
    void TearDown() override
    {
        game.reset();
        resetMapOptions();
    }

    // Appends an entry to the home player's plot list.
    MapPlanet* plot(int number, int x, int y, uint16_t status, int owner = 0)
    {
        auto entry = std::make_unique<MapPlanet>();
        entry->number = static_cast<int16_t>(number);
        entry->x = static_cast<int16_t>(x);
        entry->y = static_cast<int16_t>(y);
        entry->status = status;
        entry->owner = static_cast<int16_t>(owner);
        return appendMapPlanet(home->plotList, std::move(entry));
    }

    std::unique_ptr<vxtest::TestGame> game;
    Player* home = nullptr;
};

// The legend with the given lines between the fixed ones.
inline std::string legendOf(bool boundaries, bool unknownOwner, const std::string& letters = "")
{
    return std::string("\n") + (boundaries ? "+: Grenzen\n" : "") +
           "*: eigene Planeten\n@: neutrale Planeten\n" +
           (unknownOwner ? "^: feindliche Planeten\n" : "") + "?: Unbekannte Planeten\n" + letters;
}
