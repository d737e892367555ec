#include "eventlist.h"

#include <algorithm>

#include "extensions.h"
#include "fileio.h"
#include "playerdata.h"

namespace {

// Records taken from the stream at a time: 32 KB.
constexpr size_t blockRecords = 4096;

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

// A planet event (evForts, evBonus, evOwner, evPosition): the planet's record, created when
// missing, takes the parameters, and `changed` becomes 1 when the record is new or a stored value
// differed. When the record cannot be had, the status comes from lastError as getPlanetData left
// it.
FileStatus applyPlanetEvent(Player* player, const EventRecord& event)
{
    uint16_t isNew = 0;
    PlanetData* planet = getPlanetData(player, event.param1, &isNew);
    if (!planet) return static_cast<FileStatus>(lastError & 0xFF);
    bool differs = false;
    switch (event.code) {
    case evForts:
        // A stored -1 means "unknown", so learning the forts of such a planet is no change.
        differs = planet->forts != event.param2 && planet->forts != -1;
        planet->forts = event.param2;
        break;
    case evBonus:
        differs = planet->bonus != event.param2;
        planet->bonus = static_cast<int8_t>(event.param2);
        break;
    case evOwner:
        differs = planet->owner != event.param2;
        planet->owner = static_cast<uint8_t>(event.param2);
        break;
    default:
        differs = planet->x != event.param2 || planet->y != event.param3;
        planet->x = static_cast<uint8_t>(event.param2);
        planet->y = static_cast<uint8_t>(event.param3);
        break;
    }
    if (isNew || differs) player->changed = 1;
    return fsOk;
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

EventRecord decodeEventRecord(const uint8_t bytes[eventRecordSize])
{
    int16_t words[4];
    for (int i = 0; i < 4; ++i)
        words[i] =
            static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]));
    return {words[0], words[1], words[2], words[3]};
}

EventRecordReader::EventRecordReader(FILE* stream)
    : stream_(stream), unread_(fileLength(stream) / static_cast<int32_t>(eventRecordSize))
{
    block_.resize(std::min<size_t>(static_cast<size_t>(unread_), blockRecords) * eventRecordSize);
}

bool EventRecordReader::refill()
{
    if (unread_ == 0) return false;
    const size_t wanted = std::min<size_t>(static_cast<size_t>(unread_), blockRecords);
    const size_t bytes = wanted * eventRecordSize;
    const size_t got = std::fread(block_.data(), 1, bytes, stream_);
    at_ = 0;
    size_ = bytes;
    unread_ -= static_cast<int32_t>(wanted);
    if (got < bytes) {
        // The stream ended or failed within the list. A word that cannot be read whole reads as
        // the end mark, as readWordBE gives it, so the record it stands in is the last one read.
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(got / 2 * 2), block_.end(), 0xFF);
        size_ = (got / eventRecordSize + 1) * eventRecordSize;
        if (std::ferror(stream_)) cutRecord_ = size_ - eventRecordSize;
        unread_ = 0;
    }
    return true;
}

bool EventRecordReader::next(EventRecord& event)
{
    if (at_ == size_ && !refill()) return false;
    const size_t at = at_;
    event = decodeEventRecord(block_.data() + at);
    at_ += eventRecordSize;
    // A stored 0xFFFF reads as the end of the file, so no field can carry -1. A code word 0xFFFF
    // ends the list before its last record. A parameter word 0xFFFF is a format error, but a
    // read error when the stream failed within the same record: all three parameters are read
    // before any is tested.
    if (event.code == -1) {
        status_ = fsFormatError;
    } else if (event.param1 == -1 || event.param2 == -1 || event.param3 == -1) {
        status_ = at == cutRecord_ ? fsReadError : fsFormatError;
    } else {
        return true;
    }
    at_ = size_ = 0;
    unread_ = 0;
    return false;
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

    switch (event.code) {
    case evStarDate:
        if (gameBase.starDate == 0) {
            gameBase.starDate = event.param1;
        } else if (gameBase.starDate != event.param1 && !optQuiet) {
            std::fprintf(stderr, "warning: %s out of date (%d)\n", fileName.c_str(), event.param1);
        }
        return fsOk;

    case evForts:
    case evBonus:
    case evOwner:
    case evPosition:
        return applyPlanetEvent(player, event);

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
    int topFiveCount = 0;
    EventRecordReader records(stream);
    EventRecord event;
    while (records.next(event)) {
        FileStatus status = applyEvent(player, event, topFiveCount, fileName);
        if (status != fsOk) return status;
    }
    return records.status();
}

FileStatus readEventListText(Player* player, const std::string& fileBase)
{
    return readEventList(player, fileBase, extEventsText, "r", parseEventListText);
}

FileStatus readEventListBinary(Player* player, const std::string& fileBase)
{
    return readEventList(player, fileBase, extEventsBinary, "rb", parseEventListBinary);
}
