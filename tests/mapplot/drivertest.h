// Test support for the map plot driver: a scratch directory for the turn files a test writes, a
// renderer that records what it was handed, the capture of standard error, and runs of
// mapPlotMain in this process or in a child process for the runs that end the program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamemodel.h"
#include "mapoptions.h"
#include "mapplotrun.h"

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

// What a child run of mapPlotMain left: its exit code (0 when mapPlotMain returned) and what it
// wrote to standard error and standard output.
struct ChildRun {
    int exitCode = -1;
    std::string err;
    std::string out;
};

// Collects everything written to standard error between construction and text().
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string text();

private:
    int saved_ = -1;
    std::string path_;
    bool done_ = false;
};

// A test of the driver: runs in a scratch directory of its own (the current directory during the
// test), starts and ends with every global at its program-start value and no players.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the scratch directory (directories on the way are created).
    static void writeFile(const std::string& name, const std::string& content);
    static std::string readFile(const std::string& name);
    static bool fileExists(const std::string& name);

    // A game base of version 2.50 with the given players, own player `own`, home planet `home`,
    // universe 20 and 40 planets, no ship types.
    static std::string gameBaseText(const std::vector<std::string>& players, int own = 1,
                                    int home = 10, const std::string& version = "2.50",
                                    int mapSize = 20, int planets = 40, int shipTypes = 0);
    // A planet-list line: the 45 fields with these values and 0 elsewhere (forts -1 by default).
    static std::string planetLine(int number, int x, int y, int owner, int natDef = 0,
                                  int forts = -1);

    // The game "game" of three players, Anna (own, home planet 10), Tomas and "Mira Belloc", with
    // Anna's event list (star date 100, tech level 3 in area 1) and map (planets 10, 11, 12).
    static void writeHomeGame(const std::string& stem = "game");
    // Tomas's event list and map: his home planet 20 at the centre, planet 11 in common with Anna.
    static void writeTomas(const std::string& stem = "tomas");

    // Puts every global back to its program-start value and releases the players, as a new
    // process of the program would start; for tests that run the driver more than once.
    static void newProcess();

    // Runs mapPlotMain with the arguments behind the program name in this process; it must
    // return. Returns what it wrote to standard error.
    static std::string runDriver(const std::vector<std::string>& args,
                                 const std::string& outExtension = ".ps");
    // Runs mapPlotMain in a child process, for runs that end the program.
    static ChildRun runDriverInChild(const std::vector<std::string>& args,
                                     const std::string& outExtension = ".ps");
    // Runs `body` in a child process and reports its exit code and output.
    template <typename Body>
    static ChildRun runInChild(Body body);

    // Calls scanOptionGroup on argv = {"VXCHART", args...} at index `at`.
    static int scanOptions(MapPlotRun& run, const std::vector<std::string>& args, int at = 1);

    static ChildRun childResult(int pid);
    static int forkChild();
    static void enterChild();

    std::string scratch_;
    std::string previousDirectory_;
};

template <typename Body>
ChildRun DriverTest::runInChild(Body body)
{
    int pid = forkChild();
    if (pid == 0) {
        enterChild();
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    return childResult(pid);
}

// The full usage text for programName "VXCHART" and the given font.
std::string usageText(const std::string& font = "Palatino");
