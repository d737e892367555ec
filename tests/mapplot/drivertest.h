// The map plot driver's own part of its tests' set-up (tests/support holds the rest): a renderer
// that records what it was handed, a fixture that runs every test in a scratch directory of its
// own with every global at its program-start value, the turn files of a small game, and runs of
// the driver in this process or, for the runs that end the program (the usage text, no memory),
// in a child process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamemodel.h"
#include "mapoptions.h"
#include "mapplotrun.h"
#include "testgame.h"
#include "testsupport.h"

using vxtest::ChildRun;
using vxtest::fileExists;
using vxtest::gameBaseText;
using vxtest::planetLine;
using vxtest::readWholeFile;
using vxtest::runInChild;
using vxtest::StderrCapture;
using vxtest::writeWholeFile;

// What the recording renderer saw at the moment of its call.
struct RenderCall {
    int calls = 0;
    std::string outName;
    Player* player = nullptr;
    bool playerIsHome = false;
    bool playerInTable = false;
    int16_t number = 0;
    std::string name;
    std::string fileBase;
    std::vector<MapPlanet> plot;
    std::vector<Limes> limes;
    int16_t nlines = 0;
    // The players table at the call: number, name and fileBase of each record, in table order.
    std::vector<std::string> table;
    MapPoint mapOffset, mapMin, mapMax;
    int16_t mapSize = 0;
    int optCircles = 0;
    std::vector<int16_t> radii;
    int optZoom = 0, optPiece = 0, optSpyRanges = 0, optRaster = 0, optGhostscript = 0;
    int optBoundaries = 0, optNatDef = 0, optSaveMemory = 0, optNormalMap = 0, optScouted = 0;
    int plotStatus = 0, optVerbose = 0, optQuiet = 0, debugLevel = 0;
    double mapScale = 0.0;
    std::string fontName;
};

extern RenderCall renderCall;
// What the recording renderer returns.
extern FileStatus renderResult;
FileStatus recordingRenderer(const std::string& outName, Player* player);

// "number name fileBase" of a player record, as RenderCall::table holds them.
std::string describePlayer(const Player& p);

// A test of the driver: runs in a scratch directory of its own (the current directory during the
// test), starts and ends with every global at its program-start value and no players.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game "game" of three players, Anna (own, home planet 10), Tomas and "Mira Belloc", with
    // Anna's event list (star date 100, tech level 3 in area 1) and map (planets 10, 11, 12).
    static void writeHomeGame(const std::string& stem = "game");
    // Tomas's event list and map: his home planet 20 at the centre, planet 11 in common with Anna.
    static void writeTomas(const std::string& stem = "tomas");

    // Puts every global back to its program-start value and releases the players, as a new
    // process of the program would start; for tests that run the driver more than once.
    static void newProcess();

    // Runs runMapPlot with the arguments behind the program name in this process and expects
    // exit code 0. Returns what it wrote to standard error.
    static std::string runDriver(const std::vector<std::string>& args,
                                 const std::string& outExtension = ".ps");
    // Runs runMapPlot in this process, for runs that fail: its exit code and what it wrote to
    // standard output and standard error.
    static ChildRun runDriverFailing(const std::vector<std::string>& args,
                                     const std::string& outExtension = ".ps");
    // Runs mapPlotMain in a child process, for runs that end the program.
    static ChildRun runDriverInChild(const std::vector<std::string>& args,
                                     const std::string& outExtension = ".ps");

    // Calls scanOptionGroup on argv = {"VXCHART", args...} at index `at`.
    static int scanOptions(MapPlotRun& run, const std::vector<std::string>& args, int at = 1);

private:
    std::unique_ptr<vxtest::ScratchDir> scratch_;
    std::unique_ptr<vxtest::CurrentDirectory> inScratch_;
};

// The full usage text for programName "VXCHART" and the given font.
std::string usageText(const std::string& font = "Palatino");
