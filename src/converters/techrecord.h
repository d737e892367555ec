// doc2vln: the tech-level record (.doc) and its conversion into a text event list (.vln).
//
// doc2vln is a program of its own: it reads no game base and links nothing of the suite, only the
// standard library; of the suite it takes the header-only result codes, file extensions, main
// frame and file-replacing routine. All its messages are lower-case German and go to standard
// error.
//
// Tech-level record (DocFile), text, lines ended by a line feed (CR LF is read too):
//   line 1, line 2   header lines; their content is not read, but both must be present.
//   every further    a data line of twelve fields, scanned as the C library's sscanf does with
//   line             "%4d %ld %d %d %d  %1d %1d %1d %1d %1d %1d %1d": the date (a decimal number
//                    of at most four characters, a sign counting as one), a 32-bit number, three
//                    16-bit numbers, and the tech levels of areas 0 to 6, one decimal digit each.
//                    The second to fifth fields must be present and are not used otherwise.
// Quirks the scan carries:
// - A blank in the format stands for any amount of white space, also none: the seven levels may
//   be written as one run of seven digits.
// - A date of five digits is split: its first four digits are the date and the fifth is read as
//   the second field, so every later field shifts.
// - A level given with a sign (-3, +3) makes the line bad: the sign alone fills the one
//   character of its field.
// - A line that does not give all twelve fields is bad, an empty line or one of white space
//   only too.
// A line holds at most 2046 characters before its line end; a longer one is taken apart after its
// 2047th character and the rest is read as the next line.
//
// The record gives, per tech area, the greatest level of any data line (0 when no line gives
// more), and the date of the last data line; a record without a data line gives the date 0.
//
// Event list written (the text event list of the suite, eventlist.h): the line "0 %d 0 0\n" (the
// star date), then for tech area k = 0 to 6 the line "101 %d %d %d\n" with k, the tech points of
// the area's level (techPointsByLevel) and the level.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "filestatus.h"

constexpr int docTechAreas = 7;
constexpr int docTechLevels = 10;

// The tech points written for tech level 0 to 9.
inline constexpr int16_t techPointsByLevel[docTechLevels] = {0,    50,   150,  300,  700,
                                                             1250, 2050, 3150, 4600, 6450};

// doc2vln's stem rule: the argument cut at its first '.', wherever it stands (also inside a
// directory name); an argument without '.' stays as it is. ..\turns\alpha.doc gives "".
void cutAtFirstDot(std::string& argument);

// Reads fileBase + ".doc" (opened for text reading; a name longer than 511 characters is refused
// as one that cannot be opened) with parseDocFile. Results: fsOk; fsCannotOpen when the file
// cannot be opened; the parser's fsFormatError.
FileStatus readDocFile(const std::string& fileBase, int16_t (&levels)[docTechAreas], int16_t& date);

// Reads a record from an open stream (which stays open and belongs to the caller): the levels
// become the greatest of each area, the date that of the last data line (0 without one).
// fsFormatError when a header line is missing or a data line does not give all twelve fields;
// the levels and the date are then those of the lines before it.
FileStatus parseDocFile(FILE* stream, int16_t (&levels)[docTechAreas], int16_t& date);

// Writes the event list fileBase + ".vln", replacing an older file of that name only when the
// new one is complete: it is written under a unique scratch name in the same directory and
// renamed over the old one once every print, the flush and the close succeeded. An existing
// name that is no regular file (a device) is written directly; a symbolic link has the file it
// points to replaced. Results: fsOk; fsCannotCreate when the file cannot be created or replaced
// (no scratch file can be made there, a directory of that name, a name longer than 511
// characters or than the file system takes); fsWriteError when a print, the flush or the close
// failed. On a failure the older file stays exactly as it was and no scratch file is left.
FileStatus writeTechEvents(const std::string& fileBase, const int16_t (&levels)[docTechAreas],
                           int16_t date);

// Prints the event lines on an open stream. fsWriteError when a print fails, else fsOk. A level
// outside 0 to 9 (which no .doc file gives) gets the points of the nearest end of the table.
FileStatus writeTechEventLines(FILE* stream, const int16_t (&levels)[docTechAreas], int16_t date);

// doc2vln's main: every argument is a file name (there are no options). For each, in order:
// "lese %s" with the argument (standard error flushed), the stem cut with cutAtFirstDot, the
// record read; a failed read prints " fehler beim lesen von %s\n" with the stem and goes on with
// the next argument. Otherwise " %1d" for each level and " date %4d\n", then the event list is
// written; a failure there prints " fehler beim schreiben von %s\n" with the stem and ends the
// run with exit code 11 (fsCannotCreate), later arguments untouched. Returns, after the last
// argument, 1 when any record could not be read, else 0.
int doc2vlnMain(int argc, char** argv);
