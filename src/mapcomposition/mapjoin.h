// Joining the players' maps into the main map.
//
// Each map comes in its own player's frame, so the same planet has different coordinates in
// different maps. The join brings every other map into the main map's frame through the first
// planet two maps have in common, and merges the plot lists, keeping one entry per planet: the
// best-informed one by the ranking of mergeMapPlanet. Boundary lists are never merged: every
// player keeps its own, and it moves with the player's planets when optBoundaries is set.
#pragma once

#include <cstdint>
#include <memory>

#include "gamemodel.h"

// Joins the plot lists of every other player of the players table into mainPlayer's. Pass 1
// groups the other maps among themselves (a later map takes over an earlier group when it shares
// a planet with it), pass 2 joins each remaining map or group into the main map; a map that
// shares no planet with the main map, directly or through a group, is reported with
// "no matching planet from %s\n" (not with optQuiet) and its plot list released. Progress on
// standard error with optVerbose ("join maps\n", "planet %d matches between %s and %s\n"), and
// with debugLevel "offset = %d,%d\n" and "Heimatplanet %s = %d\n".
// Returns 1, or 0 when a merge ran out of memory (the lists are then left as they are).
int joinMaps(Player* mainPlayer);

// Moves every entry of mover's plot list into receiver's, so that receiver holds one entry per
// planet in ascending planet order and mover's list is empty. The sort is stable: of two entries
// of one planet the one that was in receiver's list first is kept (its planetData stays), and the
// other's values replace its own only as mergeMapPlanet ranks them. Returns 1, or 0 when the sort
// array cannot be allocated: receiver then holds both lists one after the other, unsorted.
int mergePlotLists(Player* receiver, Player* mover);

// Moves the player's map by (-dx, -dy) on the torus: every plot entry ends in 1 to maxMapSize.
// With optBoundaries the boundary points move too, corrected by one step of maxMapSize only.
void shiftMap(Player* player, int16_t dx, int16_t dy);

// Decides which of two entries of one planet survives, in the place of `kept`: the duplicate's
// values (every field but planetData) replace kept's when its status ranks higher (psUnknown <
// psNeutral < psEnemy < psOwn; a kept status outside these four is never replaced, while a
// positive one replaces a kept psUnknown or psNeutral). The duplicate is released.
void mergeMapPlanet(MapPlanet* kept, std::unique_ptr<MapPlanet> duplicate);

// The sort order of two entries: -1 when a's planet number is smaller, 1 when greater, 0 equal.
int comparePlanetNumbers(const MapPlanet* a, const MapPlanet* b);
