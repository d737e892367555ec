// The fleet list (text .fln, binary .flb): its fleet record, its readers and its writers.
//
// A fleet list holds a player's fleets in fleet order, at most 200 of them; each fleet is the 22
// values from `number` to `fleetBytesB` of a Fleet. fln2flb reads the text form and writes the
// binary one, flb2fln the other way round; no other program reads or writes fleet lists, and
// their readers are the only ones that create Fleet records.
//
// Binary fleet record (FlbRecord, 26 bytes, no padding). Words are 16-bit two's-complement values
// stored high byte first; bytes are unsigned except fleetBytesA[7].
//
//   no.     offset  width  field
//   1       0       2      number
//   2       2       2      fleetValue1
//   3       4       2      fleetValue2
//   4       6       2      fleetValue3
//   5-13    8-16    1      fleetBytesA[0] to [8]; [7] (no. 12, offset 15) signed
//   14-22   17-25   1      fleetBytesB[0] to [8]
//
// The lists only carry these values; what they mean is the game's affair.
//
// Binary form (FlbFile): no header; the records follow one another in fleet order. The number of
// fleets is the file length / 26; 1 to 25 bytes left over at the end are ignored. A word 0xFFFF
// is read as it stands (-1).
//
// Text form (FlnFile): one line per fleet in fleet order, no header and no count line. A line
// holds the 22 values in record order as decimal numbers separated by single blanks, ended by a
// line feed (CR LF is read too). Written values: words signed (-32768 to 32767), bytes unsigned
// (0 to 255) except fleetBytesA[7], which is written signed (-128 to 127). Read values: blanks and
// tabs are skipped before each number, which may carry a minus sign (the writer's negative
// values); a word keeps the low 16 bits of the number read, a byte the low 8, so text written by
// the writer reads back to the same bytes. A missing number reads as 0 (an empty line is a
// fleet of zeros), anything after the 22nd number is ignored. A line holds at most 2046
// characters before its line end; a longer one is taken apart after its 2047th character and each
// piece is a line of its own.
//
// The description below is the only one: the readers and writers of both forms take field order,
// widths and signedness from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gamemodel.h"
#include "recordfield.h"

constexpr int fleetFieldCount = 22;
constexpr size_t flbRecordSize = 26;

// How one field of the fleet record is stored (recordfield.h).
using FleetField = RecordField<Fleet>;

#define VX_FLEET_FIELD(kind, name, offset, member) \
    FleetField::kind(name, offset, offsetof(Fleet, member))
#define VX_FLEET_BYTES(row, offset, kind7)                     \
    VX_FLEET_FIELD(byte, #row "[0]", offset, row[0]),          \
        VX_FLEET_FIELD(byte, #row "[1]", offset + 1, row[1]),  \
        VX_FLEET_FIELD(byte, #row "[2]", offset + 2, row[2]),  \
        VX_FLEET_FIELD(byte, #row "[3]", offset + 3, row[3]),  \
        VX_FLEET_FIELD(byte, #row "[4]", offset + 4, row[4]),  \
        VX_FLEET_FIELD(byte, #row "[5]", offset + 5, row[5]),  \
        VX_FLEET_FIELD(byte, #row "[6]", offset + 6, row[6]),  \
        VX_FLEET_FIELD(kind7, #row "[7]", offset + 7, row[7]), \
        VX_FLEET_FIELD(byte, #row "[8]", offset + 8, row[8])

// The 22 fields in record order; field no. n of the table above is entry n - 1.
inline constexpr FleetField fleetFields[fleetFieldCount] = {
    VX_FLEET_FIELD(word, "number", 0, number),
    VX_FLEET_FIELD(word, "fleetValue1", 2, fleetValue1),
    VX_FLEET_FIELD(word, "fleetValue2", 4, fleetValue2),
    VX_FLEET_FIELD(word, "fleetValue3", 6, fleetValue3),
    VX_FLEET_BYTES(fleetBytesA, 8, signedByte),
    VX_FLEET_BYTES(fleetBytesB, 17, byte),
};

#undef VX_FLEET_BYTES
#undef VX_FLEET_FIELD

// One binary record as its bytes.
struct FlbRecord {
    uint8_t bytes[flbRecordSize] = {};
};

// Encode and decode the 22 fields field by field, words high byte first. Decoding leaves the
// previous-turn part of the Fleet as it was.
void encodeFlbRecord(const Fleet& fleet, FlbRecord& record);
void decodeFlbRecord(const FlbRecord& record, Fleet& fleet);

// Reads the 22 fields of a text fleet line, one number after the other from `line`, with the
// text lists' number scanner (parseListNumber: digits with an optional minus), each keeping its
// low 8 or 16 bits. A missing number reads as 0, numbers behind the 22nd are ignored.
void parseFleetFields(const char* line, Fleet& fleet);

// The text line of a fleet, with its line feed: the 22 fields as the writer prints them.
constexpr size_t fleetLineMaxLength = fleetFieldCount * 7;
size_t formatFleetLine(const Fleet& fleet, char* buffer);

// Read the fleet list fileBase + ".fln" (text) or fileBase + ".flb" (binary) into the player's
// fleets. The file is opened through openPlayerFile (case-blind, never a directory); when it
// cannot be opened, or its name would be longer than maxFileNameLength, the result is
// fsCannotOpen. With optVerbose, "reading %s ...\n" with the file name goes to standard error
// before the parse. The file is closed and the parser's status returned; fsFormatError for no
// player.
FileStatus readFlnFile(Player* player, const std::string& fileBase);
FileStatus readFlbFile(Player* player, const std::string& fileBase);

// Fill the player's fleets from an open stream (which stays open and belongs to the caller).
// The fleets read replace the player's fleets, and nfleets becomes their count, only when the
// whole list has been read: after a failure the player's fleets and nfleets are as they were.
//
// parseFlnFile: every line makes a fleet. Results: fsOk; fsFormatError at a 201st line (an empty
// one too); fsNoMemory.
// parseFlbFile: the fleet count is the stream's length / 26. Results: fsOk; fsFormatError for
// more than 200 records, before anything is read; fsReadError when a record cannot be read
// whole; fsNoMemory.
FileStatus parseFlnFile(Player* player, FILE* stream);
FileStatus parseFlbFile(Player* player, FILE* stream);

// Write the player's fleet list as fileBase + ".flb" (binary) or fileBase + ".fln" (text),
// replacing an older file of that name only when the new one is complete (replaceFile): with
// optVerbose, "writing %s ...\n" with the file name goes to standard error once the new file has
// been created. Results: fsOk; fsCannotCreate when the file cannot be created or replaced (a
// directory of that name, a name longer than maxFileNameLength or than the file system takes);
// fsWriteError when a write, the flush or the close fails. On a failure the older file stays as
// it was. The player's `changed` is not touched.
FileStatus writeFlbFile(Player* player, const std::string& fileBase);
FileStatus writeFlnFile(Player* player, const std::string& fileBase);

// Write fleets 1 to nfleets in table order on an open stream: the binary records (exactly
// nfleets x 26 bytes), or the text lines. Each stops with fsWriteError at the first record or
// line that the stream does not take (its error indicator is tested after each), and for no
// player; else fsOk.
FileStatus writeFlbRecords(Player* player, FILE* stream);
FileStatus writeFlnRecords(Player* player, FILE* stream);
