// Shared set-up of the renderer's tests: a small game built in memory, the page sections
// captured as text, the creation date masked, and the page rendered with Ghostscript.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "gamemodel.h"
#include "mapoptions.h"

// Every global the renderer reads back at its program-start value, programName "VXCHART".
void resetPsState();

// A game of `nplayers` players named Player1, Player2, ... in a universe of side `side`, owned
// by player `own`, shown in full (mapSize = side, mapMin (0, 0), mapMax (side + 1, side + 1)).
// Each player gets home planet 0; homePlayer is the owner's record.
Player* setUpGame(int nplayers, int side, int own, const std::string& gameId = "VX12");

// Appends an entry to the player's plot list.
MapPlanet* addPlanet(Player* player, int16_t number, int16_t x, int16_t y, uint16_t status,
                     int16_t owner = 0, int16_t spyRange = 0, uint8_t natDef = 0,
                     int16_t forts = -1);

// What a writer puts on a stream, as text.
std::string captureOutput(const std::function<void(FILE*)>& write);

// The text with the calendar text of its "%%CreationDate: " line replaced by "<masked>".
std::string maskCreationDate(const std::string& page);

std::string readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, const std::string& text);

// A fresh, empty directory for one test.
std::string makeScratchDir(const std::string& name);

// Renders a page with Ghostscript as a test step: fails on a PostScript error; when gs is
// missing it skips the test (fails with VX_REQUIRE_GHOSTSCRIPT=1).
void expectGhostscriptRenders(const std::string& path);
