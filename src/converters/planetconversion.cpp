/*
 * Converts the planet list between its binary and text forms by way of the converting player's
 * PlanetData. In both directions the planet number is taken first, because it selects the
 * PlanetData that receives the fields and from which the output is then written. The stream
 * functions stop at the first failure and hand back its status; the two stem functions wrap them
 * in convertListFile, which supplies the open files.
 */
#include "planetconversion.h"

#include "extensions.h"
#include "fileio.h"
#include "listconverter.h"
#include "planetrecord.h"
#include "playerdata.h"

namespace {

// The converting player's PlanetData of a planet, created when missing; none with the status in
// lastError.
PlanetData* convertedPlanet(Player* player, int16_t number, FileStatus& status)
{
    uint16_t isNew = 0;
    PlanetData* planet = getPlanetData(player, number, &isNew);
    // Only the low byte of lastError is taken as the status; it must be read before another call
    // can replace it.
    if (!planet) status = static_cast<FileStatus>(lastError & 0xFF);
    return planet;
}

}  // namespace

FileStatus planetsToText(int32_t records, FILE* input, FILE* output, Player* player)
{
    for (int32_t i = 0; i < records; ++i) {
        PlbRecord record;
        if (std::fread(record.bytes, 1, plbRecordSize, input) != plbRecordSize) return fsReadError;
        // Skipped before the planet lookup, so an empty record cannot fail on its number and
        // creates no PlanetData.
        if (isEmptyRecord(record)) continue;
        // The number comes straight from the raw bytes, since decoding needs the PlanetData that
        // the number selects.
        const auto number =
            static_cast<int16_t>(readFieldBytes(record.bytes, planetField(pfNumber)));
        FileStatus status = fsOk;
        PlanetData* planet = convertedPlanet(player, number, status);
        if (!planet) return status;
        decodePlbRecord(record, *planet);
        if (writePlanetLine(output, *planet) != fsOk) return fsWriteError;
    }
    return fsOk;
}

FileStatus planetsToBinary(FILE* output, FILE* input, Player* player)
{
    std::string line;
    while (readTextLine(input, line, textLineLimit)) {
        PlanetData parsed;
        parsePlanetFields(line.c_str(), parsed);
        FileStatus status = fsOk;
        PlanetData* planet = convertedPlanet(player, parsed.number, status);
        if (!planet) return status;
        // The line was parsed into a temporary because its planet was not known until then; now
        // the fields go into the player's own PlanetData.
        copyPlanetFields(parsed, *planet, pfNumber, pfPlanetWordD);
        PlbRecord record;
        encodePlbRecord(*planet, record);
        if (std::fwrite(record.bytes, 1, plbRecordSize, output) != plbRecordSize)
            return fsWriteError;
    }
    // The loop ends alike at the end of the input and on a read error; ferror tells them apart.
    if (std::ferror(input)) return fsReadError;
    return finishStream(output, false);
}

FileStatus convertPlbToPln(Player* player, const std::string& stem)
{
    return convertListFile(
        stem, extPlanetsBinary, "rb", extPlanetsText, [player](FILE* input, FILE* output) {
            // The division drops an incomplete record at the end: with 66-byte records, 140 bytes
            // give 2 records and the last 8 bytes are not read.
            const int32_t records = fileLength(input) / static_cast<int32_t>(plbRecordSize);
            return planetsToText(records, input, output, player);
        });
}

FileStatus convertPlnToPlb(Player* player, const std::string& stem)
{
    // planetsToBinary takes the output first, unlike planetsToText; both are FILE*, so the
    // compiler would not notice a swap.
    return convertListFile(
        stem, extPlanetsText, "r", extPlanetsBinary,
        [player](FILE* input, FILE* output) { return planetsToBinary(output, input, player); });
}
