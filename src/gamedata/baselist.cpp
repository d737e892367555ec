/*
 * Reads a player's base list from its text or binary form into the player's planet records. The
 * two public readers share one routine that opens the file, runs the matching parser and reports
 * the count, and both parsers store their records through fillRecord. Records are written as they
 * are read and are not rolled back, so a caller that falls back to the other form after a failure
 * has to empty the planet table first.
 */
#include "baselist.h"

#include "extensions.h"
#include "fileio.h"
#include "foundline.h"
#include "planetrecord.h"
#include "playerdata.h"

namespace {

// Stores one base-list record into the player's PlanetData of its planet, in place.
FileStatus fillRecord(Player* player, const PlanetData& record)
{
    uint16_t isNew = 0;
    PlanetData* planet = getPlanetData(player, record.number, &isNew);
    // getPlanetData leaves its reason in lastError, whose low byte is taken as the status.
    if (!planet) return static_cast<FileStatus>(lastError & 0xFF);
    planet->inBaseList = 1;
    planet->x = record.x;
    planet->y = record.y;
    if (record.owner != 0) planet->owner = record.owner;
    // The copied range starts behind the number, position and owner, so it cannot undo the owner
    // rule above.
    copyPlanetFields(record, *planet, pfNatDef, pfPlanetWordD);
    return fsOk;
}

FileStatus readBaseList(Player* player, const std::string& fileBase, int* count, bool binary)
{
    if (!player) return fsFormatError;
    FileHandle file = openPlayerInput(fileBase, binary ? extBasesBinary : extBasesText,
                                      binary ? "rb" : "r", "reading %s ... ");
    if (!file) return fsCannotOpen;
    FILE* stream = file.get();
    int found = 0;
    // Declared after found, so it is destroyed before it, and ahead of the parse, so it is also
    // destroyed when the parse throws.
    const FoundPlanetsLine line(found);
    // The division drops a partial record at the end: 32010 bytes give 500 records.
    FileStatus status = binary
                            ? parseBasFile(fileLength(stream) / static_cast<int32_t>(basRecordSize),
                                           stream, player, found)
                            : parseNasFile(stream, player, found);
    file.reset();
    player->changed = 0;
    if (count) *count = found;
    return status;
}

}  // namespace

FileStatus parseNasFile(FILE* stream, Player* player, int& count)
{
    count = 0;
    if (!player) return fsFormatError;
    TextLineReader reader(stream);
    const char* line = reader.next();
    if (!line) return fsReadError;
    const char* cursor = line;
    const uint32_t expected = parseListNumber(cursor);

    uint32_t lines = 0;
    while ((line = reader.next())) {
        PlanetData record;
        parsePlanetFields(line, record);
        FileStatus status = fillRecord(player, record);
        if (status != fsOk) return status;
        ++lines;
    }
    // The count line can be checked only after the last line, when the planets are already stored.
    // An announced 3 with 2 lines behind it returns fsReadError with both planets filled. A planet
    // listed twice counts as two lines, and its later line overwrites the earlier.
    if (lines != expected) return fsReadError;
    count = static_cast<int>(lines);
    return fsOk;
}

FileStatus parseBasFile(int32_t records, FILE* stream, Player* player, int& count)
{
    count = 0;
    if (!player) return fsFormatError;
    if (records != gameBase.maxPlanets) return fsFormatError;
    for (int32_t i = 0; i < records; ++i) {
        BasRecord bytes;
        if (std::fread(bytes.bytes, 1, basRecordSize, stream) != basRecordSize) return fsReadError;
        // Skipped only after its bytes were read, so the stream and i stay in step.
        if (isEmptyRecord(bytes)) continue;
        PlanetData record;
        decodeBasRecord(bytes, record);
        // The planet number comes from the position in the file, record 0 being planet 1, and is
        // set after the decoding so that it has the last word.
        record.number = static_cast<int16_t>(i + 1);
        FileStatus status = fillRecord(player, record);
        if (status != fsOk) return status;
        ++count;
    }
    return fsOk;
}

FileStatus readNasFile(Player* player, const std::string& fileBase, int* count)
{
    return readBaseList(player, fileBase, count, false);
}

FileStatus readBasFile(Player* player, const std::string& fileBase, int* count)
{
    return readBaseList(player, fileBase, count, true);
}
