/*
 * Moves a player's fleets between Fleet records and the two list forms, with fleetFields giving
 * both forms the same order, widths and signs. Reading fills a table of its own, one fleet per
 * line or record, and hands it to the player only after the last one. Writing walks the player's
 * table and sends each fleet as one record or line. The functions that take a stream hold the
 * format work; those that take a file base add opening, naming and replacing around them.
 */
#include "fleetlist.h"

#include <new>
#include <utility>
#include <vector>

#include "extensions.h"
#include "fileio.h"

namespace {

using FleetTable = std::vector<std::unique_ptr<Fleet>>;

// A new fleet at the end of the table being read, or none when memory runs out.
Fleet* appendFleet(FleetTable& fleets)
{
    // The pointer owns the fleet before the table grows, so it is freed if it never gets in. The
    // address given back is the Fleet's own and stays valid when the table grows again.
    std::unique_ptr<Fleet> fleet(new (std::nothrow) Fleet());
    if (!fleet) return nullptr;
    fleets.push_back(std::move(fleet));
    return fleets.back().get();
}

// The fleets of a whole list take the place of the player's fleets. Until then the player keeps
// the fleets it had, so a list that fails part way leaves no count that names half-read fleets.
void takeFleets(Player* player, FleetTable& fleets)
{
    // The count is taken before the move empties the source. It fits 16 bits because both parsers
    // stop at maxFleets.
    player->nfleets = static_cast<int16_t>(fleets.size());
    player->fleets = std::move(fleets);
}

FileStatus readFleetList(Player* player, const std::string& fileBase, bool binary)
{
    if (!player) return fsFormatError;
    std::string fileName;
    FileHandle file = openPlayerFile(fileBase, binary ? extFleetsBinary : extFleetsText,
                                     binary ? "rb" : "r", &fileName);
    if (!file) return fsCannotOpen;
    if (optVerbose) std::fprintf(stderr, "reading %s ...\n", fileName.c_str());
    // The handle keeps ownership while the parser runs on the raw stream.
    return binary ? parseFlbFile(player, file.get()) : parseFlnFile(player, file.get());
}

// The fleets the player holds, in table order: at most nfleets of them. fsWriteError for no
// player, else the first status other than fsOk that `visit` gives.
template <typename Visit>
FileStatus forEachFleet(const Player* player, Visit visit)
{
    if (!player) return fsWriteError;
    // A negative nfleets becomes 0 here, since the cast alone would turn it into a huge count. The
    // loop also stops at the table's end: nfleets 5 with 3 entries visits 3.
    const size_t count = static_cast<size_t>(player->nfleets < 0 ? 0 : player->nfleets);
    for (size_t i = 0; i < count && i < player->fleets.size(); ++i) {
        const Fleet* fleet = player->fleets[i].get();
        if (!fleet) continue;
        FileStatus status = visit(*fleet);
        if (status != fsOk) return status;
    }
    return fsOk;
}

}  // namespace

void encodeFlbRecord(const Fleet& fleet, FlbRecord& record)
{
    // A word takes two bytes, high one first: number 258 is stored as 1, 2 at offsets 0 and 1.
    encodeFields(fleet, fleetFields, record.bytes);
}

void decodeFlbRecord(const FlbRecord& record, Fleet& fleet)
{
    decodeFields(record.bytes, fleet, fleetFields);
}

void parseFleetFields(const char* line, Fleet& fleet)
{
    const char* cursor = line;
    // The scanner moves the cursor past each number, so table order is reading order: "7 -1" gives
    // number 7, fleetValue1 -1 and 0 for the other 20 fields.
    for (const FleetField& field : fleetFields)
        setField(fleet, field, static_cast<int32_t>(parseListNumber(cursor)));
}

size_t formatFleetLine(const Fleet& fleet, char* buffer)
{
    return formatFieldLine(fleet, fleetFields, buffer);
}

FileStatus parseFlnFile(Player* player, FILE* stream)
{
    if (!player) return fsFormatError;
    FleetTable fleets;
    std::string line;
    while (readTextLine(stream, line, textLineLimit)) {
        // Tested after a line has been read, so a list of exactly maxFleets lines still passes.
        if (fleets.size() == static_cast<size_t>(maxFleets)) return fsFormatError;
        Fleet* fleet = appendFleet(fleets);
        if (!fleet) return fsNoMemory;
        parseFleetFields(line.c_str(), *fleet);
    }
    takeFleets(player, fleets);
    return fsOk;
}

FileStatus parseFlbFile(Player* player, FILE* stream)
{
    if (!player) return fsFormatError;
    // The division drops a partial record at the end: 60 bytes give 2 records and leave 8 bytes
    // unread.
    const int32_t records = fileLength(stream) / static_cast<int32_t>(flbRecordSize);
    if (records > maxFleets) return fsFormatError;
    FleetTable fleets;
    for (int32_t i = 0; i < records; ++i) {
        Fleet* fleet = appendFleet(fleets);
        if (!fleet) return fsNoMemory;
        FlbRecord record;
        // With an item size of 1 the result counts bytes, so a record cut short shows up here.
        // Returning drops the local table and leaves the player's fleets alone.
        if (std::fread(record.bytes, 1, flbRecordSize, stream) != flbRecordSize) return fsReadError;
        decodeFlbRecord(record, *fleet);
    }
    takeFleets(player, fleets);
    return fsOk;
}

FileStatus writeFlbRecords(Player* player, FILE* stream)
{
    return forEachFleet(player, [stream](const Fleet& fleet) {
        FlbRecord record;
        encodeFlbRecord(fleet, record);
        const bool taken = std::fwrite(record.bytes, 1, flbRecordSize, stream) == flbRecordSize;
        return taken && !std::ferror(stream) ? fsOk : fsWriteError;
    });
}

FileStatus writeFlnRecords(Player* player, FILE* stream)
{
    return forEachFleet(player, [stream](const Fleet& fleet) {
        // Seven characters a field are enough: the longest value, -32768, takes six, and a blank
        // or the line feed follows.
        char line[fleetLineMaxLength];
        const size_t length = formatFleetLine(fleet, line);
        const bool taken = std::fwrite(line, 1, length, stream) == length;
        return taken && !std::ferror(stream) ? fsOk : fsWriteError;
    });
}

FileStatus readFlnFile(Player* player, const std::string& fileBase)
{
    return readFleetList(player, fileBase, false);
}

FileStatus readFlbFile(Player* player, const std::string& fileBase)
{
    return readFleetList(player, fileBase, true);
}

FileStatus writeFlbFile(Player* player, const std::string& fileBase)
{
    // A null player is not tested here; forEachFleet turns it into fsWriteError.
    return replacePlayerFile(
        fileBase, extFleetsBinary,
        [player](FILE* stream) { return writeFlbRecords(player, stream); }, "writing %s ...\n");
}

FileStatus writeFlnFile(Player* player, const std::string& fileBase)
{
    return replacePlayerFile(
        fileBase, extFleetsText, [player](FILE* stream) { return writeFlnRecords(player, stream); },
        "writing %s ...\n");
}
