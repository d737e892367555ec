#include "listconverter.h"

#include "baselist.h"
#include "converterrun.h"
#include "eventconversion.h"
#include "extensions.h"
#include "fileio.h"
#include "planetconversion.h"

namespace {

// The messages of the base-list check: a format error of the .nas file (a planet number outside
// the game) reads as an error reading it, but in pln2plb as what it is; every failure a row does
// not name is a format error of the file.
constexpr StatusMessage nasRows[] = {
    readErrorInput, noMemory, {fsFormatError, "error reading %s\n", mfInput}};
constexpr StatusMessage pln2plbNasRows[] = {readErrorInput, noMemory, formatErrorInput};
constexpr StatusMessage basRows[] = {readErrorInput, noMemory};
constexpr StatusTable nasMessages = {nasRows, formatErrorInput};
constexpr StatusTable pln2plbNasMessages = {pln2plbNasRows, formatErrorInput};
constexpr StatusTable basMessages = {basRows, formatErrorInput};

// The messages of a conversion, in every build; any other status ends the program without one.
constexpr StatusMessage conversionRows[] = {
    cannotOpenInput, readErrorInput,   writeErrorOutput,
    noMemory,        formatErrorInput, cannotCreateOutput,
};
constexpr StatusTable conversionMessages = {conversionRows};

}  // namespace

const ListBuild listBuilds[listBuildCount] = {
    {"vlb2vln", extEventsBinary, extEventsText, convertVlbToVln, &nasMessages},
    {"vln2vlb", extEventsText, extEventsBinary, convertVlnToVlb, &nasMessages},
    {"plb2pln", extPlanetsBinary, extPlanetsText, convertPlbToPln, &nasMessages},
    {"pln2plb", extPlanetsText, extPlanetsBinary, convertPlnToPlb, &pln2plbNasMessages},
};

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
    const FileStatus text = readNasFile(player, stem);
    if (text != fsCannotOpen) return reportStatus(*build.nasMessages, text, stem, extBasesText);
    const FileStatus binary = readBasFile(player, stem);
    return binary == fsCannotOpen || reportStatus(basMessages, binary, stem, extBasesBinary);
}

bool reportConversion(const ListBuild& build, FileStatus status, const std::string& stem)
{
    return reportStatus(conversionMessages, status, stem, build.inputExtension,
                        build.outputExtension);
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
    const int id = build >= 0 && build < listBuildCount ? build : lbVlbToVln;
    const ListBuild& chosen = listBuilds[id];
    programName = chosen.program;
    return converterMain(argc, argv, [&chosen](Player* player, const std::string& stem) {
        return convertListStem(chosen, player, stem);
    });
}
