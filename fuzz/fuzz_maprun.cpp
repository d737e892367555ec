// A whole map run of VXCHART on fuzzed turn files of one player, beside the sample's fixed game
// base and the sample's files of a second player: the loaders, the plot-list refresh, the
// boundary points, the map-info files, the join of the two players, the views and the renderer,
// which writes its page into a scratch directory.
//
// The input is cut at sectionMark into: the option bytes, then the fuzzed player's map, event
// list, planet list, base list and map-info file. A missing section keeps the sample's file; a
// present one, even empty, replaces it in the form the option bytes choose.
//
// Option bytes (missing ones read as 0):
//   0  bit 0 the owner's files are fuzzed (else those of the other player), bits 1 to 3 the
//      event, planet and base list are binary, bits 4-5 the other player (aldebara, kestrel_,
//      orsolya), bit 6 warnings on, bit 7 progress lines on
//   1  -m, -M, -n, -r, -g, -gs, -S, -x (bit 0 to 7)
//   2  -z, -zp, -t, -c, -l, -lp, -lk, -d (bit 0 to 7)
//   3-10   -zp minx maxx miny maxy, 16-bit each, high byte first
//   11-14  -t xoffset yoffset, 16-bit each
//   15-16  -c radius, 16-bit
//   17-19  -lp planet numbers
//   20-27  -lk X1 Y1 X2 Y2 as signed bytes
//   28     -s scale in percent (0 keeps 100)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmdlimes.h"
#include "fuzzsupport.h"
#include "inputloop.h"
#include "loaders.h"
#include "mapinfo.h"
#include "mapoptions.h"
#include "mapplotrun.h"
#include "pipeline.h"
#include "playerdata.h"
#include "plotlist.h"
#include "psmap.h"

namespace {

std::string scratch;

void removeScratch()
{
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
}

void writeFile(const std::string& stem, const char* ext, const std::string& bytes)
{
    std::string path = scratch + "/" + stem + ext;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "fuzz target: cannot write %s\n", path.c_str());
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void removeFile(const std::string& stem, const char* ext)
{
    std::remove((scratch + "/" + stem + ext).c_str());
}

// The player's files as the sample has them, and no map-info file.
void restorePlayer(const std::string& stem)
{
    static const char* const extensions[] = {".map", ".vln", ".vlb", ".pln",    ".plb",
                                             ".nas", ".bas", ".mps", ".mps.new"};
    for (const char* ext : extensions) {
        removeFile(stem, ext);
        std::error_code ec;
        if (std::string(ext).rfind(".mps", 0) != 0 &&
            std::filesystem::exists(std::string(VX_EXAMPLES_DIR) + "/" + stem + ext, ec))
            writeFile(stem, ext, sampleFile(stem + ext));
    }
}

// The file of one kind of the fuzzed player: both forms removed, the chosen one written.
void replaceFile(const std::string& stem, const char* text, const char* binary, bool useBinary,
                 const std::string& bytes)
{
    removeFile(stem, text);
    if (binary) removeFile(stem, binary);
    writeFile(stem, useBinary && binary ? binary : text, bytes);
}

int word(const std::string& b, size_t at)
{
    uint8_t hi = at < b.size() ? static_cast<uint8_t>(b[at]) : 0;
    uint8_t lo = at + 1 < b.size() ? static_cast<uint8_t>(b[at + 1]) : 0;
    return static_cast<int16_t>((hi << 8) | lo);
}

int byteAt(const std::string& b, size_t at)
{
    return at < b.size() ? static_cast<uint8_t>(b[at]) : 0;
}

// One input of the driver, as the input loop handles it, except that a file that fails to load
// ends the run (the real program exits there). The first input reads the owner's game base; a
// later one loads `p`, the player its stem names. Returns false when the run ends.
bool loadInput(MapPlotRun& run, Player* p, const std::string& inName)
{
    if (!homePlayer) {
        if (!loadGameBase(inName, gameBase)) return false;
        homePlayer = gameBase.players[static_cast<size_t>(gameBase.ownPlayer - 1)].get();
        if (run.outName.empty()) run.outName = inName;
        p = homePlayer;
    } else {
        if (!p->planetData.empty()) return true;
        p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
    }
    p->fileBase = inName;
    copyCmdLimes(run, p);
    if (optNatDef && (!loadBaseList(p) || !loadPlanetList(p))) return false;
    if (!loadEventList(p, p == homePlayer ? 1 : 0)) return false;
    if (!loadPlayerMap(p)) return false;
    if (!optNormalMap && refreshPlotList(p) != fsOk) return false;
    resolveLimesPlanets(p, p->limes);
    if (readMapInfo(inName, p) != fsOk || writeMapInfo(inName, p) != fsOk) return false;
    if (p != homePlayer) run.severalMaps = 1;
    return true;
}

void setOptions(const std::string& o, MapPlotRun& run)
{
    const int b0 = byteAt(o, 0), b1 = byteAt(o, 1), b2 = byteAt(o, 2);
    optQuiet = (b0 & 0x40) ? 0 : 1;
    optVerbose = (b0 & 0x80) ? 1 : 0;
    if (b1 & 0x01) optNatDef = 1;
    if (b1 & 0x02) optSaveMemory = 1, optNatDef = 0;
    if (b1 & 0x04) optNormalMap = 1, optNatDef = 0;
    if (b1 & 0x08) optSpyRanges = 1;
    if (b1 & 0x10) optRaster = 1;
    if (b1 & 0x20) optGhostscript = 1, fontName = "Utopia";
    if (b1 & 0x40) optScouted = 1;
    if (b1 & 0x80) plotStatus = 0;
    if (b2 & 0x01) optZoom = 1;
    if (b2 & 0x02) {
        mapMin.x = static_cast<int16_t>(word(o, 3));
        mapMax.x = static_cast<int16_t>(word(o, 5));
        mapMin.y = static_cast<int16_t>(word(o, 7));
        mapMax.y = static_cast<int16_t>(word(o, 9));
        optPiece = 1;
        optZoom = 0;
    }
    if (b2 & 0x04) {
        mapOffset.x = static_cast<int16_t>(word(o, 11));
        mapOffset.y = static_cast<int16_t>(word(o, 13));
    }
    if (b2 & 0x08) {
        optCircles = 1;
        circleRadius[0] = static_cast<int16_t>(word(o, 15));
        run.radiusCount = 1;
    }
    if (b2 & 0x10) optBoundaries = 1;
    if (b2 & 0x20) {
        for (size_t i = 17; i < 20; ++i)
            appendLimes(run.cmdLimes, static_cast<int16_t>(byteAt(o, i)), 0.0, 0.0,
                        run.cmdLineCount);
        ++run.cmdLineCount;
        optBoundaries = 1;
    }
    if (b2 & 0x40) {
        for (size_t i = 20; i < 28; i += 2)
            appendLimes(run.cmdLimes, 0, static_cast<int8_t>(byteAt(o, i)),
                        static_cast<int8_t>(byteAt(o, i + 1)), run.cmdLineCount);
        ++run.cmdLineCount;
        optBoundaries = 1;
    }
    if (b2 & 0x80) {
        debugLevel = 1;
        optVerbose = 1;
    }
    if (int scale = byteAt(o, 28)) mapScale = scale / 100.0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vx_fuzz_maprun_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "fuzz target: cannot make a scratch directory\n");
        std::exit(1);
    }
    scratch = name.data();
    // VX_FUZZ_KEEP=1 keeps the scratch directory, to look at the page of an input.
    if (const char* keep = std::getenv("VX_FUZZ_KEEP"); keep && *keep)
        std::fprintf(stderr, "fuzz target: scratch directory %s is kept\n", scratch.c_str());
    else
        std::atexit(removeScratch);
    const std::string owner = sampleOwnerStem;
    writeFile(owner, ".vxk", sampleFile(owner + ".vxk"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> sections = splitSections(data, size);
    const std::string& options = sections[0];
    const int b0 = byteAt(options, 0);
    const std::string owner = sampleOwnerStem;
    const std::string other = sampleOtherStems[((b0 >> 4) & 3) % 3];
    restorePlayer(owner);
    restorePlayer(other);
    const std::string& fuzzed = (b0 & 1) ? owner : other;
    if (sections.size() > 1) replaceFile(fuzzed, ".map", nullptr, false, sections[1]);
    if (sections.size() > 2) replaceFile(fuzzed, ".vln", ".vlb", b0 & 2, sections[2]);
    if (sections.size() > 3) replaceFile(fuzzed, ".pln", ".plb", b0 & 4, sections[3]);
    if (sections.size() > 4) replaceFile(fuzzed, ".nas", ".bas", b0 & 8, sections[4]);
    if (sections.size() > 5) replaceFile(fuzzed, ".mps", nullptr, false, sections[5]);

    resetGameModel();
    resetMapOptions();
    resetPlayerSymbols();
    programName = "VXCHART";
    MapPlotRun run;
    setOptions(options, run);

    if (loadInput(run, nullptr, scratch + "/" + owner)) {
        Player* second = findPlayerByStem(other);
        if (second && loadInput(run, second, scratch + "/" + other))
            runMapPipeline(run.outName, homePlayer, run.severalMaps, writePsMap);
    }
    releaseMapPlot(run);
    resetGameModel();
    return 0;
}
