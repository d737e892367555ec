// vxmkgame: makes a small, consistent game of several players for trying and testing the suite,
// or a large one for benchmarks.
//
// The game is first built as the true universe (universe.h); each player then sees a part of it
// from its own frame, and the generator writes what each player knows, one file per format:
//
// - the map (.map, mapfile.h): every planet of the view with its status.
// - the event list (.vln or .vlb, eventlistfile.h): the star date, positions, owners, forts and
//   bonus of the own planets, owners and forts of the enemy planets seen, a few ship losses and
//   attacks, the own score, the top five, the anonymous score list and the tech levels.
// - the planet list (.pln or .plb, planetlistfile.h): a full record of each own planet and what
//   is seen of the others in spy range.
// - the base list (.nas or .bas, baselistfile.h): the records of the whole view, those of the
//   own planets one turn older than the planet list's.
// The game base (.vxk, gamebasefile.h) is written for one player, the owner, exactly in the form
// that vxbuild writes. The owner also gets a fleet list (.fln, text, fleetlistfile.h) for the
// fleet converters, and player 1 a tech-level record (.doc, techrecordfile.h) for doc2vln; a
// README.md (readmetext.h) says what the game holds. Every file is named after its player: the
// first eight characters of the name, lower case, blanks as underscores.
//
// Which form a list takes depends on the player number n only: events in text for even n,
// planets in text for odd n, bases in binary when n is a multiple of 3 (unless the setup asks
// for every list in text form or every list in binary form).
//
// The generator knows every format on its own and calls none of the suite's readers, writers or
// format descriptions: the suite's tests read its files, so it checks them.
//
// The output is a function of the options alone (the generator uses its own random numbers, not
// the library's distributions), so a seed gives the same files on every machine.
#pragma once

#include <string>
#include <vector>

#include "baselistfile.h"
#include "eventlistfile.h"
#include "fleetlistfile.h"
#include "gamebasefile.h"
#include "listrecord.h"
#include "mapfile.h"
#include "planetlistfile.h"
#include "readmetext.h"
#include "techrecordfile.h"
#include "universe.h"

// One output file: its name in the output directory and its bytes.
struct GameFile {
    std::string name;
    std::string bytes;
};

// Every file of the game in a fixed order: the owner's game base, then for each player its map,
// event list, planet list and base list, then the owner's fleet list, player 1's tech-level
// record and README.md.
std::vector<GameFile> renderGame(const SampleGame& game);

// Writes the files into `dir`, created when missing. Returns false with `error` set to a message
// line when a file cannot be created or written.
bool writeGameFiles(const std::vector<GameFile>& files, const std::string& dir, std::string& error);
