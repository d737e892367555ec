/*
 * Runs one of four list conversions, chosen by a build number, through a table of reader, writer
 * and file extensions. For each stem, converterMain calls the function of the build, which looks
 * up its table row, lets the reader fill the player and then lets the writer save from that
 * player. A status other than fsOk from either step ends the stem, with the message chosen here.
 */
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

// Indexed by the SmallBuild value, so the rows must stay in the order of that enum. The last
// member is true only for nas2bas.
const SmallConversion smallConversions[smallBuildCount] = {
    {extBasesText, readNasList, extBasesBinary, writeBasFile, true},
    {extBasesBinary, readBasList, extBasesText, writeNasFile, false},
    {extFleetsText, readFlnFile, extFleetsBinary, writeFlbFile, false},
    {extFleetsBinary, readFlbFile, extFleetsText, writeFlnFile, false},
};

// converterMain calls a plain function for each stem; one per build.
template <int build>
bool convertStemOfBuild(Player* player, const std::string& stem)
{
    // A StemConversion receives only the player and the stem, so the build number is fixed as a
    // template argument instead.
    return convertSmallStem(smallConversions[build], player, stem);
}

// This table has the same order as SmallBuild too; a row out of place would make a program run
// another build's conversion.
constexpr StemConversion stemConversions[smallBuildCount] = {
    convertStemOfBuild<sbNas2bas>,
    convertStemOfBuild<sbBas2nas>,
    convertStemOfBuild<sbFln2flb>,
    convertStemOfBuild<sbFlb2fln>,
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
    switch (status) {
    case fsOk:
        return true;
    case fsCannotOpen:
        printFileMessage("can't open %s%s\n", stem, conversion.inputExtension);
        break;
    case fsReadError:
        // Without the flag the read error stays silent, but it still falls through to the false
        // result and stops the conversion.
        if (conversion.readErrorIsFormatError)
            printFileMessage("format error in %s%s\n", stem, conversion.inputExtension);
        break;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        break;
    case fsFormatError:
        printFileMessage("format error in %s%s\n", stem, conversion.inputExtension);
        break;
    default:
        break;
    }
    return false;
}

bool reportSmallOutput(const SmallConversion& conversion, FileStatus status,
                       const std::string& stem)
{
    switch (status) {
    case fsOk:
        return true;
    case fsCannotCreate:
        printFileMessage("can't create %s%s\n", stem, conversion.outputExtension);
        break;
    case fsWriteError:
        printFileMessage("error writing %s%s\n", stem, conversion.outputExtension);
        break;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        break;
    default:
        break;
    }
    return false;
}

bool convertSmallStem(const SmallConversion& conversion, Player* player, const std::string& stem)
{
    // The writer runs only after a complete read, so a failed input never reaches the output file.
    if (!reportSmallInput(conversion, conversion.read(player, stem), stem)) return false;
    return reportSmallOutput(conversion, conversion.write(player, stem), stem);
}

int smallConverterMain(int build, int argc, char** argv)
{
    return converterMain(argc, argv, stemConversions[knownBuild(build)]);
}
