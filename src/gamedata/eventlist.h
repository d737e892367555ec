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
// - A stored word 0xFFFF reads as the end of the file, so no field can carry -1: a code word
//   0xFFFF within the whole records, or a parameter word 0xFFFF anywhere, fails the parse.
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

#include <cstdint>
#include <cstdio>
#include <string>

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

// The 8 bytes of an event in the binary form, words high byte first.
void encodeEventRecord(const EventRecord& event, uint8_t bytes[eventRecordSize]);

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
// Results: fsOk; fsFormatError for a text line without four numbers, a failed range check, a
// planet event of a player without a planet table, or in the binary form a code word 0xFFFF
// within the whole records, a code word that cannot be read, or a parameter word 0xFFFF;
// fsReadError (binary) when the stream reports an error while the three parameters of a record
// are read (also after a parameter word 0xFFFF of that record); fsNoMemory when a planet record
// cannot be allocated. A parse stops at its first failure; the events applied before it stay
// applied.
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

// Applies one event to the player (the rules both parsers share). `topFiveCount` is the parse's
// running count of evTopFive records; `fileName` fills the star-date warning. Returns fsOk, or
// the status that ends the parse (see above).
//
// - evStarDate: a gameBase.starDate of 0 takes param1; another differing date only prints
//   "warning: %s out of date (%d)\n" (file name, param1) to standard error unless optQuiet.
// A record that fails checkEventRecord is a format error; nothing of it is applied.
// - evForts, evBonus, evOwner, evPosition: param1 is a planet; its record is created when missing
// and its forts, bonus (low 8 bits, signed), owner or x and y (low 8
//   bits each) are set. `changed` becomes 1 when the record was created now or a stored value
//   differed from the parameter (forts: only a known one, not -1).
// - evShipLost, evEnemyShipLost, evAttack: only checked.
// - evOwnScore: the player's rank, score and scoreGain.
// - evTopFive: the count rises and player param1 gets rank = the count,
//   score and scoreGain.
// - evAnonScore: for a place 1 to nplayers, anonymousScores[place - 1] := param2; any other
//   place is ignored.
// - evTechLevel: techPoints and prevTechPoints := param2, techLevel
//   and prevTechLevel := param3.
FileStatus applyEvent(Player* player, const EventRecord& event, int& topFiveCount,
                      const std::string& fileName);
