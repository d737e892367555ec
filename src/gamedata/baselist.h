// The base list (text .nas, binary .bas) and its readers.
//
// A base list holds a player's planet records for the whole universe, each the 45-field planet
// record of planetrecord.h. The readers fill the player's PlanetData records in place and mark
// each with inBaseList; the planet list and the events of the same turn are read after it and
// overwrite its values.
//
// Text form: line 1 holds the number of planet lines that follow, as the first number of the
// line (the rest of the line is ignored). Every further line holds one planet record: the 45
// fields as decimal numbers, the planet number first, separated by blanks or tabs, in any planet
// order. A number may carry a minus sign, as the suite's writer prints negative words and a
// negative bonus; a byte field keeps the low 8 bits of its number and a word field the low 16
// bits. A missing number reads as 0, numbers behind the 45th are ignored. Lines end in LF or
// CR LF and hold at most 2046 characters; a longer line is taken apart after its 2047th
// character.
//
// Binary form: no header; exactly maxPlanets records of 64 bytes (BasRecord), record i (from 0)
// belonging to planet i + 1, every word high byte first. The record count is the file length / 64,
// kept in 32 bits; bytes behind the last whole record are ignored. A record whose x, y and bonus
// bytes are all zero is empty: the player has no record of that planet. A word 0xFFFF is read as
// it stands (forts -1).
//
// Filling one record: the planet's PlanetData is created when missing, gets inBaseList 1, x and
// y, the owner unless the record's owner is 0 (which leaves the stored owner in place), and
// fields 5 to 45. There is no own-owner rule and no change test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "gamemodel.h"

// Reads the base list fileBase + ".nas" (text) or fileBase + ".bas" (binary) into the player's
// PlanetData records. The file is opened through openInputFile; when it cannot be opened (or its
// name would be longer than maxFileNameLength) the result is fsCannotOpen and nothing else
// happens, `count` included. Otherwise, with optVerbose, "reading %s ... " (no line end) with the
// file name goes to standard error before the parse and "found %d planets\n" with the parse's
// count after it, also after a failed parse and one that ran out of memory. The file is closed, the
// player's `changed` is set to 0 (also after a failure), the count is stored when `count` is given,
// and the parser's status is returned; fsFormatError for no player.
FileStatus readNasFile(Player* player, const std::string& fileBase, int* count = nullptr);
FileStatus readBasFile(Player* player, const std::string& fileBase, int* count = nullptr);

// Fill the player's records from an open base-list stream (which stays open and belongs to the
// caller). `count` is set to 0 first.
//
// parseNasFile: `count` becomes the number of planet lines when it equals the count line, else
// stays 0. Results: fsOk; fsReadError when the file has no count line or the number of planet
// lines differs from it; fsFormatError for a planet number outside 1 to maxPlanets (an empty line
// gives 0) or a player without a planet table; fsNoMemory.
//
// parseBasFile: `records` is the number of whole records in the stream; `count` rises with every
// record filled, also when a later one fails. Results: fsOk; fsFormatError when `records`
// differs from maxPlanets (before anything is read) or the player has no planet table;
// fsReadError when a whole record cannot be read; fsNoMemory.
//
// A parse stops at its first failure; the planets filled before it keep their values.
FileStatus parseNasFile(FILE* stream, Player* player, int& count);
FileStatus parseBasFile(int32_t records, FILE* stream, Player* player, int& count);
