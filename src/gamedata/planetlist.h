// The planet list (text .pln, binary .plb) and its readers.
//
// A planet list tells one player, at the end of a turn, what it knows of each planet: one
// 45-field planet record per planet, in the field order of planetrecord.h. No header, no count.
//
// Text form: one planet per line, the 45 fields as decimal numbers separated by blanks or tabs
// (blanks or tabs may stand before the first). A number may carry a minus sign, as the suite's
// writers print negative words and a negative bonus; a byte field keeps the low 8 bits of its
// number and a word field the low 16 bits (-1 reads as 255 in a byte, -1 in a word). A missing
// number reads as 0, numbers behind the 45th are ignored, and a minus not followed by a digit
// reads as 0 and makes every later number of the line 0. Lines end in LF or CR LF and hold at
// most 2046 characters; a longer line is taken apart after its 2047th character.
//
// Binary form: records of 66 bytes (PlbRecord), every word high byte first. The record count is
// the file length / 66, kept in 32 bits; bytes behind the last whole record are ignored. A record
// whose x, y and bonus bytes are all zero is empty and skipped; a text line never is. Records
// need not be in planet order, each carries its planet number. Unlike the binary event list, a
// word 0xFFFF is read as it stands (forts -1).
//
// The own owner number of a read is the low 8 bits of gameBase.ownPlayer for the text form and
// of the reading player's `number` for the binary form; the two agree for the game base's own
// player only.
//
// Merging: a record of the own owner is stored into the player's PlanetData in place. For a
// record of another owner only x and y go into the PlanetData at once; the other values collect
// in a pending image of the planet, which after the last record replaces the PlanetData when it
// differs from it in any field (the previous-turn part then becomes zero). So a planet of the own
// owner keeps its previous-turn values, every other listed planet loses them; `inBaseList`
// always keeps its value, and a planet the list does not name is untouched. A record merged in
// place with owner 0 (the own owner number being 0, as for a player not yet identified) leaves
// the stored owner as it was; an image takes the record's owner, 0 included.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "gamemodel.h"

// Reads the planet list fileBase + ".pln" (text) or fileBase + ".plb" (binary) into the player's
// PlanetData records. The file is opened through openInputFile and closed before the call
// returns. With optVerbose the text reader prints "reading %s ... \n" (a blank before the line
// end), the binary reader "reading %s ...\n", with the file name on standard error. Returns
// fsCannotOpen (nothing else happens) when the file cannot be opened or its name would be longer
// than maxFileNameLength, fsFormatError for no player, else the parser's status.
FileStatus readPlanetListText(Player* player, const std::string& fileBase);
FileStatus readPlanetListBinary(Player* player, const std::string& fileBase);

// Merge an open planet-list stream into the player's PlanetData records (the stream stays open
// and belongs to the caller); `records` is the number of whole binary records to read. Records
// are created when missing, which raises nplanets; `changed` becomes 1 when a record was created
// or a stored value changed; after a successful read `ownPlanets` is recounted over all of the
// player's records. The work is linear in the records: pending images are found through a table
// by planet number.
//
// Results: fsOk; fsFormatError for a planet number outside 1 to maxPlanets (an empty text line
// gives 0) or a player without a planet table; fsReadError when a whole binary record cannot be
// read; fsNoMemory when a record cannot be allocated (the pending images are held in a standard
// container, whose failed allocation ends the program as every lack of memory does). A read stops
// at its first failure: what was stored in place stays (records created, own-owner records, the x
// and y of other owners' planets), the pending images are dropped, ownPlanets is not recounted.
FileStatus parsePlanetListText(FILE* stream, Player* player);
FileStatus parsePlanetListBinary(int32_t records, FILE* stream, Player* player);
