/*
 * Builds a small game in the global game model for tests, and composes the text of game files. A
 * TestGame resets the globals, fills gameBase and the players, and resets everything again on
 * destruction, so only one may be alive at a time. Its methods find a player by number and work on
 * that player's planet table; an unknown player gives a null result or no change. The free
 * functions add plot list entries or produce file text, and hold no state.
 */
#include "testgame.h"

#include <memory>

#include "playerdata.h"

namespace vxtest {

TestGame::TestGame(const TestGameSetup& setup)
{
    resetGameModel();
    gameBase.versionMajor = 2;
    gameBase.versionMinor = 50;
    gameBase.gameId = setup.gameId;
    gameBase.starDate = setup.starDate;
    gameBase.ownPlayer = static_cast<int16_t>(setup.own);
    // Has to be set before the planet tables are made below, as givePlanetTable sizes them by it.
    gameBase.maxPlanets = static_cast<int16_t>(setup.planets);
    gameBase.maxMapSize = static_cast<uint8_t>(setup.universe);
    gameBase.nplayers = static_cast<int16_t>(setup.players);
    gameBase.nshiptypes = static_cast<uint8_t>(setup.shipTypes);
    for (int n = 1; n <= setup.players; ++n) {
        auto p = std::make_unique<Player>();
        p->number = static_cast<int16_t>(n);
        p->name = static_cast<size_t>(n) <= setup.names.size()
                      ? setup.names[static_cast<size_t>(n - 1)]
                      : "Player " + std::to_string(n);
        gameBase.players.push_back(std::move(p));
    }
    if (setup.own >= 1 && setup.own <= setup.players) {
        homePlayer = player(setup.own);
        givePlanetTable(setup.own);
    }
    // Listing the own player again merely replaces its still empty table; numbers without a player
    // are ignored.
    for (int n : setup.withPlanetTable) givePlanetTable(n);
}

TestGame::~TestGame()
{
    // The players' data is released while the table still leads to it, before the reset.
    for (auto& slot : gameBase.players) freePlayerData(slot.get());
    resetGameModel();
}

Player* TestGame::player(int number) const
{
    // Without the lower test, number 0 would pass and index slot -1.
    if (number < 1 || static_cast<size_t>(number) > gameBase.players.size()) return nullptr;
    return gameBase.players[static_cast<size_t>(number - 1)].get();
}

void TestGame::givePlanetTable(int number) const
{
    Player* p = player(number);
    if (!p) return;
    // Resizing alone would keep the existing records, so the table is emptied first.
    p->planetData.clear();
    p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
}

PlanetData* TestGame::addPlanet(int playerNumber, int number, int x, int y, int owner) const
{
    Player* p = player(playerNumber);
    if (!p) return nullptr;
    if (p->planetData.empty()) givePlanetTable(playerNumber);
    uint16_t isNew = 0;
    // Passing isNew asks for the record to be created when absent; planet() leaves it out and only
    // looks.
    PlanetData* pd = getPlanetData(p, static_cast<int16_t>(number), &isNew);
    if (pd) {
        pd->x = static_cast<uint8_t>(x);
        pd->y = static_cast<uint8_t>(y);
        pd->owner = static_cast<uint8_t>(owner);
    }
    return pd;
}

PlanetData* TestGame::planet(int playerNumber, int number) const
{
    Player* p = player(playerNumber);
    return p ? getPlanetData(p, static_cast<int16_t>(number)) : nullptr;
}

PlanetData* TestGame::place(int playerNumber, const PlanetData& record) const
{
    Player* p = player(playerNumber);
    if (!p) return nullptr;
    if (p->planetData.empty()) givePlanetTable(playerNumber);
    if (record.number < 1 || static_cast<size_t>(record.number) > p->planetData.size())
        return nullptr;
    const size_t slot = static_cast<size_t>(record.number - 1);
    // Checked before create fills the slot, so that placing planet 7 twice (slot 6) counts it
    // once.
    if (!p->planetData[slot]) ++p->nplanets;
    PlanetData* placed = p->planetData.create(slot);
    if (placed) *placed = record;
    return placed;
}

MapPlanet* addPlotEntry(Player* player, const PlotEntry& entry)
{
    auto e = std::make_unique<MapPlanet>();
    e->number = static_cast<int16_t>(entry.number);
    e->x = static_cast<int16_t>(entry.x);
    e->y = static_cast<int16_t>(entry.y);
    e->status = static_cast<uint16_t>(static_cast<int16_t>(entry.status));
    e->owner = static_cast<int16_t>(entry.owner);
    e->spyRange = static_cast<int16_t>(entry.spyRange);
    e->natDef = static_cast<uint8_t>(entry.natDef);
    e->forts = static_cast<int16_t>(entry.forts);
    return appendMapPlanet(player->plotList, std::move(e));
}

std::string gameBaseText(const GameBaseText& setup)
{
    std::string text = setup.version + "  Version\n";
    text += setup.gameId + "  Kennung\n";
    text += std::to_string(setup.own) + "  Spielernummer\n";
    text += std::to_string(setup.home) + "  Heimatplanet\n";
    text += std::to_string(setup.universe) + "  Universum\n";
    text += std::to_string(setup.planets) + "  Anzahl Planeten\n";
    text += "5  Maximale Anz. TF\n";
    // Taken from the name list, so the count matches the name lines that follow.
    text += std::to_string(setup.players.size()) + "  Anzahl Spieler\n";
    for (const std::string& name : setup.players) text += name + "\n";
    text += std::to_string(setup.shipTypes) + "  Anzahl Schiffstypen\n";
    for (int i = 0; i < setup.shipTypes; ++i) text += "1 2 3 100 50\n";
    for (int i = 0; i < 12; ++i) text += "1 Kosten\n";
    for (int i = 0; i < 9; ++i) text += "2 Volumen\n";
    for (int i = 0; i < 10; ++i) text += "3 Techlevel\n";
    return text;
}

std::string planetLine(int number, int x, int y, int owner, int natDef, int forts)
{
    std::vector<int> fields(45, 0);
    fields[0] = number;
    fields[1] = x;
    fields[2] = y;
    fields[3] = owner;
    fields[4] = natDef;
    // Field 22 is the 23rd number of the line. For planetLine(7, 3, 4, 1) the line is 7 3 4 1 0,
    // then 17 zeros, 65535 and 22 zeros.
    fields[22] = forts < 0 ? 65535 : forts;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ' ';
        line += std::to_string(fields[i]);
    }
    return line + "\n";
}

}  // namespace vxtest
