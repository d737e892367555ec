// Creating, finding, snapshotting and releasing the per-player data of the game model.
#pragma once

#include <string>

#include "gamemodel.h"

// The player's PlanetData for planet `number`. With `isNew` given a missing record is created
// (isNew 1) or found (isNew 0); without it the call only looks up. Returns none and sets
// lastError to 6 for a number outside 1 to maxPlanets or a player without a planet table, to 5
// when a record cannot be allocated. A lookup that finds nothing leaves lastError alone.
PlanetData* getPlanetData(Player* player, int16_t number, uint16_t* isNew = nullptr);

// The player's plot-list entry for planet `number`, created at the tail of the list when missing
// and `isNew` is given. A new entry's status, owner and spy range come from the planet data:
// psOwn for an own planet, psNeutral or psUnknown while its position is unknown (by `scouted`),
// psEnemy for another owner's planet, else psNeutral or psUnknown by `scouted`. Its x and y stay
// 0 for the caller to set. Sets lastError 5 when an entry cannot be allocated.
MapPlanet* findMapPlanet(Player* player, int16_t number, uint16_t* isNew = nullptr);

// Appends an entry at the tail of a plot list and enters it in the index when it is the first
// entry of its number. The list takes ownership.
MapPlanet* appendMapPlanet(PlotList& list, std::unique_ptr<MapPlanet> entry);

// Rebuilds a plot list's index after its entries were reordered or removed: each planet number
// maps to the first entry of that number in list order.
void reindexPlotList(PlotList& list);

// Releases every entry of a plot list.
void clearPlotList(PlotList& list);

// Copies the player's current planet, fleet and tech values into their previous-turn fields.
void snapshotTurn(Player* player);

// Releases everything the player owns (planet table and records, plot list, fleets, boundary
// list) but the record itself; nfleets becomes 0 with the fleets, the other fields (nplanets and
// nlines among them) keep their values. Does nothing for none.
void freePlayerData(Player* player);

// Player `number` of the base's players table, or none when the number lies outside 1 to
// nplayers or beyond the table, or its slot is empty (a failed allocation). Inline: the renderers
// and vxbuild ask it in loops over every player and planet.
inline Player* findPlayer(const GameBase& base, int number)
{
    if (number < 1 || number > base.nplayers) return nullptr;
    const size_t slot = static_cast<size_t>(number - 1);
    return slot < base.players.size() ? base.players[slot].get() : nullptr;
}

// The player of gameBase whose name matches the stem on its first eight characters (lower-cased,
// a blank in the name counting as an underscore), or none.
Player* findPlayerByStem(const std::string& stem);

// The first of the player's fleets with that number, or none.
Fleet* findFleet(Player* player, int16_t number);
