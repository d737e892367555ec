/*
 * Builds a player's events from the true game data and writes them as German text lines or as
 * binary words. Both writers call playerEvents, which seeds its random numbers from the game and
 * the player, so repeated calls give the same events and the two forms agree. The order of the
 * events is part of the result: the text writer numbers the top five by counting them as they
 * pass.
 */
#include "eventlistfile.h"

#include <algorithm>

#include "generatorkit.h"

namespace {

// Any number outside the players, 0 included, gives the dashes. Otherwise the reference points
// into game, which must outlive it.
const std::string& playerName(const SampleGame& game, int number)
{
    static const std::string none = "----";
    if (number < 1 || number > static_cast<int>(game.players.size())) return none;
    return game.players[static_cast<size_t>(number - 1)].name;
}

// A readable event line as vlb2vln writes it: the code field, the three numbers and a German
// description.
std::string eventLine(const SampleGame& game, const SampleEvent& e, int& topFive)
{
    const char* head = "%-4d%4d %4d %4d  ";
    std::string line = format(head, e.code, e.p1, e.p2, e.p3);
    switch (e.code) {
    case 0:
        return line + format("Sternzeit = %d\n", e.p1);
    case 1:
        return line + format("Festungen auf Planet %d = %d\n", e.p1, e.p2);
    case 2:
        return line + format("Bonus fuer Planet %d = %d\n", e.p1, e.p2);
    // Owner 0 means that nobody owns the planet.
    case 3:
        return line + format("Besitzer fuer Planet %d = %d (%s)\n", e.p1, e.p2,
                             e.p2 == 0 ? "----" : playerName(game, e.p2).c_str());
    case 4:
        return line + format("Position Planet %d = %d,%d\n", e.p1, e.p2, e.p3);
    case 5:
        return line + format("Schiff %d (Typ %d) bei Planet %d zerstoert\n", e.p1, e.p2, e.p3);
    // Here p1 is the ship type and p2 the planet, while event 5 has the ship number first and
    // these two after it.
    case 6:
        return line + format("Feindliches Schiff vom Typ %d bei Planet %d zerstoert\n", e.p1, e.p2);
    case 7:
        return line + format("Angriff auf Planet %d durch %d Schiffe von %s\n", e.p1, e.p3,
                             playerName(game, e.p2).c_str());
    case 50:
        return line + format("Platz: %d.  Score: %d  Zuwachs: %d\n", e.p1, e.p2, e.p3);
    case 51:
        // The event holds player, score and gain but not the place, so the place is counted: the
        // first event 51 of a list prints 1.
        ++topFive;
        return line + format("Top 5:  %d. %-*s  %d (+%d)\n", topFive, 21,
                             playerName(game, e.p1).c_str(), e.p2, e.p3);
    case 52:
        // The score is shown as an unsigned 16-bit word, so -25536 prints as 40000.
        return line + format("Anonyme Scoreliste: %2d. %u\n", e.p1,
                             static_cast<unsigned>(static_cast<uint16_t>(e.p2)));
    case 101:
        // The level is p3 and the points are p2, printed in the opposite order.
        return line + format("Techlevel %d = %d, %d PEs\n", e.p1, e.p3, e.p2);
    default:
        return line + format("(unbekannte Nachricht %d)\n", e.code);
    }
}

// The events of the own planets and of the enemy planets seen; the first enemy planet seen, 0
// for none.
int planetEvents(const SampleGame& game, const PlayerTruth& player,
                 std::vector<SampleEvent>& events)
{
    // Positions are given in the frame of the player's own home, not as true coordinates.
    const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
    for (int n : player.own) {
        const PlanetRecord& r = game.planets[static_cast<size_t>(n - 1)].record;
        events.push_back({4, n, frameCoord(r[rfX], home.x, game.setup.universe),
                          frameCoord(r[rfY], home.y, game.setup.universe)});
        events.push_back({3, n, player.number, 0});
        events.push_back({1, n, r[rfForts], 0});
        events.push_back({2, n, r[rfBonus], 0});
    }
    int enemyPlanet = 0;
    for (int n : player.view) {
        if (player.status[static_cast<size_t>(n)] != msEnemy) continue;
        // Keeps the first enemy planet in view order; 0 can stand for none because planet numbers
        // start at 1.
        if (enemyPlanet == 0) enemyPlanet = n;
        const PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
        // Enemy planets get no position or bonus event, unlike the own ones.
        events.push_back({3, n, p.owner, 0});
        events.push_back({1, n, p.record[rfForts], 0});
    }
    return enemyPlanet;
}

// The own score, the top five, the anonymous score list and the tech levels.
void scoreEvents(const SampleGame& game, const PlayerTruth& player,
                 std::vector<SampleEvent>& events)
{
    events.push_back({50, player.rank, player.score, player.scoreGain});
    // Sorts pointers, so the players in game keep their order by number.
    std::vector<const PlayerTruth*> ranking;
    for (const PlayerTruth& p : game.players) ranking.push_back(&p);
    std::sort(ranking.begin(), ranking.end(),
              [](const PlayerTruth* a, const PlayerTruth* b) { return a->rank < b->rank; });
    // With fewer than five players the list is simply shorter.
    for (size_t i = 0; i < ranking.size() && i < 5; ++i)
        events.push_back({51, ranking[i]->number, ranking[i]->score, ranking[i]->scoreGain});
    // The place stands where event 51 has the player number, which keeps this list anonymous.
    for (size_t i = 0; i < ranking.size(); ++i)
        events.push_back({52, static_cast<int>(i) + 1, ranking[i]->score, 0});
    for (int area = 0; area < 7; ++area)
        events.push_back({101, area, player.techPoints[area], player.techLevel[area]});
}

}  // namespace

std::vector<SampleEvent> playerEvents(const SampleGame& game, const PlayerTruth& player)
{
    // Each player number gives its own seed: with game seed 11, players 1 and 2 start from
    // 11000034 and 11000035.
    Random rnd(game.setup.seed * 1000003ull + static_cast<uint64_t>(player.number));
    const int types = game.setup.shipTypes;
    std::vector<SampleEvent> events;
    events.push_back({0, game.setup.starDate, 0, 0});
    const int enemyPlanet = planetEvents(game, player, events);
    // Without ship types the range from 1 to types would be empty, so ship losses are left out.
    if (types > 0) {
        int losses = rnd.range(1, 2);
        for (int i = 0; i < losses; ++i) {
            // Needs at least one own planet, or the index range would be empty.
            int planet = player.own[static_cast<size_t>(
                rnd.range(0, static_cast<int>(player.own.size()) - 1))];
            // Values in a braced list are evaluated from left to right, so the order of the random
            // draws is fixed. Moving a draw would change the generated lists.
            events.push_back({5, rnd.range(1, 500), rnd.range(1, types), planet});
        }
        // The enemy ship is lost at the first enemy planet seen, or at the player's home if there
        // is none.
        events.push_back({6, rnd.range(1, types), enemyPlanet != 0 ? enemyPlanet : player.home, 0});
    }
    // The attacker is the owner of that enemy planet, so a player who sees no enemy has no attack.
    if (enemyPlanet != 0)
        events.push_back({7, player.home, game.planets[static_cast<size_t>(enemyPlanet - 1)].owner,
                          rnd.range(1, 12)});
    scoreEvents(game, player, events);
    return events;
}

std::string eventListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    int topFive = 0;
    for (const SampleEvent& e : playerEvents(game, player)) s += eventLine(game, e, topFive);
    return s;
}

std::string eventListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (const SampleEvent& e : playerEvents(game, player)) {
        putWord(s, e.code);
        putWord(s, e.p1);
        putWord(s, e.p2);
        putWord(s, e.p3);
    }
    return s;
}
