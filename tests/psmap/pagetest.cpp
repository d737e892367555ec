/*
 * Puts the globals that page rendering reads into a known state, builds a small game for a test
 * and wraps the Ghostscript check as a test step. One game at a time is held in a function-local
 * static: setUpGame replaces it and resetPsState drops it, so a Player pointer from setUpGame is
 * good until either is called again. Call resetPsState first, then setUpGame, then change options,
 * because the reset puts the options back.
 */
#include "pagetest.h"

#include <memory>
#include <vector>

#include "ghostscript.h"
#include "psmap.h"
#include "testgame.h"

namespace {

std::unique_ptr<vxtest::TestGame>& heldGame()
{
    static std::unique_ptr<vxtest::TestGame> game;
    return game;
}

}  // namespace

void resetPsState()
{
    heldGame().reset();
    resetGameModel();
    resetMapOptions();
    resetPlayerSymbols();
    programName = "VXCHART";
}

Player* setUpGame(int nplayers, int side, int own, const std::string& gameId)
{
    std::vector<std::string> names;
    for (int n = 1; n <= nplayers; ++n) names.push_back("Player" + std::to_string(n));
    // The old game goes before the new one is built. With the assignment alone the new game would
    // be constructed first and the old one's destructor would run after it.
    heldGame().reset();
    heldGame() = std::make_unique<vxtest::TestGame>(vxtest::TestGameSetup{.players = nplayers,
                                                                          .own = own,
                                                                          .planets = 200,
                                                                          .universe = side,
                                                                          .gameId = gameId,
                                                                          .starDate = 17,
                                                                          .names = names});
    for (int n = 1; n <= nplayers; ++n)
        heldGame()->player(n)->fileBase = "player" + std::to_string(n);
    // The game model's reset cleared the program name.
    programName = "VXCHART";
    mapSize = static_cast<int16_t>(side);
    mapMin = MapPoint();
    // The window reaches one past the side: for side 30 it runs from (0, 0) to (31, 31).
    mapMax = MapPoint{static_cast<int16_t>(side + 1), static_cast<int16_t>(side + 1)};
    corr = MapCorrection();
    return homePlayer;
}

MapPlanet* addEntry(Player* player, int16_t number, int16_t x, int16_t y, uint16_t status,
                    int16_t owner, int16_t spyRange, uint8_t natDef, int16_t forts)
{
    return vxtest::addPlotEntry(player, {.number = number,
                                         .x = x,
                                         .y = y,
                                         .status = static_cast<int16_t>(status),
                                         .owner = owner,
                                         .spyRange = spyRange,
                                         .natDef = natDef,
                                         .forts = forts});
}

// FAIL and GTEST_SKIP return from this function, not from its caller, so make this the last step
// of a test.
void expectGhostscriptRenders(const std::string& path)
{
    if (!ghostscriptAvailable()) {
        if (ghostscriptRequired()) {
            FAIL() << "VX_REQUIRE_GHOSTSCRIPT=1 but " << ghostscriptMissingNote;
        }
        GTEST_SKIP() << ghostscriptMissingNote;
    }
    const GhostscriptResult result = renderWithGhostscript(path);
    EXPECT_TRUE(result.rendered) << path << ": gs exit code " << result.exitCode << "\n"
                                 << result.output;
}
