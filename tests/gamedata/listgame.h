// What the tests of the planet, base and event lists share beyond tests/support: a small game of
// three players as a fixture, and planet records as the suite's list writers print them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "gamemodel.h"
#include "planetrecord.h"
#include "testgame.h"
#include "turnlists.h"

namespace listtest {

// A game of `planets` planets (10 unless a test sets up another) and three players numbered 1
// to 3 named "Player <n>"; the game base belongs to player 1, and players 1 and 2 have planet
// tables.
class ListGame : public ::testing::Test {
protected:
    void SetUp() override { setUpGame(10); }
    void TearDown() override { game_.reset(); }

    void setUpGame(int16_t planets)
    {
        game_.reset();
        game_ = std::make_unique<vxtest::TestGame>(vxtest::TestGameSetup{
            .players = 3, .own = 1, .planets = planets, .shipTypes = 5, .withPlanetTable = {2}});
    }

    Player* player(int n) const { return game_->player(n); }
    PlanetData* planet(int playerNumber, int n) const { return game_->planet(playerNumber, n); }
    // Puts a record into a player's table as a game would have left it.
    PlanetData* place(int playerNumber, const PlanetData& record) const
    {
        return game_->place(playerNumber, record);
    }

private:
    std::unique_ptr<vxtest::TestGame> game_;
};

// A planet record as the suite's list writers print it (turnlists.h).
using vxtest::writerLine;

// A planet record whose fields all differ from 0 and from each other, with negative words and a
// negative bonus where the writers print a minus sign.
inline PlanetData negativeRecord(int16_t number, uint8_t owner)
{
    PlanetData p;
    for (int i = 0; i < planetFieldCount; ++i) setPlanetField(p, i, 1000 + 37 * i);
    p.number = number;
    p.x = 200;
    p.y = 17;
    p.owner = owner;
    p.forts = -1;
    p.bonus = -3;
    p.population = -32768;
    p.planetWordA = -2;
    p.shipyards[1].productionUnits = -300;
    p.planetWordD = -1;
    return p;
}

// The 45 list fields of two records alike.
inline ::testing::AssertionResult sameListFields(const PlanetData& a, const PlanetData& b)
{
    for (int i = 0; i < planetFieldCount; ++i)
        if (getPlanetField(a, i) != getPlanetField(b, i))
            return ::testing::AssertionFailure()
                   << planetField(i).name << ": " << getPlanetField(a, i)
                   << " != " << getPlanetField(b, i);
    return ::testing::AssertionSuccess();
}

// Previous-turn values as a snapshot would have left them.
inline void setPreviousTurn(PlanetData& p)
{
    p.prevProductionUnits = 11;
    p.prevShipyards[2].productionUnits = 12;
    p.prevValues[8] = 13;
    p.prevMines = 14;
    p.prevForts = 15;
}

}  // namespace listtest
