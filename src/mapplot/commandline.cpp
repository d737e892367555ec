#include "commandline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "argvalue.h"
#include "cmdlimes.h"
#include "extensions.h"
#include "fileio.h"
#include "inputloop.h"
#include "mapplotrun.h"

namespace {

// The argument count rule: an option that needs `count` arguments shows the usage text when
// fewer elements of the argument vector follow it.
void requireArguments(int argc, int next, int count)
{
    // argc - next is the number of elements left. With argc 6 and next 4 there are two, enough for
    // -t but not for -zp.
    if (argc - next < count) printUsage();
}

bool beginsWithMinus(const char* text)
{
    return text[0] == '-';
}

// -zp minx maxx miny maxy
int readPiece(int argc, const char* const argv[], int next)
{
    // The count has to be checked before the loop below reads argv[next + 3].
    requireArguments(argc, next, 4);
    for (int i = 0; i < 4; ++i)
        if (beginsWithMinus(argv[next + i])) printUsage();
    mapMin.x = argInteger(argv[next]);
    mapMax.x = argInteger(argv[next + 1]);
    mapMin.y = argInteger(argv[next + 2]);
    mapMax.y = argInteger(argv[next + 3]);
    // A piece switches off an earlier -z. A later -z sets optZoom again and leaves optPiece as it
    // is.
    optPiece = 1;
    optZoom = 0;
    return next + 4;
}

// -s scale, in percent. A scale that is no number, or not above 0, would draw nothing.
int readScale(int argc, const char* const argv[], int next)
{
    requireArguments(argc, next, 1);
    const char* text = argv[next];
    if (beginsWithMinus(text)) printUsage();
    char* end = nullptr;
    double percent = std::strtod(text, &end);
    // The factor is tested, not the percentage: a percentage so small that the factor underflows
    // to 0 would draw nothing as well.
    const double factor = percent / 100.0;
    // end equals text when strtod found no number at all. Text behind a number is not looked at,
    // so "50%" reads as 50 and gives the factor 0.5.
    if (end == text || !std::isfinite(percent) || !(factor > 0.0)) printUsage();
    mapScale = factor;
    return next + 1;
}

// -t xoffset yoffset; negative offsets are allowed, a text that is no number is not.
int readOffset(int argc, const char* const argv[], int next)
{
    requireArguments(argc, next, 2);
    // "-5" passes because its value is not 0, "0" passes by its first character, and "abc" fails
    // both tests.
    if (!isIntegerArgument(argv[next]) || !isIntegerArgument(argv[next + 1])) printUsage();
    mapOffset.x = argInteger(argv[next]);
    mapOffset.y = argInteger(argv[next + 1]);
    return next + 2;
}

// -c radius ...: the radii of several -c options are stored one after the other, five at most.
int readRadii(MapPlotRun& run, int argc, const char* const argv[], int next)
{
    requireArguments(argc, next, 1);
    // This setting is provisional: runMapPipeline derives optCircles afresh from circleRadius[0].
    optCircles = 1;
    if (run.radiusCount >= maxCircleRadii) {
        std::fprintf(stderr, " Too many radien, only %d allowed =:^(\n", maxCircleRadii);
        std::fprintf(stderr, " Using the first %d only\n", maxCircleRadii);
        return next;
    }
    // radiusCount lives in the run, so a later -c goes on where the last one stopped: after "-c 10
    // 20", "-c 30" fills slot 2. The count is tested first, which keeps the index inside the
    // array.
    while (run.radiusCount < maxCircleRadii && next < argc && isIntegerArgument(argv[next]))
        circleRadius[run.radiusCount++] = argInteger(argv[next++]);
    return next;
}

// The page writes the font name into PostScript name literals ("/%s-BoldItalic"): a delimiter,
// white space or a control character there would end the name early and break the page. Any
// other byte, also one above 0x7F, may stand in a name. An empty name is taken too: the page
// then asks for "/-BoldItalic", a font the interpreter lacks like any other it does not know.
bool fitsPostScriptName(std::string_view name)
{
    static constexpr std::string_view delimiters = "()<>[]{}/%";
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || delimiters.find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// -f fontname: a name the page cannot carry ends the run before anything behind it is done.
int readFont(int argc, const char* const argv[], int next)
{
    requireArguments(argc, next, 1);
    const char* name = argv[next];
    if (beginsWithMinus(name)) printUsage();
    if (!fitsPostScriptName(name)) {
        std::fprintf(stderr, "invalid font name %s\n", name);
        return scanFailed;
    }
    fontName = name;
    return next + 1;
}

// -o filename: "-" alone is standard output; a number is the old meaning of -o (now -c) and
// changes nothing.
int readOutputName(MapPlotRun& run, int argc, const char* const argv[], int next)
{
    requireArguments(argc, next, 1);
    const char* text = argv[next];
    // A lone "-" has the terminator as its second character and passes; "-x" would be an option in
    // the place of the name.
    if (text[0] == '-' && text[1] != '\0') printUsage();
    if (argInteger(text) != 0)
        std::fprintf(stderr, "warning: -o is now -c\n");
    else
        run.outName = std::string(text).substr(0, maxFileNameLength);
    return next + 1;
}

// -M and -n switch -m off, with a word when it was on.
void overrideNatDef(char letter)
{
    // optNatDef may have been preset by the entry point, so the message can appear without any -m
    // on the command line.
    if (!optNatDef) return;
    std::fprintf(stderr, " Only -%c OR -m, -%c OVERRIDES -m\n", letter, letter);
    optNatDef = 0;
}

void collectMaps(MapPlotRun& run)
{
    run.stemQueue = collectFileStems(extPlayerMap, maxQueuedStems);
    // The new queue replaces the old one, so the read index has to start again; a stale index
    // would skip stems.
    run.stemRead = 0;
    if (run.stemQueue.empty() && !optQuiet) std::fprintf(stderr, "warning: no maps found\n");
}

}  // namespace

int scanOptionGroup(MapPlotRun& run, int argc, const char* const argv[], int at)
{
    // All letters of the group share this index. Letters without arguments leave it alone, so
    // "-vq" returns at + 1, while "-vs 50" returns at + 2 from readScale.
    const int next = at + 1;
    for (const char* letter = argv[at] + 1; *letter != '\0'; ++letter) {
        switch (*letter) {
        case 'h':
        case '?':
            // No break is needed, since printUsage does not return.
            printUsage();
        case 'v':
            optVerbose = 1;
            break;
        case 'd':
            // Each d counts, so "-dd" raises the level by 2, and a level above 1 makes
            // runMapPipeline write its dump.
            ++debugLevel;
            optVerbose = 1;
            break;
        case 'q':
            optQuiet = 1;
            break;
        case 'x':
            plotStatus = 0;
            break;
        case 'z':
            // Looking one character ahead stays inside the string, because the current letter is
            // not the terminator and at worst the terminator is read.
            if (letter[1] == 'p') return readPiece(argc, argv, next);
            optZoom = 1;
            break;
        case 'r':
            optSpyRanges = 1;
            break;
        case 'g':
            if (letter[1] == 's') {
                // Steps over the "s" of "gs"; otherwise the loop would take it for the scale
                // option and consume an argument.
                ++letter;
                optGhostscript = 1;
                // Only the name current at this point is replaced, so a different font from an
                // earlier -f is kept, and an -f behind -gs has the last word.
                if (fontName == "Palatino") fontName = "Utopia";
            } else {
                optRaster = 1;
            }
            break;
        case 's':
            return readScale(argc, argv, next);
        case 't':
            return readOffset(argc, argv, next);
        case 'c':
            return readRadii(run, argc, argv, next);
        case 'l':
            if (letter[1] == 'p') {
                // This counts elements only. Whether they are numbers is decided by the list
                // reader, which may still stop early.
                requireArguments(argc, next, 2);
                return readPlanetPoints(run, argc, argv, next);
            }
            if (letter[1] == 'k') {
                requireArguments(argc, next, 4);
                return readCoordinatePoints(run, argc, argv, next);
            }
            optBoundaries = 1;
            break;
        case 'm':
            // Together with overrideNatDef this makes -M win in either order: -m behind it is
            // refused here, and -m before it is switched off there.
            if (optSaveMemory)
                std::fprintf(stderr, " Only -M OR -m, -m is ignorred\n");
            else
                optNatDef = 1;
            break;
        case 'M':
            optSaveMemory = 1;
            overrideNatDef('M');
            break;
        case 'n':
            optNormalMap = 1;
            overrideNatDef('n');
            break;
        case 'f':
            return readFont(argc, argv, next);
        case 'o':
            return readOutputName(run, argc, argv, next);
        case 'a':
            // The stems are only queued here and loaded after the whole group is scanned, so in
            // "-av" the v already applies to them.
            collectMaps(run);
            break;
        case 'S':
            optScouted = 1;
            break;
        default:
            std::fprintf(stderr, "unknown option '%c'.\n", *letter);
            printUsage();
        }
    }
    return next;
}

void printUsage()
{
    std::fprintf(stderr, "%s v%s, %s, %s\n", programName, mapProgramVersion, mapProgramCredit,
                 mapProgramDate);
    std::fprintf(stderr, "Usage: %s [options] input [input2 [input3 .. ]]\n", programName);
    std::fputs("Options:\n", stderr);
    // fputs prints the percent sign in "100%" as it stands; in a format string for fprintf it
    // would begin a conversion. The lines that need values are printed separately for that reason.
    std::fputs(
        "      -h                       print this help message\n"
        "      -v                       verbose output (default off)\n"
        "      -x                       suppress planet information (default off)\n"
        "      -z                       zoom map to maximum size (default off)\n"
        "      -zp minx maxx miny maxy  show only a piece of the map (default off)\n"
        "      -r                       show spy ranges\n"
        "      -g                       print raster\n"
        "      -gs                      fix margins for ghostscript\n"
        "      -s scale                 x/y-factor (default: 100%)\n"
        "      -t xoffset yoffset       set alternative map origin\n",
        stderr);
    std::fprintf(stderr,
                 "      -c radius                draw circle(s) around the homePL (up to %d)\n",
                 maxCircleRadii);
    std::fputs(
        "      -l                       draw boundarys\n"
        "      -lp PL1 PL2....          draw boundary along the planets\n"
        "      -lk X1 Y1 X2 Y2 ...      draw boundary along the coord.\n"
        "      -m                       show NatDef and Fort's\n"
        "      -M                       save memory, -m is ignored\n"
        "      -n                       normal non zoomed Map, -m is ignored\n",
        stderr);
    std::fprintf(stderr, "      -f fontname              PS-font to use (default: %s)\n",
                 fontName.c_str());
    std::fputs(
        "      -o filename              specify output filename\n"
        "      -a                       read all maps found in directory\n"
        "      -S                       show scouted planets\n",
        stderr);
    std::exit(2);
}

int runMapPlot(int argc, const char* const argv[], MapRenderer renderer,
               const std::string& outExtension)
{
    MapPlotRun run;
    mapOffset = MapPoint();
    int next = 1;
    int answer = mapPlotGoOn;
    bool finished = false;
    while (answer == mapPlotGoOn && !finished) {
        if (run.stemRead < run.stemQueue.size()) {
            // A queued stem is an input whatever its first character.
            const std::string stem = run.stemQueue[run.stemRead++];
            answer = handleInput(run, stem);
        } else if (next >= argc) {
            answer = finishMapPlot(run, renderer, outExtension);
            finished = true;
        } else if (argv[next][0] != '-') {
            answer = handleInput(run, argv[next++]);
        } else {
            next = scanOptionGroup(run, argc, argv, next);
            if (next == scanFailed) answer = mapPlotFailed;
        }
    }
    // A written map was released by finishMapPlot. After a failure the program ends, and the
    // release here leaves a caller in the same process no player behind homePlayer.
    if (answer != mapPlotGoOn) releaseMapPlot(run);
    return answer;
}

void mapPlotMain(int argc, const char* const argv[], MapRenderer renderer,
                 const std::string& outExtension)
{
    const int exitCode = runMapPlot(argc, argv, renderer, outExtension);
    if (exitCode != 0) std::exit(exitCode);
}
