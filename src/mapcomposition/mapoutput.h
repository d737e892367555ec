// What the two map renderers (VXCHART's page, VXSKETCH's text map) and the driver's messages
// share about a map's output: its file name, the way it is written, the status a planet is drawn
// with, and the version, date and credit the programs show.
#pragma once

#include <cstdint>
#include <string>

#include "fileio.h"
#include "gamemodel.h"

// The version and date of the map programs, shown in the usage banner and on the page, and the
// credit that follows the version there.
constexpr const char* mapProgramVersion = "2.5";
constexpr const char* mapProgramDate = "11 July 1994";
constexpr const char* mapProgramCredit = "Voxarion Tools";

// An output name with `extension` appended unless it already ends in exactly that extension
// (map.ps stays, map.PS becomes map.PS.ps, "-" becomes "-.ps"): the name the driver's
// render-failure messages show.
std::string mapOutputName(const std::string& outName, const char* extension);

// The name a renderer gives its output: mapOutputName, but for "-" (standard output) the player's
// fileBase with the extension appended, which the progress line and the page title show.
std::string mapOutputFile(const std::string& outName, const Player* home, const char* extension);

// Writes a map with `write`: for outName "-" to standard output, which is flushed and stays
// open; otherwise to `fileName` through replaceFile, so that a page that cannot be completed (a
// full disk, a file-size limit) keeps the earlier page of that name. With optVerbose, "writing
// %s\n" goes to standard error before `write` runs, with the file written (targetFileName of
// fileName), or fileName for standard output. Results: fsOk; the status of `write` when it was
// not fsOk; fsCannotCreate when the file cannot be created or replaced; fsWriteError when a
// write, the flush or the close failed, also on standard output.
FileStatus writeMapOutput(const std::string& outName, const std::string& fileName,
                          const FileWriter& write);

// The status a plot entry with `status` and `owner` is drawn with on the map of `home`: another
// player's own planet (psOwn with an owner other than home's number) is an enemy planet, psEnemy;
// every other status is drawn as it is. Inline: the renderers ask it for every planet.
inline uint16_t drawnStatus(uint16_t status, int owner, const Player& home)
{
    // An own planet of another player comes from that player's map, merged in by the join.
    return status == psOwn && owner != home.number ? static_cast<uint16_t>(psEnemy) : status;
}
