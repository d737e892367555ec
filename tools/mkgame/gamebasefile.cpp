/*
 * Writes the game base as labelled lines in a fixed order, ending with the three tables. The
 * player and ship type counts come just before their rows, while the tables are written without a
 * count.
 */
#include "gamebasefile.h"

#include "generatorkit.h"

std::string gameBaseText(const SampleGame& game)
{
    const PlayerTruth& owner = gameOwner(game);
    std::string s;
    // The labels are code page 437: 0x94 is the o-umlaut, 0x9E the peseta sign the original
    // label carries after it.
    s += format("%d.%d  Ben\x94tigte VX-Kay Version\n", 2, 50);
    s += format("%s  Kennung der VX-Runde\n", game.setup.gameId.c_str());
    s += format("%d  Spielernummer\n", owner.number);
    s += format("%d  Heimatplanet\n", owner.home);
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and the e of the label is one.
    s += format(
        "%d  Gr\x94\x9E"
        "e des Universums\n",
        game.setup.universe);
    s += format("%d  Anzahl Planeten\n", game.setup.planets);
    s += format("%d  Maximale Anz. TF\n", game.maxTF);
    s += format("%d  Anzahl Spieler\n", game.setup.players);
    // The names carry no number; a player is known by the place in this list.
    for (const PlayerTruth& p : game.players) s += p.name + "\n";
    s += format("%d  Anzahl Schiffstypen\n", static_cast<int>(game.shipTypes.size()));
    for (const ShipTypeRow& t : game.shipTypes)
        s += format("%d %d %d %d %d\n", t.base1, t.base2, t.base3, t.cost, t.value);
    for (int v : game.costTable) s += format("%d Kosten\n", v);
    for (int v : game.volumeTable) s += format("%d Volumen\n", v);
    for (int v : game.techLevelTable) s += format("%d Techlevel\n", v);
    return s;
}
