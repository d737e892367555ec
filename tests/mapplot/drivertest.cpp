/*
 * Runs the map plot driver with a renderer that draws nothing and copies its arguments and the
 * global options into renderCall, where a test reads them afterwards. Each test gets an empty
 * scratch directory and reset globals from SetUp, writes its turn files there, and then runs the
 * driver in this process or in a child. The driver works on globals, so a test that runs it twice
 * has to call newProcess() in between. Runs that end the program need the child process, and from
 * there just output, exit code and files come back.
 */
#include "drivertest.h"

#include <cstdio>

#include "commandline.h"
#include "playerdata.h"

RenderCall renderCall;
// Set to another status before a run, this makes the renderer report that status to the driver.
FileStatus renderResult = fsOk;

std::string describePlayer(const Player& p)
{
    return std::to_string(p.number) + " " + p.name + " " + p.fileBase;
}

// The record holds copies because the driver may release its players before the test looks. The
// player pointer is good for comparing, not for reading later. A null player is allowed: the
// fields taken from the player then keep what an earlier call left.
FileStatus recordingRenderer(const std::string& outName, Player* player)
{
    RenderCall& r = renderCall;
    // Calls add up, while the values below are overwritten, so after several calls the last one
    // stands.
    ++r.calls;
    r.outName = outName;
    r.player = player;
    r.playerIsHome = player == homePlayer;
    r.playerInTable = false;
    r.table.clear();
    // The player is looked up by address, not by number. An empty slot is written as "(none)", so
    // positions in r.table match those in gameBase.players.
    for (const auto& slot : gameBase.players) {
        if (slot.get() == player) r.playerInTable = true;
        r.table.push_back(slot ? describePlayer(*slot) : std::string("(none)"));
    }
    if (player) {
        r.number = player->number;
        r.name = player->name;
        r.fileBase = player->fileBase;
        r.plot.clear();
        for (const auto& entry : player->plotList.entries) r.plot.push_back(*entry);
        r.limes = player->limes;
        r.nlines = player->nlines;
    }
    r.mapOffset = mapOffset;
    r.mapMin = mapMin;
    r.mapMax = mapMax;
    r.mapSize = mapSize;
    r.optCircles = optCircles;
    // One element more than the maximum number of radii, so that a test can also see the 0 behind
    // a full list. circleRadius must be at least that long.
    r.radii.assign(circleRadius, circleRadius + maxCircleRadii + 1);
    r.optZoom = optZoom;
    r.optPiece = optPiece;
    r.optSpyRanges = optSpyRanges;
    r.optRaster = optRaster;
    r.optGhostscript = optGhostscript;
    r.optBoundaries = optBoundaries;
    r.optNatDef = optNatDef;
    r.optSaveMemory = optSaveMemory;
    r.optNormalMap = optNormalMap;
    r.optScouted = optScouted;
    r.plotStatus = plotStatus;
    r.optVerbose = optVerbose;
    r.optQuiet = optQuiet;
    r.debugLevel = debugLevel;
    r.mapScale = mapScale;
    r.fontName = fontName;
    return renderResult;
}

// The directory has to exist before it can be entered, and the globals are reset even for the
// first test, so that no test relies on what ran before it.
void DriverTest::SetUp()
{
    scratch_ = std::make_unique<vxtest::ScratchDir>();
    inScratch_ = std::make_unique<vxtest::CurrentDirectory>(scratch_->path());
    newProcess();
    renderCall = RenderCall();
    renderResult = fsOk;
}

void DriverTest::TearDown()
{
    // A run that failed an expectation half-way may leave players behind.
    newProcess();
    // Drops the recorded player pointer, which newProcess() has just left without its player.
    renderCall = RenderCall();
    // The reverse of SetUp: the directory is left before it is removed.
    inScratch_.reset();
    scratch_.reset();
}

// The three files share one stem, which is the input name a test passes to the driver. Planet 11
// also stands in Tomas's map with other coordinates: 12 9 here, 8 10 there.
void DriverTest::writeHomeGame(const std::string& stem)
{
    writeWholeFile(stem + ".vxk",
                   gameBaseText({.players = {"Anna", "Tomas", "Mira Belloc  Mira B."}}));
    writeWholeFile(stem + ".vln", "0 100 0 0\n101 1 5 3\n");
    writeWholeFile(stem + ".map", "100\n20\n10 10 10 2\n11 12 9 1\n12 3 4 0\n");
}

// The players are freed while the table still lists them; after resetGameModel() there would be no
// way to reach them. programName gets the name that usageText() expects in its first line.
void DriverTest::newProcess()
{
    for (auto& slot : gameBase.players) freePlayerData(slot.get());
    resetGameModel();
    resetMapOptions();
    programName = "VXCHART";
}

// Writes no game base, so a test that loads Tomas calls writeHomeGame() as well.
void DriverTest::writeTomas(const std::string& stem)
{
    writeWholeFile(stem + ".vln", "0 100 0 0\n");
    writeWholeFile(stem + ".map", "100\n20\n20 10 10 2\n11 8 10 1\n");
}

std::string DriverTest::runDriver(const std::vector<std::string>& args,
                                  const std::string& outExtension)
{
    vxtest::ArgumentVector command("VXCHART", args);
    StderrCapture capture;
    const int exitCode =
        runMapPlot(command.argc(), command.argv(), recordingRenderer, outExtension);
    std::string err = capture.text();
    // EXPECT and not ASSERT, because an ASSERT can't stand in a function that returns a value. The
    // error text is shown with a wrong exit code and is returned in either case.
    EXPECT_EQ(exitCode, 0) << err;
    return err;
}

// Leaves judging the exit code to the caller. 1 is the descriptor of standard output; both
// captures are open before the run starts and are read after it.
ChildRun DriverTest::runDriverFailing(const std::vector<std::string>& args,
                                      const std::string& outExtension)
{
    vxtest::ArgumentVector command("VXCHART", args);
    ChildRun result;
    vxtest::OutputCapture out(1);
    StderrCapture err;
    result.exitCode = runMapPlot(command.argc(), command.argv(), recordingRenderer, outExtension);
    result.err = err.text();
    result.out = out.text();
    return result;
}

// The argument vector lives just for this call. Whatever is to last from one call to the next sits
// in `run` and in the global options.
int DriverTest::scanOptions(MapPlotRun& run, const std::vector<std::string>& args, int at)
{
    vxtest::ArgumentVector command("VXCHART", args);
    return scanOptionGroup(run, command.argc(), command.argv(), at);
}

// What the child changes in memory, renderCall included, is not seen by the test.
ChildRun DriverTest::runDriverInChild(const std::vector<std::string>& args,
                                      const std::string& outExtension)
{
    return runInChild([&] {
        vxtest::ArgumentVector command("VXCHART", args);
        mapPlotMain(command.argc(), command.argv(), recordingRenderer, outExtension);
    });
}

// Written out here and not taken from the program, so a change to the wording or spacing there has
// to be repeated here. The font is the one part that varies.
std::string usageText(const std::string& font)
{
    return "VXCHART v2.5, Voxarion Tools, 11 July 1994\n"
           "Usage: VXCHART [options] input [input2 [input3 .. ]]\n"
           "Options:\n"
           "      -h                       print this help message\n"
           "      -v                       verbose output (default off)\n"
           "      -x                       suppress planet information (default off)\n"
           "      -z                       zoom map to maximum size (default off)\n"
           "      -zp minx maxx miny maxy  show only a piece of the map (default off)\n"
           "      -r                       show spy ranges\n"
           "      -g                       print raster\n"
           "      -gs                      fix margins for ghostscript\n"
           "      -s scale                 x/y-factor (default: 100%)\n"
           "      -t xoffset yoffset       set alternative map origin\n"
           "      -c radius                draw circle(s) around the homePL (up to 5)\n"
           "      -l                       draw boundarys\n"
           "      -lp PL1 PL2....          draw boundary along the planets\n"
           "      -lk X1 Y1 X2 Y2 ...      draw boundary along the coord.\n"
           "      -m                       show NatDef and Fort's\n"
           "      -M                       save memory, -m is ignored\n"
           "      -n                       normal non zoomed Map, -m is ignored\n"
           "      -f fontname              PS-font to use (default: " +
           font +
           ")\n"
           "      -o filename              specify output filename\n"
           "      -a                       read all maps found in directory\n"
           "      -S                       show scouted planets\n";
}
