/*
 * Runs drawnStatus over a table of statuses and owners. psOwn survives only where the owner equals
 * the number of the map's player and otherwise becomes psEnemy, while other statuses come back
 * unchanged, even 3 and 0xFFFF.
 */
#include "mapoutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DrawnStatusCase {
    const char* what;
    uint16_t status;
    int owner;
    uint16_t drawn;
};

}  // namespace

TEST(DrawnStatus, AnotherPlayersOwnPlanetIsAnEnemyPlanet)
{
    Player home;
    // The owner is compared with this number, so 3 keeps psOwn while 2, 0 and 300 give psEnemy.
    home.number = 3;
    const std::vector<DrawnStatusCase> cases = {
        {"own planet of the map's player", psOwn, 3, psOwn},
        {"own planet of another player", psOwn, 5, psEnemy},
        {"own planet of an owner one below", psOwn, 2, psEnemy},
        {"own planet without an owner", psOwn, 0, psEnemy},
        {"own planet of an owner outside the game", psOwn, 300, psEnemy},
        {"enemy planet of the map's player", psEnemy, 3, psEnemy},
        {"enemy planet", psEnemy, 5, psEnemy},
        {"neutral planet of another owner", psNeutral, 5, psNeutral},
        {"unknown planet of another owner", psUnknown, 5, psUnknown},
        {"status outside the four", 3, 5, 3},
        {"greatest status", 0xFFFF, 5, 0xFFFF},
    };
    for (const DrawnStatusCase& c : cases)
        EXPECT_EQ(drawnStatus(c.status, c.owner, home), c.drawn) << c.what;
}
