// vxbuild: a game base for every other player of a game. From the owner's game base and map and
// the maps the other players passed on (the .map files of the current directory), it finds each
// player's home planet at the centre of that player's map and writes the player a game base with
// its own number and home planet. There are no options; every reader and the writer print their
// progress lines.
#pragma once

#include "gamemodel.h"

constexpr const char* builderProgramName = "vxbuild";
constexpr const char* builderVersion = "1.0";
constexpr const char* builderDate = "10.07.94";
// At most this many map stems of the current directory are looked at.
constexpr int maxBuilderMaps = 50;

// Writes p's game base to p's fileBase + ".vxk" with writeGameBase and reports a failure on
// standard error: "can't create %s\n" when the file cannot be created or replaced, "error writing
// %s\n" for any other failure, each with the file as targetFileName names it; no memory ends the
// program through outOfMemory. Returns 1 when the file was written, else 0.
int saveGameBase(const Player& p);

// The whole run of vxbuild, argv[1] being the owner's stem (a longer one than maxFileNameLength
// is cut; an extension is cut with cutExtension, the directory part stays):
//  1. Unless there is exactly one argument: "no input file.\n\n", then the usage text
//     ("vxbuild v1.0 10.07.94\n", "Usage: vxbuild input\n") on standard error, exit code 2.
//  2. The owner's game base and map are loaded (a failure: exit code 1; a missing map is only a
//     warning); homePlayer is the game base's own player, with the stem as its fileBase.
//  3. The stems of the .map files of the current directory (at most 50, in the directory's
//     order) are each cut with cutExtension and matched with findPlayerByFileName; the map of a
//     player other than homePlayer is loaded under that stem (a failure: exit code 1). A stem
//     that matches nobody or the owner is passed over without a word.
//  4. findHomePlanets; then for each other player in number order: with a home planet its game
//     base is written under its stem (saveGameBase), without one
//     "Heimatplanet von %s nicht gefunden\n" with its name goes to standard error.
//  5. Every player and the players table are released.
// Returns 0, or 1 when a game base could not be written (the other players still get theirs); a
// player without a home planet is no failure. Every failure is reported on standard error.
int gameBaseBuilderMain(int argc, char** argv);
