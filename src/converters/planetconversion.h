// The two conversions of the planet list (planetlist.h holds both forms, planetrecord.h the
// record): plb2pln turns a binary planet list into a text planet list, pln2plb a text planet list
// into a binary one. Every record a conversion handles passes through the converting player's
// PlanetData of its planet: all 45 fields are stored into it (the owner also when it is 0) and
// the output is written from it, so the output depends on the input record alone; the fields of
// the PlanetData outside the record (inBaseList, the previous-turn part) do not change.
//
// A line written by plb2pln is the planet record's text line (formatPlanetLine): words signed,
// bytes unsigned but `bonus` signed. pln2plb reads a minus sign (parseListNumber), so a binary
// list without empty records converts to text and back to the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "gamemodel.h"

// plb2pln: converts stem + ".plb" into stem + ".pln" through planetsToText with the record count
// from the input's length (convertListFile of listconverter.h: fsCannotOpen, fsCannotCreate, or
// the conversion's status; the earlier .pln stays as it was on any failure).
FileStatus convertPlbToPln(Player* player, const std::string& stem);

// Writes the text line of each of `records` binary records in file order; an empty record (x, y
// and bonus 0) gives no line. Results: fsOk; fsReadError when a record cannot be read whole; the
// status getPlanetData left in lastError when the record's planet has no PlanetData
// (fsFormatError for a number outside 1 to maxPlanets, fsNoMemory); fsWriteError when the output
// does not take a line. The conversion stops at its first failure.
FileStatus planetsToText(int32_t records, FILE* input, FILE* output, Player* player);

// pln2plb: converts stem + ".pln" into stem + ".plb" through planetsToBinary, as
// convertPlbToPln.
FileStatus convertPlnToPlb(Player* player, const std::string& stem);

// Writes a 66-byte record for every line of a text planet list: the 45 numbers of the line
// (parsePlanetFields: digits with an optional minus, each field keeping its low 8 or 16 bits, a
// missing number 0, text after the 45th ignored). Nothing else is checked; a planet that comes
// twice is written twice. Results: fsOk; the status getPlanetData left in lastError for a planet
// number outside 1 to maxPlanets (a blank line gives 0) or no memory; fsWriteError when the
// output does not take a record or cannot be flushed; fsReadError when the input reports a read
// error.
FileStatus planetsToBinary(FILE* output, FILE* input, Player* player);
