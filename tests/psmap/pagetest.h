// The renderer's own part of its tests' set-up (tests/support holds the rest): a small game
// shown in full, plot entries placed with every field the page draws, and the page rendered with
// Ghostscript.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gamemodel.h"
#include "mapoptions.h"
#include "testsupport.h"

using vxtest::captureOutput;
using vxtest::maskCreationDate;
using vxtest::readWholeFile;
using vxtest::ScratchDir;
using vxtest::writeWholeFile;

// Every global the renderer reads back at its program-start value, programName "VXCHART", and
// no game.
void resetPsState();

// A game (vxtest::TestGame, kept until the next resetPsState) of `nplayers` players named
// Player1, Player2, ... with the file stems player1, player2, ..., in a universe of side `side`,
// owned by player `own`, at star date 17 and with 200 planets, shown in full (mapSize = side,
// mapMin (0, 0), mapMax (side + 1, side + 1), no centring offset). Each player gets home
// planet 0; homePlayer is the owner's record, which is returned.
Player* setUpGame(int nplayers, int side, int own, const std::string& gameId = "VX12");

// Appends an entry to the player's plot list.
MapPlanet* addEntry(Player* player, int16_t number, int16_t x, int16_t y, uint16_t status,
                    int16_t owner = 0, int16_t spyRange = 0, uint8_t natDef = 0,
                    int16_t forts = -1);

// Renders a page with Ghostscript as a test step: fails on a PostScript error; when gs is
// missing it skips the test (fails with VX_REQUIRE_GHOSTSCRIPT=1).
void expectGhostscriptRenders(const std::string& path);
