/*
 * Writes a player's planet records as a base list, in binary or in text. Both file writers go
 * through writeBaseList, which passes a record writer to replacePlayerFile and clears the player's
 * changed flag only on success. The binary form has a record for each planet up to maxPlanets,
 * known or not; the text form has a count and then the known planets alone.
 */
#include "baselistwriter.h"

#include "extensions.h"
#include "fileio.h"
#include "planetrecord.h"

namespace {

// The player's planet table up to maxPlanets: planet n at n - 1, none where nothing is known.
size_t knownSlots(const Player* player)
{
    // A negative maxPlanets counts as 0, since the cast would turn it into a huge size.
    const size_t planets = static_cast<size_t>(gameBase.maxPlanets < 0 ? 0 : gameBase.maxPlanets);
    return player->planetData.size() < planets ? player->planetData.size() : planets;
}

FileStatus writeBaseList(Player* player, const std::string& fileBase, const char* extension,
                         FileStatus (*records)(Player*, FILE*))
{
    if (!player) return fsWriteError;
    const FileStatus status = replacePlayerFile(
        fileBase, extension, [player, records](FILE* stream) { return records(player, stream); },
        "writing %s ...\n");
    if (status == fsOk) player->changed = 0;
    return status;
}

}  // namespace

FileStatus writeBasRecords(Player* player, FILE* stream)
{
    if (!player) return fsWriteError;
    // A planet the player knows nothing of gets a record of zero bytes (forts 0 too, not the -1
    // of a new PlanetData), which the binary reader skips as empty.
    const BasRecord empty;
    const size_t slots = knownSlots(player);
    // The loop runs to maxPlanets even when the table is shorter: with 3 slots and maxPlanets 5,
    // planets 4 and 5 are written as empty records.
    for (int32_t n = 1; n <= gameBase.maxPlanets; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const PlanetData* planet = slot < slots ? player->planetData[slot] : nullptr;
        BasRecord record;
        if (planet) encodeBasRecord(*planet, record);
        const BasRecord& bytes = planet ? record : empty;
        const bool taken = std::fwrite(bytes.bytes, 1, basRecordSize, stream) == basRecordSize;
        if (!taken || std::ferror(stream)) return fsWriteError;
    }
    return fsOk;
}

FileStatus writeNasRecords(Player* player, FILE* stream)
{
    if (!player) return fsWriteError;
    const size_t slots = knownSlots(player);
    int known = 0;
    // The count line comes first in the list, so the table is gone through once before a planet
    // line is written.
    for (size_t i = 0; i < slots; ++i)
        if (player->planetData[i]) ++known;
    player->nplanets = static_cast<int16_t>(known);
    if (std::fprintf(stream, "%d\n", known) < 0) return fsWriteError;
    for (size_t i = 0; i < slots; ++i) {
        const PlanetData* planet = player->planetData[i];
        if (planet && writePlanetLine(stream, *planet) != fsOk) return fsWriteError;
    }
    // Buffered text may fail only when it is flushed, so the result waits for that.
    if (std::ferror(stream) || std::fflush(stream) != 0) return fsWriteError;
    return fsOk;
}

FileStatus writeBasFile(Player* player, const std::string& fileBase)
{
    return writeBaseList(player, fileBase, extBasesBinary, writeBasRecords);
}

FileStatus writeNasFile(Player* player, const std::string& fileBase)
{
    return writeBaseList(player, fileBase, extBasesText, writeNasRecords);
}
