// The two conversions of the event list (eventlist.h holds both forms): vlb2vln turns a binary
// event list into a readable text list, vln2vlb a text list into a binary one.
//
// The readable line of vlb2vln: the code field, the three raw numbers in "%4d" separated by one
// blank, two blanks, and the German description of the event:
//
//   code  line
//   0     "0   %4d %4d %4d  Sternzeit = %d\n"                                  p1 p2 p3 p1
//   1     "1   %4d %4d %4d  Festungen auf Planet %d = %d\n"                    p1 p2 p3 p1 p2
//   2     "2   %4d %4d %4d  Bonus fuer Planet %d = %d\n"                       p1 p2 p3 p1 p2
//   3     "3   %4d %4d %4d  Besitzer fuer Planet %d = %d (%s)\n"               p1 p2 p3 p1 p2 owner
//   4     "4   %4d %4d %4d  Position Planet %d = %d,%d\n"                      p1 p2 p3 p1 p2 p3
//   5     "5   %4d %4d %4d  Schiff %d (Typ %d) bei Planet %d zerstoert\n"      p1 p2 p3 p1 p2 p3
//   6     "6   %4d %4d %4d  Feindliches Schiff vom Typ %d bei Planet %d zerstoert\n"
//                                                                             p1 p2 p3 p1 p2
//   7     "7   %4d %4d %4d  Angriff auf Planet %d durch %d Schiffe von %s\n"   p1 p2 p3 p1 p3
//                                                                             name of player p2
//   50    "50  %4d %4d %4d  Platz: %d.  Score: %d  Zuwachs: %d\n"             p1 p2 p3 p1 p2 p3
//   51    "51  %4d %4d %4d  Top 5:  %d. %-*s  %d (+%d)\n"                     p1 p2 p3 count 21
//                                                                             name of p1, p2 p3
//   52    "52  %4d %4d %4d  Anonyme Scoreliste: %2d. %u\n"                    p1 p2 p3 p1 p2
//   101   "101 %4d %4d %4d  Techlevel %d = %d, %d PEs\n"                      p1 p2 p3 p1 p3 p2
//   other "%d %4d %4d %4d  (unbekannte Nachricht %d)\n"                       code p1 p2 p3 code
//
// Every number is a signed 16-bit value but the score of code 52, printed unsigned (0 to 65535).
// The owner of code 3 is "----" for 0, the name of the player for 1 to nplayers, else "???". The
// top-five count numbers the accepted code-51 records of the file 1, 2, 3, ... Every line begins
// with the record's four numbers, so the text event reader reads the file back to the records it
// came from.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// vlb2vln: converts stem + ".vlb" into stem + ".vln" through eventsToText (convertListFile of
// listconverter.h: fsCannotOpen, fsCannotCreate, or the conversion's status; the earlier .vln
// stays as it was on any failure).
FileStatus convertVlbToVln(Player* player, const std::string& stem);

// Writes the readable line of every record of a binary event list. The record count is the
// input's length / 8 (kept in 32 bits); bytes behind the last whole record are not read. Each
// record is checked with checkEventRecord (eventlist.h), and a record of codes 1 to 4 makes sure
// that the converting player holds a PlanetData of its planet (created, not filled); nothing else
// of the game model changes, and the star date is not compared with the game base's.
//
// Results: fsOk; fsFormatError for a failed check, a parameter word 0xFFFF, or a code word
// 0xFFFF (or the end of the input) before the last whole record; fsReadError for a parameter word
// that cannot be read because of a read error; the status getPlanetData left in lastError when
// the planet record cannot be provided (fsNoMemory, fsFormatError without a planet table);
// fsWriteError when the output does not take a line. The conversion stops at its first failure.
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
