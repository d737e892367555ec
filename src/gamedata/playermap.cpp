#include "playermap.h"

#include "extensions.h"
#include "fileio.h"
#include "foundline.h"
#include "playerdata.h"

namespace {

// Reads the next line into `numbers`, as many as it holds up to `wanted`, and tells how many.
// Returns -1 at the end of the file.
int readNumbers(TextLineReader& lines, int16_t* numbers, int wanted)
{
    const char* cursor = lines.next();
    if (!cursor) return -1;
    int found = 0;
    // The bound is tested first, so parseSigned never runs for a number beyond `wanted`. The cast
    // keeps the low 16 bits: 65537 is stored as 1.
    for (int32_t value = 0; found < wanted && parseSigned(cursor, value); ++found)
        numbers[found] = static_cast<int16_t>(value);
    return found;
}

}  // namespace

FileStatus parsePlayerMap(FILE* stream, Player* player, int& count, int16_t strict,
                          const std::string& fileName)
{
    count = 0;
    if (!player) return fsFormatError;
    TextLineReader lines(stream);
    int16_t numbers[4] = {};

    int found = readNumbers(lines, numbers, 1);
    if (found < 0) return fsReadError;
    if (found < 1) return fsFormatError;
    const int16_t mapDate = numbers[0];
    if (mapDate != gameBase.starDate) {
        if (strict) return fsVersionMismatch;
        if (gameBase.starDate == 0)
            gameBase.starDate = mapDate;
        else if (!optQuiet)
            std::fprintf(stderr, "warning: %s out of date (%d)\n", fileName.c_str(), mapDate);
    }

    found = readNumbers(lines, numbers, 1);
    if (found < 0) return fsReadError;
    if (found < 1) return fsFormatError;
    if (numbers[0] != gameBase.maxMapSize) return fsVersionMismatch;

    // Only -1 ends the loop; an empty line gives 0 and so reaches the format error below.
    while ((found = readNumbers(lines, numbers, 4)) >= 0) {
        if (found < 4) return fsFormatError;
        ++count;
        uint16_t isNew = 0;
        MapPlanet* entry = findMapPlanet(player, numbers[0], &isNew);
        // With isNew passed, a null entry means a failed allocation, so lastError holds the 5 just
        // set.
        if (!entry) return static_cast<FileStatus>(lastError & 0xFF);
        entry->x = numbers[1];
        entry->y = numbers[2];
        entry->status = static_cast<uint16_t>(numbers[3]);
        if (entry->status == psOwn) {
            entry->spyRange = spyRangeForLevel(player->techLevel[1]);
            entry->owner = player->number;
        } else {
            entry->spyRange = 0;
        }
    }
    return fsOk;
}

FileStatus readPlayerMap(Player* player, const std::string& fileBase, int16_t strict)
{
    if (!player) return fsFormatError;
    std::string fileName;
    FileHandle file = openPlayerInput(fileBase, extPlayerMap, "r", "reading %s ... ", &fileName);
    if (!file) return fsCannotOpen;
    int count = 0;
    const FoundPlanetsLine found(count);
    return parsePlayerMap(file.get(), player, count, strict, fileName);
}
