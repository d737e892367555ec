#include "smallconverter.h"

#include <cstdio>

#include "baselist.h"
#include "baselistwriter.h"
#include "converterrun.h"
#include "extensions.h"
#include "fleetlist.h"

namespace {

// The base-list readers take a count the converters do not want.
FileStatus readNasList(Player* player, const std::string& fileBase)
{
    // The wrapper has exactly the signature of SmallConversion::read; the reader's further count
    // parameter keeps it from being entered in the table directly.
    return readNasFile(player, fileBase);
}

FileStatus readBasList(Player* player, const std::string& fileBase)
{
    return readBasFile(player, fileBase);
}

// The messages of a reader: nas2bas's reader answers fsReadError for a .nas file without its
// count line or with a count that disagrees with the planet lines, a damaged file, so nas2bas
// reports it as a format error; in the other builds a failed read ends the program without a
// message, as every status without a row does.
constexpr StatusMessage nasInputRows[] = {
    cannotOpenInput,
    {fsReadError, "format error in %s\n", mfInput},
    noMemory,
    formatErrorInput,
};
constexpr StatusMessage inputRows[] = {cannotOpenInput, noMemory, formatErrorInput};
constexpr StatusTable nasInputMessages = {nasInputRows};
constexpr StatusTable inputMessages = {inputRows};

// The messages of a writer, in every build.
constexpr StatusMessage outputRows[] = {cannotCreateOutput, writeErrorOutput, noMemory};
constexpr StatusTable outputMessages = {outputRows};

const SmallConversion smallConversions[smallBuildCount] = {
    {extBasesText, readNasList, extBasesBinary, writeBasFile, &nasInputMessages},
    {extBasesBinary, readBasList, extBasesText, writeNasFile, &inputMessages},
    {extFleetsText, readFlnFile, extFleetsBinary, writeFlbFile, &inputMessages},
    {extFleetsBinary, readFlbFile, extFleetsText, writeFlnFile, &inputMessages},
};

int knownBuild(int build)
{
    // Keeps both table lookups in range: 3 stays 3, while -1 or 4 becomes sbNas2bas.
    return build >= 0 && build < smallBuildCount ? build : sbNas2bas;
}

}  // namespace

const SmallConversion& smallConversion(int build)
{
    return smallConversions[knownBuild(build)];
}

bool reportSmallInput(const SmallConversion& conversion, FileStatus status, const std::string& stem)
{
    return reportStatus(*conversion.inputMessages, status, stem, conversion.inputExtension);
}

bool reportSmallOutput(const SmallConversion& conversion, FileStatus status,
                       const std::string& stem)
{
    return reportStatus(outputMessages, status, stem, nullptr, conversion.outputExtension);
}

bool convertSmallStem(const SmallConversion& conversion, Player* player, const std::string& stem)
{
    // The writer runs only after a complete read, so a failed input never reaches the output file.
    if (!reportSmallInput(conversion, conversion.read(player, stem), stem)) return false;
    return reportSmallOutput(conversion, conversion.write(player, stem), stem);
}

int smallConverterMain(int build, int argc, char** argv)
{
    const SmallConversion& chosen = smallConversion(build);
    return converterMain(argc, argv, [&chosen](Player* player, const std::string& stem) {
        return convertSmallStem(chosen, player, stem);
    });
}
