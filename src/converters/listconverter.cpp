/*
 * Runs one of four list conversions on each stem, with the program name, extensions and conversion
 * taken from one table row. listConverterMain picks the row and gives converterMain a plain
 * function, which leads to convertListStem: base list first, then the conversion, then the report
 * of its status. The event conversions come back to convertListFile, which opens the input and
 * passes both streams to a callback. The same player goes through all steps, so a base list that
 * was read is in place when the conversion starts.
 */
#include "listconverter.h"

#include "baselist.h"
#include "converterrun.h"
#include "eventconversion.h"
#include "extensions.h"
#include "fileio.h"
#include "planetconversion.h"

// Rows must stay in ListBuildId order, because the id is the index: lbPlbToPln is 2 and picks the
// third row.
const ListBuild listBuilds[listBuildCount] = {
    {"vlb2vln", extEventsBinary, extEventsText, convertVlbToVln, false},
    {"vln2vlb", extEventsText, extEventsBinary, convertVlnToVlb, false},
    {"plb2pln", extPlanetsBinary, extPlanetsText, convertPlbToPln, false},
    {"pln2plb", extPlanetsText, extPlanetsBinary, convertPlnToPlb, true},
};

namespace {

// The stem conversion that converterMain calls, one per build: converterMain takes a plain
// function, so the build is a template argument.
template <ListBuildId id>
bool convertStemOfBuild(Player* player, const std::string& stem)
{
    // A plain function pointer cannot carry a captured build, so each id gets its own instance.
    return convertListStem(listBuilds[id], player, stem);
}

// Same order as listBuilds; a swapped entry would run one build under another's program name.
constexpr StemConversion stemConversions[listBuildCount] = {
    convertStemOfBuild<lbVlbToVln>,
    convertStemOfBuild<lbVlnToVlb>,
    convertStemOfBuild<lbPlbToPln>,
    convertStemOfBuild<lbPlnToPlb>,
};

}  // namespace

FileStatus convertListFile(const std::string& stem, const char* inputExtension,
                           const char* inputMode, const char* outputExtension,
                           const ListConversion& convert)
{
    // The input is opened first, so a missing one returns before the output is touched. The handle
    // outlives the callback, which only borrows the stream.
    FileHandle input = openPlayerFile(stem, inputExtension, inputMode);
    if (!input) return fsCannotOpen;
    return replacePlayerFile(stem, outputExtension,
                             [&](FILE* output) { return convert(input.get(), output); });
}

int converterLoadBaseList(const ListBuild& build, Player* player, const std::string& stem)
{
    // Only fsCannotOpen leaves this switch and goes on to the binary list; a text list that opens
    // but fails ends the check.
    switch (readNasFile(player, stem)) {
    case fsOk:
        return 1;
    case fsCannotOpen:
        break;
    case fsReadError:
        printFileMessage("error reading %s%s\n", stem, extBasesText);
        return 0;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        return 0;
    case fsFormatError:
        printFileMessage(
            build.nasFormatErrorIsFormatError ? "format error in %s%s\n" : "error reading %s%s\n",
            stem, extBasesText);
        return 0;
    default:
        printFileMessage("format error in %s%s\n", stem, extBasesText);
        return 0;
    }

    switch (readBasFile(player, stem)) {
    case fsOk:
    // A list that cannot be opened in either form is no failure.
    case fsCannotOpen:
        return 1;
    case fsReadError:
        printFileMessage("error reading %s%s\n", stem, extBasesBinary);
        return 0;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        return 0;
    default:
        printFileMessage("format error in %s%s\n", stem, extBasesBinary);
        return 0;
    }
}

bool reportConversion(const ListBuild& build, FileStatus status, const std::string& stem)
{
    // Trouble with the input names the input extension, trouble with the output the other one.
    switch (status) {
    case fsOk:
        return true;
    case fsCannotOpen:
        printFileMessage("can't open %s%s\n", stem, build.inputExtension);
        break;
    case fsReadError:
        printFileMessage("error reading %s%s\n", stem, build.inputExtension);
        break;
    case fsWriteError:
        printFileMessage("error writing %s%s\n", stem, build.outputExtension);
        break;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        break;
    case fsFormatError:
        printFileMessage("format error in %s%s\n", stem, build.inputExtension);
        break;
    case fsCannotCreate:
        printFileMessage("can't create %s%s\n", stem, build.outputExtension);
        break;
    // No message, but the result is still false, so the stem counts as failed.
    default:
        break;
    }
    return false;
}

bool convertListStem(const ListBuild& build, Player* player, const std::string& stem)
{
    // A failed check has already printed its message, and the conversion is not started, so the
    // earlier output stays.
    if (!converterLoadBaseList(build, player, stem)) return false;
    return reportConversion(build, build.convert(player, stem), stem);
}

int listConverterMain(ListBuildId build, int argc, char** argv)
{
    // An id outside the table falls back to the first build, so both lookups below stay in range:
    // 4 or -1 becomes 0.
    const int id = build >= 0 && build < listBuildCount ? build : lbVlbToVln;
    // Set before converterMain runs, so that the name is in place for the whole run.
    programName = listBuilds[id].program;
    return converterMain(argc, argv, stemConversions[id]);
}
