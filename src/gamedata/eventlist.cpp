#include "eventlist.h"

#include "extensions.h"
#include "fileio.h"
#include "playerdata.h"

namespace {

bool isPlanet(int16_t value)
{
    return value >= 1 && value <= gameBase.maxPlanets;
}

bool isShipType(int16_t value)
{
    return value >= 1 && value <= gameBase.nshiptypes;
}

bool isPlayer(int16_t value)
{
    return value >= 1 && value <= gameBase.nplayers;
}

// The planet record of a planet event, created when missing. On failure the status comes from
// lastError as getPlanetData left it.
PlanetData* eventPlanet(Player* player, int16_t number, bool& created, FileStatus& status)
{
    uint16_t isNew = 0;
    PlanetData* planet = getPlanetData(player, number, &isNew);
    if (!planet) status = static_cast<FileStatus>(lastError & 0xFF);
    created = isNew != 0;
    return planet;
}

FileStatus readEventList(Player* player, const std::string& fileBase, const char* extension,
                         const char* mode, FileStatus (*parse)(Player*, FILE*, const std::string&))
{
    if (!player) return fsFormatError;
    std::string fileName;
    FileHandle file = openPlayerInput(fileBase, extension, mode, "reading %s ...\n", &fileName);
    if (!file) return fsCannotOpen;
    return parse(player, file.get(), fileName);
}

}  // namespace

void encodeEventRecord(const EventRecord& event, uint8_t bytes[eventRecordSize])
{
    const int16_t words[4] = {event.code, event.param1, event.param2, event.param3};
    for (int i = 0; i < 4; ++i) {
        const uint16_t word = static_cast<uint16_t>(words[i]);
        bytes[2 * i] = static_cast<uint8_t>(word >> 8);
        bytes[2 * i + 1] = static_cast<uint8_t>(word & 0xFF);
    }
}

bool checkEventRecord(const EventRecord& event)
{
    switch (event.code) {
    case evForts:
    case evBonus:
    case evOwner:
    case evPosition:
        return isPlanet(event.param1);
    case evShipLost:
        return isShipType(event.param2) && isPlanet(event.param3);
    case evEnemyShipLost:
        return isShipType(event.param1) && isPlanet(event.param2);
    case evAttack:
        return isPlanet(event.param1) && isPlayer(event.param2);
    case evTopFive:
        return isPlayer(event.param1);
    case evTechLevel:
        return event.param1 >= 0 && event.param1 < techAreas;
    default:
        return true;
    }
}

FileStatus applyEvent(Player* player, const EventRecord& event, int& topFiveCount,
                      const std::string& fileName)
{
    if (!player) return fsFormatError;
    if (!checkEventRecord(event)) return fsFormatError;
    FileStatus status = fsOk;
    bool created = false;
    PlanetData* planet = nullptr;

    switch (event.code) {
    case evStarDate:
        if (gameBase.starDate == 0) {
            gameBase.starDate = event.param1;
        } else if (gameBase.starDate != event.param1 && !optQuiet) {
            std::fprintf(stderr, "warning: %s out of date (%d)\n", fileName.c_str(), event.param1);
        }
        return fsOk;

    case evForts:
        if (!(planet = eventPlanet(player, event.param1, created, status))) return status;
        // A stored -1 means "unknown", so learning the forts of such a planet is no change.
        if (created || (planet->forts != event.param2 && planet->forts != -1)) player->changed = 1;
        planet->forts = event.param2;
        return fsOk;

    case evBonus:
        if (!(planet = eventPlanet(player, event.param1, created, status))) return status;
        if (created || planet->bonus != event.param2) player->changed = 1;
        planet->bonus = static_cast<int8_t>(event.param2);
        return fsOk;

    case evOwner:
        if (!(planet = eventPlanet(player, event.param1, created, status))) return status;
        if (created || planet->owner != event.param2) player->changed = 1;
        planet->owner = static_cast<uint8_t>(event.param2);
        return fsOk;

    case evPosition:
        if (!(planet = eventPlanet(player, event.param1, created, status))) return status;
        if (created || planet->x != event.param2 || planet->y != event.param3) player->changed = 1;
        planet->x = static_cast<uint8_t>(event.param2);
        planet->y = static_cast<uint8_t>(event.param3);
        return fsOk;

    case evShipLost:
    case evEnemyShipLost:
    case evAttack:
        return fsOk;

    case evOwnScore:
        player->rank = event.param1;
        player->score = event.param2;
        player->scoreGain = event.param3;
        return fsOk;

    case evTopFive: {
        ++topFiveCount;
        // A table shorter than nplayers, or a slot left empty by a failed allocation, gets no
        // score; the count still rises, so the next record keeps its place.
        if (Player* ranked = findPlayer(gameBase, event.param1)) {
            ranked->rank = static_cast<int16_t>(topFiveCount);
            ranked->score = event.param2;
            ranked->scoreGain = event.param3;
        }
        return fsOk;
    }

    case evAnonScore:
        if (isPlayer(event.param1) && event.param1 <= maxPlayers)
            gameBase.anonymousScores[event.param1 - 1] = event.param2;
        return fsOk;

    case evTechLevel:
        player->techPoints[event.param1] = event.param2;
        player->techLevel[event.param1] = event.param3;
        player->prevTechPoints[event.param1] = event.param2;
        player->prevTechLevel[event.param1] = event.param3;
        return fsOk;

    default:
        return fsOk;
    }
}

FileStatus parseEventListText(Player* player, FILE* stream, const std::string& fileName)
{
    if (!player) return fsFormatError;
    int topFiveCount = 0;
    TextLineReader lines(stream);
    while (const char* line = lines.next()) {
        const char* cursor = line;
        int32_t numbers[4] = {};
        for (int32_t& number : numbers)
            if (!parseSigned(cursor, number)) return fsFormatError;
        // A number outside the 16-bit range keeps its low 16 bits.
        const EventRecord event = {
            static_cast<int16_t>(numbers[0]), static_cast<int16_t>(numbers[1]),
            static_cast<int16_t>(numbers[2]), static_cast<int16_t>(numbers[3])};
        FileStatus status = applyEvent(player, event, topFiveCount, fileName);
        if (status != fsOk) return status;
    }
    return fsOk;
}

FileStatus parseEventListBinary(Player* player, FILE* stream, const std::string& fileName)
{
    if (!player) return fsFormatError;
    const int32_t records = fileLength(stream) / static_cast<int32_t>(eventRecordSize);
    int32_t done = 0;
    int topFiveCount = 0;
    for (;;) {
        // After the last whole record one more word is read and ignored; a code word that reads
        // as the end mark (the end of the file, a read error or a stored 0xFFFF) before it leaves
        // records unread, which is a format error below.
        const int16_t code = readWordBE(stream);
        if (code == -1 || done >= records) break;
        EventRecord event;
        event.code = code;
        // All three parameters are read before any is tested: a stored 0xFFFF followed by a
        // failing read within the same record is a read error, not a format error.
        event.param1 = readWordBE(stream);
        event.param2 = readWordBE(stream);
        event.param3 = readWordBE(stream);
        if (event.param1 == -1 || event.param2 == -1 || event.param3 == -1)
            return std::ferror(stream) ? fsReadError : fsFormatError;
        FileStatus status = applyEvent(player, event, topFiveCount, fileName);
        if (status != fsOk) return status;
        ++done;
    }
    return done == records ? fsOk : fsFormatError;
}

FileStatus readEventListText(Player* player, const std::string& fileBase)
{
    return readEventList(player, fileBase, extEventsText, "r", parseEventListText);
}

FileStatus readEventListBinary(Player* player, const std::string& fileBase)
{
    return readEventList(player, fileBase, extEventsBinary, "rb", parseEventListBinary);
}
