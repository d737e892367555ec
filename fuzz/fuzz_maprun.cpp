// A whole map run of VXCHART or VXSKETCH on fuzzed turn files of one player, beside the sample's
// fixed game base and the sample's files of a second player: the driver's own input loop
// (handleInput for the owner's stem and the other player's, then finishMapPlot) with its loaders,
// plot-list refresh, boundary points, map-info files, the join of the two players, the views and
// the renderer (the PostScript page or the text map), which writes into the scratch directory the
// run works in.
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
//   29     bit 0: VXSKETCH (optNatDef starts at 1, the text map is drawn), else VXCHART
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ascmap.h"
#include "extensions.h"
#include "fuzzsupport.h"
#include "inputloop.h"
#include "mapinfo.h"
#include "mapoptions.h"
#include "mapplotrun.h"
#include "psmap.h"

namespace {

std::string scratch;
// The directory the fuzzer started in, to come back to after each input.
int startDirectory = -1;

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
    static const char* const sampleExtensions[] = {
        extPlayerMap,     extEventsText, extEventsBinary, extPlanetsText,
        extPlanetsBinary, extBasesText,  extBasesBinary};
    for (const char* ext : sampleExtensions) {
        removeFile(stem, ext);
        std::error_code ec;
        if (std::filesystem::exists(std::string(VX_EXAMPLES_DIR) + "/" + stem + ext, ec))
            writeFile(stem, ext, sampleFile(stem + ext));
    }
    removeFile(stem, extMapInfo);
}

// The file of one kind of the fuzzed player: both forms removed, the chosen one written.
void replaceListFile(const std::string& stem, const char* text, const char* binary, bool useBinary,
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

// An input runs in the scratch directory (see LLVMFuzzerTestOneInput), and libFuzzer writes the
// input of a crash to its artifact path at the moment of the crash, relative to the directory of
// that moment. So a relative artifact prefix or path (the default "./" included) is made
// absolute here, before libFuzzer reads its flags; corpus directories are read and written
// between inputs, in the directory the fuzzer started in, and need nothing.
void makeArtifactPathsAbsolute(int* argc, char*** argv)
{
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::string here = std::filesystem::current_path().string() + "/";
    const std::string prefixFlag = "-artifact_prefix=", pathFlag = "-exact_artifact_path=";
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        for (const std::string& flag : {prefixFlag, pathFlag}) {
            if (arg.compare(0, flag.size(), flag) != 0) continue;
            if (flag == prefixFlag) prefixGiven = true;
            if (arg.size() == flag.size() || arg[flag.size()] != '/')
                arg = flag + here + arg.substr(flag.size());
        }
        args.push_back(arg);
    }
    if (!prefixGiven) args.push_back(prefixFlag + here);
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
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
    startDirectory = open(".", O_RDONLY | O_DIRECTORY);
    if (startDirectory < 0) {
        std::fprintf(stderr, "fuzz target: cannot hold the current directory\n");
        std::exit(1);
    }
    makeArtifactPathsAbsolute(argc, argv);
    // VX_FUZZ_KEEP=1 keeps the scratch directory, to look at the page of an input.
    if (const char* keep = std::getenv("VX_FUZZ_KEEP"); keep && *keep)
        std::fprintf(stderr, "fuzz target: scratch directory %s is kept\n", scratch.c_str());
    else
        std::atexit(removeScratch);
    const std::string owner = sampleOwnerStem;
    writeFile(owner, extGameBase, sampleFile(owner + extGameBase));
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
    if (sections.size() > 1) replaceListFile(fuzzed, extPlayerMap, nullptr, false, sections[1]);
    if (sections.size() > 2)
        replaceListFile(fuzzed, extEventsText, extEventsBinary, b0 & 2, sections[2]);
    if (sections.size() > 3)
        replaceListFile(fuzzed, extPlanetsText, extPlanetsBinary, b0 & 4, sections[3]);
    if (sections.size() > 4)
        replaceListFile(fuzzed, extBasesText, extBasesBinary, b0 & 8, sections[4]);
    if (sections.size() > 5) replaceListFile(fuzzed, extMapInfo, nullptr, false, sections[5]);

    resetGameModel();
    resetMapOptions();
    resetPlayerSymbols();
    const bool sketch = byteAt(options, 29) & 1;
    programName = sketch ? "VXSKETCH" : "VXCHART";
    if (sketch) optNatDef = 1;
    MapPlotRun run;
    setOptions(options, run);

    // The run works in the scratch directory, as a player runs the program beside the files: the
    // stems are plain player stems that match the game base's players, and the page and the
    // map-info files land there. As in runMapPlot, a step that does not answer mapPlotGoOn ends
    // the run, which the program would end with that exit code.
    if (chdir(scratch.c_str()) != 0) std::abort();
    if (handleInput(run, owner) == mapPlotGoOn && handleInput(run, other) == mapPlotGoOn)
        finishMapPlot(run, sketch ? writeAscMap : writePsMap, sketch ? extAscMap : extPsMap);
    releaseMapPlot(run);
    if (fchdir(startDirectory) != 0) std::abort();
    resetGameModel();
    return 0;
}
