// The game-base file (extension .vxk) and its reader.
//
// A game base describes one player's game: the game id, the player's own number and home planet,
// the universe size, the number of planets, the players, the ship types and three game tables.
// It holds no star date. The first game base of a game comes from outside the suite; vxbuild
// writes one for every other player in exactly the form below.
//
// Text, one value per line, lines ending in LF or CR LF. A line holds at most 254 characters
// before its line end; a longer one is taken apart after its 255th character and the rest is read
// as the next line. Each line starts with its value and goes on with a label the reader ignores.
// The writer's form of each line (code page 437; "%d" a decimal number, "%s" a text):
//
//   line         value                                  writer's form
//   1            version: major, a point, minor         "%d.%d  Benötigte VX-Kay Version" (2.50)
//   2            game id: the first word                "%s  Kennung der VX-Runde"
//   3            own player number                      "%d  Spielernummer"
//   4            own player's home planet               "%d  Heimatplanet"
//   5            universe size in cells                 "%d  Grö₧e des Universums"
//   6            number of planets P                    "%d  Anzahl Planeten"
//   7            game limit maxTF                       "%d  Maximale Anz. TF"
//   8            number of players N (2 to 50)          "%d  Anzahl Spieler"
//   9 .. 8+N     one player per line, in number order:  "%s" (the name only)
//                the name, optionally two or more
//                blanks and a second name (realName)
//   9+N          number of ship types T (0 to 39)       "%d  Anzahl Schiffstypen"
//   next T       base1 base2 base3 cost[0] value[0]     "%d %d %d %d %d"
//   next 12      costTable, one entry a line            "%d Kosten"
//   next 9       volumeTable, one entry a line          "%d Volumen"
//   next 10      techLevelTable, one entry a line       "%d Techlevel"
//   end          the file ends after the last tech-level line; any further line, even an empty
//                one, is a format error. The last line needs no line end.
//
// Quirks the format carries:
// - The labels are separated from the value by two blanks, those of the three tables by one.
//   The ö of "Benötigte" is the byte 0x94; in the universe-size label the two bytes after "Gr" are
//   0x94 0x9E (ö and ₧ in code page 437, not 0xE1). The reader never looks at the labels.
// - Line 1 holds two runs of digits without sign, blanks and tabs allowed before each; the major
//   number must be followed at once by the point ("2 .50" and "2,50" are format errors, "2. 50"
//   is read). Both parts keep their low 8 bits, so 258.50 reads as 2.50. 100 * major + minor must
//   lie between 241 and 250: "2.5" is version 2.05.
// - Every other number is a signed decimal ("%d"-style, white space before it skipped) read as a
//   16-bit value. The 8-bit fields maxMapSize, maxTF, nshiptypes, costTable and volumeTable, and
//   also versionMajor, versionMinor and ownPlayer, keep its low 8 bits: a universe size of 300 is
//   44, own player 257 is player 1.
// - The game id is the first word of line 2 (up to the first white space); a longer word than 20
//   characters keeps its first 20; a line without a word leaves the game id as it was.
// - A player line is cut at its first carriage return. The name ends at the first two blanks in
//   a row; the second name starts at the first character after them that is not a blank. A name
//   keeps its first 20 characters, a second name its first 25. A line without two blanks in a row
//   leaves realName as it was. A line starting with two blanks, or an empty line, is an empty name.
// - The home planet is tested against the number of planets after line 6, the own player number
//   against the number of players after line 8.
// - Ship types carry cost and value of level 0 only; levels 1 to 9 are derived on loading:
//   cost[k] = cost[0] - ((cost[0] * k * costStepPercent) / 10 + 4) / 10 (32-bit, truncating) and
//   value[k] = value[k-1] + levelStep[k] (16-bit). A cost of 100 gives 100, 90, .. 10; a value of
//   50 gives 50, 52, 55, 59, 64, 70, 77, 85, 94, 104.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"

// The version every written game base carries (2.50), the newest the reader takes.
constexpr int gameBaseVersionMajor = 2;
constexpr int gameBaseVersionMinor = 50;

// The labels of the lines in the writer's form, code page 437 bytes: each is the text that
// follows the line's value, the blanks between them included. The writer builds every line from
// its value and its label.
inline constexpr const char* gameBaseVersionLabel = "  Ben\x94tigte VX-Kay Version";
inline constexpr const char* gameBaseGameIdLabel = "  Kennung der VX-Runde";
inline constexpr const char* gameBaseOwnPlayerLabel = "  Spielernummer";
inline constexpr const char* gameBaseHomePlanetLabel = "  Heimatplanet";
inline constexpr const char* gameBaseUniverseSizeLabel =
    "  Gr\x94\x9E"
    "e des Universums";
inline constexpr const char* gameBasePlanetsLabel = "  Anzahl Planeten";
inline constexpr const char* gameBaseMaxTFLabel = "  Maximale Anz. TF";
inline constexpr const char* gameBasePlayersLabel = "  Anzahl Spieler";
inline constexpr const char* gameBaseShipTypesLabel = "  Anzahl Schiffstypen";
inline constexpr const char* gameBaseCostLabel = " Kosten";
inline constexpr const char* gameBaseVolumeLabel = " Volumen";
inline constexpr const char* gameBaseTechLevelLabel = " Techlevel";

// Reads the game base fileBase + ".vxk" into `base` (every program passes gameBase) with
// parseGameBase. The file is opened through openInputFile, so an upper-case GAME.VXK serves the
// stem game. Returns fsCannotOpen when the file cannot be opened or its name would be longer than
// maxFileNameLength; otherwise the parse result. With optVerbose it prints
// "reading %s ...\n" with the file name on standard error; it prints nothing else, the caller
// turns the result into its message. The file is closed before it returns.
FileStatus readGameBase(const std::string& fileBase, GameBase& base);

// Parses an open game-base stream into `base`. The stream stays open and belongs to the caller.
//
// Fields are stored as their lines are read; on a failure those stored before it stay stored (an
// out-of-range nplayers or nshiptypes included), while maxPlanets keeps its old value when the
// home planet lies outside 1 to the number of planets, and maxMapSize its old value when the
// universe size is 0.
//
// The players table belongs to `base`. The first read allocates it with one zeroed Player per
// player; a later read reuses the table and its records, grows it with zeroed records when it
// declares more players, and fills positions that an earlier allocation failure left without a
// record. A read sets in every record only number, name and realName (where the line holds a
// second name), and in the own player's record homePL and a new, empty planet table of
// maxPlanets slots, which replaces the one it held; plot-list entries that pointed into the
// replaced table lose their planet data. Other players get no planet table here.
// starDate and anonymousScores are never touched.
//
// Results: fsOk; fsReadError when the file ends before the last tech-level line; fsVersionMismatch
// for a version outside 2.41 to 2.50; fsNoMemory when the players table, a Player or the own
// player's planet table cannot be allocated; fsFormatError for a missing point after the major
// version, a numeric line without a number, a universe size of 0 (no map can be drawn in it), a
// home planet outside 1 to the number of planets, a ship-type line with fewer than five numbers,
// or any line after the last tech-level line; fsTooManyShipTypes for more than 39 ship types;
// fsBadPlayerCount for fewer than 2 or more than 50 players; fsBadPlayerNumber for an own player
// outside 1 to the number of players.
FileStatus parseGameBase(FILE* stream, GameBase& base);
