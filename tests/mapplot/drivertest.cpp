#include "drivertest.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commandline.h"
#include "playerdata.h"

namespace fs = std::filesystem;

RenderCall renderCall;
FileStatus renderResult = fsOk;

std::string describePlayer(const Player& p)
{
    return std::to_string(p.number) + " " + p.name + " " + p.fileBase;
}

FileStatus recordingRenderer(const std::string& outName, Player* player)
{
    RenderCall& r = renderCall;
    ++r.calls;
    r.outName = outName;
    r.player = player;
    r.playerIsHome = player == homePlayer;
    r.playerInTable = false;
    r.table.clear();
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

StderrCapture::StderrCapture()
{
    static int counter = 0;
    path_ = "stderr-capture-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".txt";
    std::fflush(stderr);
    saved_ = dup(2);
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
}

StderrCapture::~StderrCapture()
{
    text();
}

std::string StderrCapture::text()
{
    if (!done_) {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        done_ = true;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    in.close();
    std::remove(path_.c_str());
    return content.str();
}

void DriverTest::SetUp()
{
    static int counter = 0;
    previousDirectory_ = fs::current_path().string();
    scratch_ = (fs::temp_directory_path() /
                ("mapplot-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                   .string();
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    fs::current_path(scratch_);

    newProcess();
    renderCall = RenderCall();
    renderResult = fsOk;
}

void DriverTest::TearDown()
{
    // A run that failed an expectation half-way may leave players behind.
    newProcess();
    renderCall = RenderCall();
    fs::current_path(previousDirectory_);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

void DriverTest::writeFile(const std::string& name, const std::string& content)
{
    fs::path path(name);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string DriverTest::readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool DriverTest::fileExists(const std::string& name)
{
    return fs::exists(name);
}

std::string DriverTest::gameBaseText(const std::vector<std::string>& players, int own, int home,
                                     const std::string& version, int mapSize, int planets,
                                     int shipTypes)
{
    std::string text = version + "  Version\n";
    text += "testgame  Kennung\n";
    text += std::to_string(own) + "  Spielernummer\n";
    text += std::to_string(home) + "  Heimatplanet\n";
    text += std::to_string(mapSize) + "  Universum\n";
    text += std::to_string(planets) + "  Anzahl Planeten\n";
    text += "5  Maximale Anz. TF\n";
    text += std::to_string(players.size()) + "  Anzahl Spieler\n";
    for (const std::string& name : players) text += name + "\n";
    text += std::to_string(shipTypes) + "  Anzahl Schiffstypen\n";
    for (int i = 0; i < shipTypes; ++i) text += "1 2 3 100 50\n";
    for (int i = 0; i < 12; ++i) text += "1 Kosten\n";
    for (int i = 0; i < 9; ++i) text += "2 Volumen\n";
    for (int i = 0; i < 10; ++i) text += "3 Techlevel\n";
    return text;
}

std::string DriverTest::planetLine(int number, int x, int y, int owner, int natDef, int forts)
{
    std::vector<int> fields(45, 0);
    fields[0] = number;
    fields[1] = x;
    fields[2] = y;
    fields[3] = owner;
    fields[4] = natDef;
    fields[22] = forts < 0 ? 65535 : forts;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ' ';
        line += std::to_string(fields[i]);
    }
    return line + "\n";
}

void DriverTest::writeHomeGame(const std::string& stem)
{
    writeFile(stem + ".vxk", gameBaseText({"Anna", "Tomas", "Mira Belloc  Mira B."}));
    writeFile(stem + ".vln", "0 100 0 0\n101 1 5 3\n");
    writeFile(stem + ".map", "100\n20\n10 10 10 2\n11 12 9 1\n12 3 4 0\n");
}

void DriverTest::newProcess()
{
    for (auto& slot : gameBase.players) freePlayerData(slot.get());
    resetGameModel();
    resetMapOptions();
    programName = "VXCHART";
}

void DriverTest::writeTomas(const std::string& stem)
{
    writeFile(stem + ".vln", "0 100 0 0\n");
    writeFile(stem + ".map", "100\n20\n20 10 10 2\n11 8 10 1\n");
}

namespace {

std::vector<const char*> argumentVector(const std::vector<std::string>& args)
{
    std::vector<const char*> argv;
    argv.push_back("VXCHART");
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::string DriverTest::runDriver(const std::vector<std::string>& args,
                                  const std::string& outExtension)
{
    std::vector<const char*> argv = argumentVector(args);
    StderrCapture capture;
    mapPlotMain(static_cast<int>(argv.size() - 1), argv.data(), recordingRenderer, outExtension);
    return capture.text();
}

int DriverTest::scanOptions(MapPlotRun& run, const std::vector<std::string>& args, int at)
{
    std::vector<const char*> argv = argumentVector(args);
    return scanOptionGroup(run, static_cast<int>(argv.size() - 1), argv.data(), at);
}

int DriverTest::forkChild()
{
    std::fflush(stdout);
    std::fflush(stderr);
    return fork();
}

void DriverTest::enterChild()
{
    int out = open("child.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("child.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
}

ChildRun DriverTest::childResult(int pid)
{
    ChildRun result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    result.err = readFile("child.err");
    result.out = readFile("child.out");
    std::remove("child.err");
    std::remove("child.out");
    return result;
}

ChildRun DriverTest::runDriverInChild(const std::vector<std::string>& args,
                                      const std::string& outExtension)
{
    return runInChild([&] {
        std::vector<const char*> argv = argumentVector(args);
        mapPlotMain(static_cast<int>(argv.size() - 1), argv.data(), recordingRenderer,
                    outExtension);
    });
}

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
