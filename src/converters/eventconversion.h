// The two conversions of the event list (eventlist.h holds both forms): vlb2vln turns a binary
// event list into a readable text list, vln2vlb a text list into a binary one.
//
// The readable line of vlb2vln: the code field (a listed code filled with blanks to four
// characters, any other code followed by one blank), the three raw numbers in "%4d" separated by
// one blank, two blanks, and the German description of the event; the line of every code stands
// as a template in eventconversion.cpp. Every number is a signed 16-bit value but the score of
// code 52, printed unsigned (0 to 65535). The owner of code 3 is "----" for 0, else the name of
// the player; a number that names no player (outside 1 to nplayers, or a slot a failed
// allocation left empty) shows "???". The top-five count numbers the accepted code-51 records of
// the file 1, 2, 3, ... Every line begins with the record's four numbers, so the text event
// reader reads the file back to the records it came from.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// vlb2vln: converts stem + ".vlb" into stem + ".vln" through eventsToText (convertListFile of
// listconverter.h: fsCannotOpen, fsCannotCreate, or the conversion's status; the earlier .vln
// stays as it was on any failure).
FileStatus convertVlbToVln(Player* player, const std::string& stem);

// Writes the readable line of every record of a binary event list, read through
// EventRecordReader (eventlist.h). Each record is checked with checkEventRecord, and a record of
// codes 1 to 4 makes sure that the converting player holds a PlanetData of its planet (created,
// not filled); nothing else of the game model changes, and the star date is not compared with the
// game base's.
//
// Results: fsOk; fsFormatError for a failed check or a record that the reader refuses (a word
// 0xFFFF, a code word that cannot be read); fsReadError when the input fails within a record's
// parameters; the status getPlanetData left in lastError when the planet record cannot be
// provided (fsNoMemory, fsFormatError without a planet table); fsWriteError when the output does
// not take the lines. The conversion stops at its first failure. The lines go out 64 KB at a
// time: a write that fails is seen when its block is written, and the lines before a failure of
// the input are written.
FileStatus eventsToText(Player* player, FILE* input, FILE* output);

// vln2vlb: converts stem + ".vln" into stem + ".vlb" through eventsToBinary, as convertVlbToVln.
FileStatus convertVlnToVlb(Player* player, const std::string& stem);

// Writes an 8-byte record for every line of a text event list: the first four numbers of the line
// (parseListNumber: digits with an optional minus, each keeping the low 16 bits of its two's
// complement), missing numbers 0, the rest of the line ignored. No line is checked: a blank line
// or a line of words gives a record of zeros. The player is not used. Results: fsOk; fsWriteError
// when the output does not take a record or cannot be flushed; fsReadError when the input reports
// a read error.
FileStatus eventsToBinary(Player* player, FILE* input, FILE* output);
