// The render pipeline of the map programs and the home-planet search.
//
// Every player's map is loaded in that player's own frame: the universe is a square torus of
// maxMapSize cells per side, coordinates run 1 to maxMapSize, and the map's own home planet lies
// at (maxMapSize / 2, maxMapSize / 2) with the halves taken as whole numbers.
#pragma once

#include <cstdint>
#include <string>

#include "gamemodel.h"
#include "mapoptions.h"

// Gives every player of the game base's players table (1 to nplayers, empty slots skipped) whose
// homePL is 0 the number of the first entry of its plot list, in list order, that lies at the
// centre of its map. A player without such an entry keeps 0; a player with a homePL is left
// alone, and records outside the table are not looked at. Call it while the maps are still in
// their own frames.
void findHomePlanets();

// The step of the pipeline whose FileStatus runMapPipeline returned.
enum MapPipelineStage : uint8_t {
    mpsJoin = 0,  // the join ran out of memory (fsNoMemory)
    mpsDebugDump =
        1,            // "debug.dat" could not be created (fsCannotCreate) or written (fsWriteError)
    mpsRenderer = 2,  // the renderer's own result, whatever it is
};

// File name of the dump that two or more debug options ask for, in the current directory.
constexpr const char* debugDumpName = "debug.dat";

// Turns the loaded maps into the one map that is drawn and hands it to the renderer, in this
// order: optCircles from circleRadius[0]; findHomePlanets; the join of the other players' maps
// into mainPlayer's map when severalMaps is not 0; the -t origin (mapOffset); the zoom or piece
// (optZoom, optPiece) or else the full view; the "debug.dat" dump when debugLevel > 1; and one call
// of `renderer` with outName (passed on unchanged, "-" being standard output) and mainPlayer.
// mainPlayer's plot list and boundary list are changed in place; after a successful join the other
// players' plot lists are empty.
//
// Result and `stage` (when given, it names the step whose result is returned):
// - fsNoMemory, stage mpsJoin: the join ran out of memory; nothing was dumped or rendered.
// - stage mpsDebugDump: "debug.dat" failed and the renderer was not called. fsCannotCreate: the
//   file could not be created; the driver prints "can't create file %s\n" with debugDumpName (as
//   targetFileName names it) and ends with exit code 1. fsWriteError: a write or the close
//   failed; the driver prints "error writing %s\n" with the same name and ends with exit code 1.
// - stage mpsRenderer: whatever the renderer returned (fsOk when the map was written); the driver
//   names the output file in its messages for fsWriteError and fsCannotCreate.
// So an fsWriteError is the dump's exactly when stage is mpsDebugDump.
FileStatus runMapPipeline(const std::string& outName, Player* mainPlayer, int severalMaps,
                          MapRenderer renderer, MapPipelineStage* stage = nullptr);
