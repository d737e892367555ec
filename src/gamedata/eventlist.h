// The event list (text .vln, binary .vlb) and its readers.
//
// An event list tells one player what happened in a turn: the star date, facts about single
// planets, ship losses and attacks, scores and the player's tech levels. Both forms carry the
// same records, one EventRecord per line or per 8 bytes, with no header and no count.
//
// Text form: one event per line; a line begins with four signed decimal numbers ("%d"-style,
// blanks or tabs before and between them): code, param1, param2, param3. Whatever follows the
// fourth number is ignored (the converters put a German description there). A line that does not
// begin with four numbers, an empty line included, is a format error. Each number keeps its low
// 16 bits, also one outside the 16-bit range. Lines end in LF or CR LF and hold at most 2046
// characters; a longer line is taken apart after its 2047th character.
//
// Binary form: records of 8 bytes, four 16-bit two's-complement words stored high byte first:
//
//   offset  size  field
//   0       2     code
//   2       2     param1
//   4       2     param2
//   6       2     param3
//
// Quirks the binary form carries:
// - The record count is the file length / 8; 1 to 7 bytes behind the last whole record are
//   ignored. The count is kept in 32 bits, so lists of 32768 records and more are read whole.
// - A stored word 0xFFFF reads as the end of the file, so no field can carry -1: a word 0xFFFF
//   anywhere within the whole records fails the parse.
//
// The codes and their parameters (a dash: not used):
//
//   code  name             param1        param2         param3
//   0     evStarDate       star date     -              -
//   1     evForts          planet        forts          -
//   2     evBonus          planet        bonus          -
//   3     evOwner          planet        owner          -
//   4     evPosition       planet        x              y
//   5     evShipLost       ship          ship type      planet
//   6     evEnemyShipLost  ship type     planet         -
//   7     evAttack         planet        player         ships
//   50    evOwnScore       rank          score          score gain
//   51    evTopFive        player        score          score gain
//   52    evAnonScore      place         score          -
//   101   evTechLevel      tech area     tech points    tech level
//
// Every other code is a valid record that is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamemodel.h"

enum EventCode : int16_t {
    evStarDate = 0,
    evForts = 1,
    evBonus = 2,
    evOwner = 3,
    evPosition = 4,
    evShipLost = 5,
    evEnemyShipLost = 6,
    evAttack = 7,
    evOwnScore = 50,
    evTopFive = 51,
    evAnonScore = 52,
    evTechLevel = 101,
};

constexpr size_t eventRecordSize = 8;

// One event: its code and three parameters.
struct EventRecord {
    int16_t code = 0;
    int16_t param1 = 0;
    int16_t param2 = 0;
    int16_t param3 = 0;
};

// The 8 bytes of an event in the binary form, words high byte first, and the event they hold.
void encodeEventRecord(const EventRecord& event, uint8_t bytes[eventRecordSize]);
EventRecord decodeEventRecord(const uint8_t bytes[eventRecordSize]);

// Reads the records of a binary event list from an open stream, a block at a time, each through
// decodeEventRecord: the reader of every program that reads the binary form. The list holds the
// stream's length / 8 records; the bytes behind the last whole record are not read. The stream
// stays open and belongs to the caller; the reader must be the only one to read from it.
class EventRecordReader {
public:
    explicit EventRecordReader(FILE* stream);
    // The next record into `event`; false at the end of the list and at its first fault.
    bool next(EventRecord& event);
    // Once next() gave false: fsOk when every record was read; fsFormatError when a word 0xFFFF
    // stands in a record, or the code word of one cannot be read; fsReadError when the stream
    // reports a read error while the parameters of a record are read.
    FileStatus status() const { return status_; }

private:
    bool refill();
    FILE* stream_;
    int32_t unread_;              // records of the list not yet taken from the stream
    std::vector<uint8_t> block_;  // records taken from the stream, [at_, size_) not yet given
    size_t at_ = 0;
    size_t size_ = 0;
    size_t cutRecord_ = SIZE_MAX;  // the place of a record that the stream failed within
    FileStatus status_ = fsOk;
};

// Reads the event list fileBase + ".vln" (text) or fileBase + ".vlb" (binary) and applies its
// events to the player, the player's planet data and gameBase. The file is opened through
// openInputFile and closed before the call returns. With optVerbose, "reading %s ...\n" with the
// file name goes to standard error before parsing. Returns fsCannotOpen (nothing else happens)
// when the file cannot be opened or its name would be longer than maxFileNameLength,
// fsFormatError for no player, else the parser's status.
FileStatus readEventListText(Player* player, const std::string& fileBase);
FileStatus readEventListBinary(Player* player, const std::string& fileBase);

// Parse an open event-list stream to its end and apply every event in file order. The stream
// stays open and belongs to the caller; `fileName` (stem and extension) serves only the star-date
// warning. The count of evTopFive records, which gives their ranks, starts at 0 in every call.
//
// Results: fsOk; fsFormatError for a text line without four numbers, a record that fails
// checkEventRecord, a planet event of a player without a planet table, or a binary record that
// EventRecordReader refuses; fsReadError when the binary stream fails within a record's
// parameters; fsNoMemory when a planet record cannot be allocated. A parse stops at its first
// failure; the events applied before it stay applied.
FileStatus parseEventListText(Player* player, FILE* stream, const std::string& fileName);
FileStatus parseEventListBinary(Player* player, FILE* stream, const std::string& fileName);

// The range checks of one event, which the event readers and the list converter's event
// conversion share: for evForts, evBonus, evOwner and evPosition param1 is a planet (1 to
// maxPlanets); for evShipLost param2 a ship type (1 to nshiptypes) and param3 a planet; for
// evEnemyShipLost param1 a ship type and param2 a planet; for evAttack param1 a planet and param2
// a player (1 to nplayers); for evTopFive param1 a player; for evTechLevel param1 a tech area (0
// to 6). Every other code passes. All comparisons are of signed 16-bit numbers with gameBase's
// fields.
bool checkEventRecord(const EventRecord& event);

// Applies one event to the player, its planet records and gameBase by the rules both parsers
// share, counting evTopFive records in `topFiveCount`; fsOk, or the status that ends the parse.
FileStatus applyEvent(Player* player, const EventRecord& event, int& topFiveCount,
                      const std::string& fileName);
