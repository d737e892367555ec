/*
 * Builds an invented but consistent game from a seed and renders it as the files of its players.
 * makeGame draws the one true state (planets, owners, tech levels, scores) and has computeViews
 * work out what each player's map shows; the text and binary writers then derive every list from
 * that state, shifted into the player's own coordinate frame. renderGame collects the finished
 * files in memory and writeGameFiles puts them on disk. The random draws of makeGame share one
 * stream, so their order is part of the result: an added or moved draw changes what comes after
 * it. Events, fleets and tech records use streams of their own, derived from the seed, and can be
 * produced repeatedly with the same outcome.
 */
#include "samplegame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>

namespace {

// The players' names. Their first eight characters, lower-cased and with blanks as underscores,
// are the players' file stems, so they differ there.
const char* const playerNames[limitMaxPlayers] = {
    "Aldebaran League", "Mira Belloc",   "Kestrel Union", "Orsolya",
    "Vantor Reach",     "Ilse Marwick",  "Quorra",        "Hadrik Prime",
    "Solenne",          "Brannoc Fleet", "Theda Voss",    "Corvin",
    "Yselda Crown",     "Marrek",        "Pallas Drift",  "Ondine",
    "Grisk Horde",      "Lioren",        "Fenwick Trade", "Zarya",
    "Ebon Spire",       "Calloway",      "Nerys Vale",    "Tarquin",
    "Wrenna Holt",      "Dovik",         "Saffron Ring",  "Ulmar",
    "Jorvik Guild",     "Ptolema",       "Rask",          "Helvar Kin",
    "Isaura",           "Morwen Deep",   "Kadmos",        "Velis Arc",
    "Astrid Mohr",      "Gallan",        "Ruvan Stars",   "Essa",
    "Oberon Pact",      "Lune",          "Tamsin Rae",    "Brisk",
    "Caddoc Line",      "Nyra",          "Fjord Union",   "Selwyn",
    "Hollis Gate",      "Varga",
};

// The game's spy range of an own planet by the tech level of area 1.
const int spyRanges[10] = {5, 6, 7, 8, 10, 12, 14, 18, 22, 28};

// splitmix64: small, fast and the same everywhere. Ranges are taken by remainder; the slight
// bias does not matter for a sample.
struct Random {
    // The complete state of the stream: equal seeds and an equal sequence of calls give equal
    // numbers on every platform.
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t next()
    {
        // The sum relies on unsigned overflow, which wraps by definition; the steps below only mix
        // a copy, so the state itself advances by a constant.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from lo to hi, both included (lo when hi < lo).
    int range(int lo, int hi)
    {
        // A range of a single value returns without drawing, so it does not advance the stream.
        // Callers use this with bounds that can shrink to one value, such as a jitter of 0.
        if (hi <= lo) return lo;
        // The +1 makes hi reachable: range(1, 9) takes a remainder of 0 to 8 and adds 1.
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
};

// Cuts after eight characters of the name, blanks included: "Mira Belloc" becomes "mira_bel" and
// "Aldebaran League" becomes "aldebara". The stems name the output files, so two equal stems would
// make one player's files overwrite the other's.
std::string stemOf(const std::string& name)
{
    std::string stem;
    for (char c : name) {
        if (stem.size() == 8) break;
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        stem.push_back(c);
    }
    return stem;
}

// Brings any coordinate back to 1..universe on the wrapping axis. In a universe of 40, 0 becomes
// 40 and 41 becomes 1.
int wrapCoord(int c, int universe)
{
    c = (c - 1) % universe;
    // The remainder of a negative number is negative or zero in C++, so 0 gives -1 here and needs
    // one universe added.
    if (c < 0) c += universe;
    return c + 1;
}

// The cells of the universe and the planet on each, for searches around a point.
struct CellMap {
    int universe = 0;
    std::vector<int> planetAt;  // (x - 1) * universe + (y - 1) -> planet number, 0 for none

    // Takes coordinates beyond the edges as well, so searches can step outward from a point
    // without caring about the wrap.
    int at(int x, int y) const
    {
        return planetAt[static_cast<size_t>((wrapCoord(x, universe) - 1) * universe +
                                            (wrapCoord(y, universe) - 1))];
    }
};

// The planet without an owner nearest to (x, y): the nearest ring (on either axis) that holds
// one, and in it the least distance, then the least number. 0 when every planet is owned.
int nearestFreePlanet(const SampleGame& game, const CellMap& cells, int x, int y)
{
    const int universe = game.setup.universe;
    // Half the universe is far enough, since the axes wrap. In an even universe the last ring
    // meets some cells twice, which does no harm because a planet never beats itself in the
    // comparison.
    for (int r = 0; r <= universe / 2; ++r) {
        int best = 0;
        long bestDistance = 0;
        for (int dx = -r; dx <= r; ++dx) {
            for (int dy = -r; dy <= r; ++dy) {
                // Skips the inside of the square, which the smaller rings have already covered.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                int n = cells.at(x + dx, y + dy);
                if (n == 0 || game.planets[n - 1].owner != 0) continue;
                long d = static_cast<long>(dx) * dx + static_cast<long>(dy) * dy;
                // The fixed choice among equals keeps the result independent of the scan order.
                if (best == 0 || d < bestDistance || (d == bestDistance && n < best)) {
                    best = n;
                    bestDistance = d;
                }
            }
        }
        // The first ring with a free planet ends the search, even if a later ring holds one that
        // is nearer in a straight line: (3, 3) with squared distance 18 wins over (4, 0) with 16.
        if (best != 0) return best;
    }
    return 0;
}

// Needs number and position of the planet to be set already. The owner stays 0 here, because
// makeGame hands out the planets later and then adds the owner to the record.
void fillTrueRecord(PlanetTruth& planet, int shipTypes, Random& rnd)
{
    PlanetRecord& r = planet.record;
    r.fill(0);
    r[rfNumber] = planet.number;
    r[rfX] = planet.x;
    r[rfY] = planet.y;
    r[rfNatDef] = rnd.range(1, 9);
    r[rfProductionUnits] = rnd.range(10, 400);
    r[rfMinesMax] = rnd.range(5, 30);
    // The present number is drawn up to the maximum drawn just before, so it can't exceed it;
    // farms and refineries follow the same pattern.
    r[rfMines] = rnd.range(0, r[rfMinesMax]);
    r[rfFarmsMax] = rnd.range(5, 30);
    r[rfFarms] = rnd.range(0, r[rfFarmsMax]);
    r[rfRefineriesMax] = rnd.range(2, 20);
    r[rfRefineries] = rnd.range(0, r[rfRefineriesMax]);
    r[rfFactories] = rnd.range(0, 120);
    r[rfPlanetWordA] = rnd.range(0, 50);
    r[rfMinesXpe] = rnd.range(0, 40);
    r[rfFarmsXpe] = rnd.range(0, 40);
    r[rfRefineriesXpe] = rnd.range(0, 40);
    r[rfMinesKits] = rnd.range(0, 12);
    r[rfFarmsKits] = rnd.range(0, 12);
    r[rfRefineriesKits] = rnd.range(0, 12);
    r[rfFactoriesKits] = rnd.range(0, 12);
    r[rfPopulation] = rnd.range(200, 9000);
    r[rfForts] = rnd.range(0, 8);
    r[rfLoyalty] = rnd.range(40, 100);
    r[rfPlanetWordB] = rnd.range(0, 20);
    r[rfShipsInSystem] = rnd.range(0, 25);
    for (int yard = 0; yard < 3; ++yard) {
        // Each yard takes five consecutive fields, so the three start at rfYard1, rfYard1 + 5 and
        // rfYard1 + 10.
        int base = rfYard1 + 5 * yard;
        int size = rnd.range(0, 3);
        // A yard of size 0 keeps all five fields at zero and draws nothing further, so the number
        // of draws differs from planet to planet.
        if (size == 0) continue;
        r[base] = size;
        r[base + 1] = rnd.range(0, 3);
        // Up to 300 does not fit a byte; recordFieldWidth gives this third field of a yard two
        // bytes.
        r[base + 2] = rnd.range(0, 300);
        // Without the test a game without ship types would still name type 1, because range(1, 0)
        // returns its lower bound.
        r[base + 3] = shipTypes > 0 ? rnd.range(1, shipTypes) : 0;
        r[base + 4] = rnd.range(0, 2);
    }
    r[rfScouted] = 1;
    r[rfBonus] = rnd.range(0, 5);
    r[rfPlanetWordC] = rnd.range(0, 99);
    r[rfPlanetWordD] = rnd.range(0, 99);
}

// Union-find over the players, for the test that the views are joined through shared planets.
int findRoot(std::vector<int>& parent, int i)
{
    // A root is its own parent. On the way up each visited entry is pointed at its grandparent,
    // which shortens the path for later searches.
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// The 0-based intervals of the cells within `radius` of coordinate `c` on a wrapping axis: one,
// or two where the range crosses the edge, or the whole axis.
int axisIntervals(int c, int radius, int universe, int (&lo)[2], int (&hi)[2])
{
    // Once the range is as wide as the axis, the two pieces computed below would touch or overlap,
    // so the whole axis is returned as one interval. With 40 cells that starts at radius 20, whose
    // 41 cells exceed the axis.
    if (2 * radius + 1 >= universe) {
        lo[0] = 0;
        hi[0] = universe - 1;
        return 1;
    }
    int from = (c - 1 - radius) % universe;
    if (from < 0) from += universe;
    // An end beyond the last cell means that the range crosses the edge. For c = 2, radius 3 and
    // universe 40, from is 38 and to is 44, which gives the pieces 38..39 and 0..4, together the
    // seven cells wanted.
    int to = from + 2 * radius;
    if (to < universe) {
        lo[0] = from;
        hi[0] = to;
        return 1;
    }
    lo[0] = from;
    hi[0] = universe - 1;
    lo[1] = 0;
    hi[1] = to - universe;
    return 2;
}

// The views of every player for a radius; true when they are all joined through shared planets.
// A view is the union of squares around the own planets, summed up in a difference table over
// the cells, so its cost does not grow with the radius.
bool computeViews(SampleGame& game, int radius)
{
    // Rebuilds view and status of each player from nothing, so makeGame can call it again with a
    // larger radius. Owners, own lists and tech levels must be final before the first call.
    const int universe = game.setup.universe;
    const int planets = game.setup.planets;
    CellMap cells;
    cells.universe = universe;
    cells.planetAt.assign(static_cast<size_t>(universe) * universe, 0);
    for (const PlanetTruth& p : game.planets)
        cells.planetAt[static_cast<size_t>((p.x - 1) * universe + (p.y - 1))] = p.number;

    // For each planet the number of the first player whose map shows it, 0 for none. Joining every
    // later viewer to this one is enough, since being joined carries over from player to player.
    std::vector<int> firstViewer(static_cast<size_t>(planets) + 1, 0);
    std::vector<int> parent(game.players.size());
    std::iota(parent.begin(), parent.end(), 0);
    // One row and one column more than the universe has cells, so that the entry just past an
    // interval ending at the last cell still has a place.
    const size_t side = static_cast<size_t>(universe) + 1;
    std::vector<int> cover(side * side);

    for (PlayerTruth& player : game.players) {
        std::fill(cover.begin(), cover.end(), 0);
        for (int o : player.own) {
            const PlanetTruth& from = game.planets[static_cast<size_t>(o - 1)];
            int xlo[2], xhi[2], ylo[2], yhi[2];
            int nx = axisIntervals(from.x, radius, universe, xlo, xhi);
            int ny = axisIntervals(from.y, radius, universe, ylo, yhi);
            for (int i = 0; i < nx; ++i) {
                for (int j = 0; j < ny; ++j) {
                    size_t x0 = static_cast<size_t>(xlo[i]), x1 = static_cast<size_t>(xhi[i]) + 1;
                    size_t y0 = static_cast<size_t>(ylo[j]), y1 = static_cast<size_t>(yhi[j]) + 1;
                    // Four corner marks stand for a whole rectangle. For the cells 2..4 on both
                    // axes they are +1 at (2, 2), -1 at (5, 2) and (2, 5), and +1 at (5, 5); the
                    // summing below turns them into 1 inside and 0 outside, and overlapping
                    // squares add up.
                    cover[x0 * side + y0] += 1;
                    cover[x1 * side + y0] -= 1;
                    cover[x0 * side + y1] -= 1;
                    cover[x1 * side + y1] += 1;
                }
            }
        }
        // Sums the marks in place. The scan order matters: the entries above and to the left are
        // finished totals when they are used, and their common part, counted twice, is taken off
        // once.
        for (size_t x = 0; x < side; ++x)
            for (size_t y = 0; y < side; ++y) {
                if (x > 0) cover[x * side + y] += cover[(x - 1) * side + y];
                if (y > 0) cover[x * side + y] += cover[x * side + y - 1];
                if (x > 0 && y > 0) cover[x * side + y] -= cover[(x - 1) * side + y - 1];
            }

        // Within the spy range of an own planet (a disc): seen.
        std::vector<uint8_t> seen(static_cast<size_t>(planets) + 1, 0);
        // The spy range comes from the tech level alone, so a larger view radius adds planets to
        // the map but never turns an unknown one into a seen one.
        const int spy = spyRangeAt(player.techLevel[1]);
        for (int o : player.own) {
            const PlanetTruth& from = game.planets[static_cast<size_t>(o - 1)];
            for (int dx = -spy; dx <= spy; ++dx)
                for (int dy = -spy; dy <= spy; ++dy) {
                    // Cuts the corners off the square: with a range of 5 the offset (3, 4) is kept
                    // with 25, while (4, 4) is dropped with 32.
                    if (dx * dx + dy * dy > spy * spy) continue;
                    // In a small universe the disc can reach around and meet a planet more than
                    // once, which only sets the same flag again.
                    if (int n = cells.at(from.x + dx, from.y + dy))
                        seen[static_cast<size_t>(n)] = 1;
                }
        }

        player.view.clear();
        // Indexed by planet number, so slot 0 stays unused. Planets outside the view keep
        // msUnknown as well; only the view list tells them from unknown planets on the map.
        player.status.assign(static_cast<size_t>(planets) + 1, msUnknown);
        // Going up by number leaves the view sorted, and baseListBinary depends on that.
        for (int n = 1; n <= planets; ++n) {
            const PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
            bool inView =
                cover[static_cast<size_t>(p.x - 1) * side + static_cast<size_t>(p.y - 1)] > 0;
            // The second test keeps a seen planet on the map even if the radius passed in is
            // smaller than the spy range.
            if (!inView && seen[static_cast<size_t>(n)] == 0) continue;
            player.view.push_back(n);
            // The own planets are tested first, because they are also seen (offset 0, 0) and would
            // otherwise be marked as enemy.
            if (p.owner == player.number)
                player.status[static_cast<size_t>(n)] = msOwn;
            else if (seen[static_cast<size_t>(n)] != 0)
                player.status[static_cast<size_t>(n)] = p.owner != 0 ? msEnemy : msSeen;
            int index = player.number - 1;
            // A planet already on another player's map ties the two players together; the first
            // viewer is only noted.
            if (firstViewer[static_cast<size_t>(n)] == 0)
                firstViewer[static_cast<size_t>(n)] = player.number;
            else
                parent[static_cast<size_t>(findRoot(parent, index))] =
                    findRoot(parent, firstViewer[static_cast<size_t>(n)] - 1);
        }
    }
    // All maps are joined exactly when every player has the same root as player 1.
    int root = findRoot(parent, 0);
    for (size_t i = 1; i < parent.size(); ++i)
        if (findRoot(parent, static_cast<int>(i)) != root) return false;
    return true;
}

// One message with a code and three numbers whose meaning depends on the code; unused numbers are
// 0. The text and the binary event list are both made from the same sequence of these.
struct Event {
    int code, p1, p2, p3;
};

std::vector<Event> eventsOf(const SampleGame& game, const PlayerTruth& player)
{
    // The few random choices of a player's events come from a stream of their own, so that the
    // list of one player does not depend on those of the others.
    Random rnd(game.setup.seed * 1000003ull + static_cast<uint64_t>(player.number));
    const int types = game.setup.shipTypes;
    std::vector<Event> events;
    events.push_back({0, game.setup.starDate, 0, 0});
    for (int n : player.own) {
        const PlanetRecord& r = game.planets[n - 1].record;
        // Positions are given in the player's own frame, not in true coordinates, so that they
        // match the player's map. The home planet itself comes out at half the universe, for
        // example 20,20 in one of 40.
        events.push_back(
            {4, n, frameCoord(r[rfX], game.planets[player.home - 1].x, game.setup.universe),
             frameCoord(r[rfY], game.planets[player.home - 1].y, game.setup.universe)});
        events.push_back({3, n, player.number, 0});
        events.push_back({1, n, r[rfForts], 0});
        events.push_back({2, n, r[rfBonus], 0});
    }
    // The lowest-numbered seen planet of another player, as the view is sorted. It stays 0 if
    // there is none; then the attack event is left out and the destroyed enemy ship is placed at
    // the home planet.
    int enemyPlanet = 0;
    for (int n : player.view) {
        if (player.status[n] != msEnemy) continue;
        if (enemyPlanet == 0) enemyPlanet = n;
        events.push_back({3, n, game.planets[n - 1].owner, 0});
        events.push_back({1, n, game.planets[n - 1].record[rfForts], 0});
    }
    // The loss events name a ship type, so a game without types has none of them.
    if (types > 0) {
        int losses = rnd.range(1, 2);
        for (int i = 0; i < losses; ++i) {
            // The list of own planets is never empty, because the home planet is its first entry.
            int planet = player.own[static_cast<size_t>(
                rnd.range(0, static_cast<int>(player.own.size()) - 1))];
            events.push_back({5, rnd.range(1, 500), rnd.range(1, types), planet});
        }
        events.push_back({6, rnd.range(1, types), enemyPlanet != 0 ? enemyPlanet : player.home, 0});
    }
    if (enemyPlanet != 0)
        events.push_back({7, player.home, game.planets[enemyPlanet - 1].owner, rnd.range(1, 12)});
    events.push_back({50, player.rank, player.score, player.scoreGain});

    std::vector<const PlayerTruth*> ranking;
    for (const PlayerTruth& p : game.players) ranking.push_back(&p);
    // makeGame gives every player a different rank, so a plain sort has no ties and one possible
    // result.
    std::sort(ranking.begin(), ranking.end(),
              [](const PlayerTruth* a, const PlayerTruth* b) { return a->rank < b->rank; });
    // Fewer than five players give correspondingly fewer of these entries.
    for (size_t i = 0; i < ranking.size() && i < 5; ++i)
        events.push_back({51, ranking[i]->number, ranking[i]->score, ranking[i]->scoreGain});
    // The anonymous list carries the place and the score but not the player's number.
    for (size_t i = 0; i < ranking.size(); ++i)
        events.push_back({52, static_cast<int>(i) + 1, ranking[i]->score, 0});
    // The points come before the level here, while eventLine prints the level first.
    for (int area = 0; area < 7; ++area)
        events.push_back({101, area, player.techPoints[area], player.techLevel[area]});
    return events;
}

// Formats in two passes, the first only to learn the length, so no text is cut off. The arguments
// go on to a C function, so strings have to be passed as c_str(). An empty or failed result gives
// an empty string.
std::string format(const char* fmt, auto... args)
{
    int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return {};
    // snprintf also writes a terminator, so the buffer has one character more than the text and is
    // trimmed afterwards.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt, args...);
    text.resize(static_cast<size_t>(n));
    return text;
}

// A number outside the players, such as 0 for no owner, gives the dashes. They are static because
// a reference is returned, which must outlive the call.
const std::string& playerName(const SampleGame& game, int number)
{
    static const std::string none = "----";
    if (number < 1 || number > static_cast<int>(game.players.size())) return none;
    return game.players[static_cast<size_t>(number - 1)].name;
}

// A readable event line as vlb2vln writes it: the code field, the three numbers and a German
// description.
std::string eventLine(const SampleGame& game, const Event& e, int& topFive)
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
    case 3:
        return line + format("Besitzer fuer Planet %d = %d (%s)\n", e.p1, e.p2,
                             e.p2 == 0 ? "----" : playerName(game, e.p2).c_str());
    case 4:
        return line + format("Position Planet %d = %d,%d\n", e.p1, e.p2, e.p3);
    case 5:
        return line + format("Schiff %d (Typ %d) bei Planet %d zerstoert\n", e.p1, e.p2, e.p3);
    case 6:
        return line + format("Feindliches Schiff vom Typ %d bei Planet %d zerstoert\n", e.p1, e.p2);
    case 7:
        return line + format("Angriff auf Planet %d durch %d Schiffe von %s\n", e.p1, e.p3,
                             playerName(game, e.p2).c_str());
    case 50:
        return line + format("Platz: %d.  Score: %d  Zuwachs: %d\n", e.p1, e.p2, e.p3);
    case 51:
        // The event holds the player's number but not the place, so the place is counted across
        // calls. The caller owns the counter and must start it at 0 for each list.
        ++topFive;
        return line + format("Top 5:  %d. %-*s  %d (+%d)\n", topFive, 21,
                             playerName(game, e.p1).c_str(), e.p2, e.p3);
    // Prints the score as the unsigned 16-bit word the binary list would hold, so 70000 would
    // appear as 4464.
    case 52:
        return line + format("Anonyme Scoreliste: %2d. %u\n", e.p1,
                             static_cast<unsigned>(static_cast<uint16_t>(e.p2)));
    case 101:
        return line + format("Techlevel %d = %d, %d PEs\n", e.p1, e.p3, e.p2);
    default:
        return line + format("(unbekannte Nachricht %d)\n", e.code);
    }
}

// Keeps the low 16 bits and writes the high byte first whatever the machine's byte order: 1240
// becomes 04 D8 and -1 becomes FF FF.
void putWord(std::string& out, int value)
{
    uint16_t w = static_cast<uint16_t>(value);
    out.push_back(static_cast<char>(w >> 8));
    out.push_back(static_cast<char>(w & 0xFF));
}

// The fields from `first` on, in the binary form: bytes as bytes, words high byte first.
void putRecord(std::string& out, const PlanetRecord& r, int first)
{
    // The planet list starts at field 0. The base list starts at 1 and so leaves out the planet
    // number, which the position in that file already tells.
    for (int f = first; f < planetRecordFields; ++f) {
        if (recordFieldWidth(f) == 2)
            putWord(out, r[f]);
        else
            out.push_back(static_cast<char>(static_cast<uint8_t>(r[f])));
    }
}

// One line of the planet or base list in text form: the 45 fields separated by one blank, words
// signed, bytes unsigned except the bonus.
std::string recordLine(const PlanetRecord& r)
{
    // Each value is cut to the width of its field before printing, so the text form shows what a
    // reader of the binary form would get: 300 in an unsigned byte field would print as 44.
    std::string line;
    for (int f = 0; f < planetRecordFields; ++f) {
        int v = r[f];
        if (recordFieldWidth(f) == 2)
            v = static_cast<int16_t>(v);
        else if (f == rfBonus)
            v = static_cast<int8_t>(v);
        else
            v = static_cast<uint8_t>(v);
        if (f > 0) line.push_back(' ');
        line += std::to_string(v);
    }
    line.push_back('\n');
    return line;
}

// Tells the two lists apart: a planet that is on the map but not seen goes into the base list
// only.
bool inPlanetList(const PlayerTruth& player, int n)
{
    return player.status[static_cast<size_t>(n)] != msUnknown;
}

}  // namespace

// Levels outside the table take its nearest end, so -1 gives 5 and 12 gives 28.
int spyRangeAt(int level)
{
    return spyRanges[std::clamp(level, 0, 9)];
}

// Shifts the axis so that the home planet lies at universe / 2 and wraps the rest around it. With
// universe 40 and home 35, the true coordinate 2 becomes 27, seven cells past the home at 20, just
// as it is seven cells past 35 across the edge.
int frameCoord(int coord, int home, int universe)
{
    return wrapCoord(coord - home + universe / 2, universe);
}

// The one place that decides whether a record field takes one byte or two. putRecord and
// recordLine both use it, which keeps the two forms in step.
int recordFieldWidth(int field)
{
    switch (field) {
    case rfNumber:
    case rfProductionUnits:
    case rfPlanetWordC:
    case rfPlanetWordD:
        return 2;
    default:
        break;
    }
    // The range tests depend on the order of the field constants, so a field inserted between
    // these bounds changes its width without notice.
    if (field >= rfFactories && field <= rfShipsInSystem) return 2;
    // Within the five fields of a yard only the one at offset 2 is a word.
    if (field >= rfYard1 && field < rfScouted) return (field - rfYard1) % 5 == 2 ? 2 : 1;
    return 1;
}

// Returns an empty string for a usable setup, otherwise the first problem found. Players and
// universe are tested first because the limits of the later tests are computed from them.
std::string checkGameSetup(const GameSetup& setup)
{
    if (setup.players < limitMinPlayers || setup.players > limitMaxPlayers)
        return format("the number of players must lie between %d and %d", limitMinPlayers,
                      limitMaxPlayers);
    if (setup.universe < limitMinUniverse || setup.universe > limitMaxUniverse)
        return format("the universe size must lie between %d and %d", limitMinUniverse,
                      limitMaxUniverse);
    // Each planet needs a cell of its own, so a universe of side 10 holds at most 100 planets
    // whatever the general limit is.
    long cells = static_cast<long>(setup.universe) * setup.universe;
    long most = std::min<long>(limitMaxPlanets, cells);
    // Four planets per player leave enough for everyone, as makeGame hands out at least two to
    // each and so at most half of all planets.
    if (setup.planets < 4 * setup.players || setup.planets > most)
        return format("the number of planets must lie between %d (4 per player) and %ld",
                      4 * setup.players, most);
    if (setup.owner < 1 || setup.owner > setup.players)
        return format("the owner must be one of the players 1 to %d", setup.players);
    if (setup.shipTypes < 0 || setup.shipTypes > limitMaxShipTypes)
        return format("the number of ship types must lie between 0 and %d", limitMaxShipTypes);
    // The star date goes into the binary event list as a 16-bit word, and 32767 is the largest
    // value that also fits one read as signed.
    if (setup.starDate < 1 || setup.starDate > 32767)
        return "the star date must lie between 1 and 32767";
    // At half the universe the view square already covers every cell, so a larger radius could add
    // nothing.
    if (setup.viewRadius < 0 || setup.viewRadius > setup.universe / 2)
        return format("the view radius must lie between 0 and %d", setup.universe / 2);
    // The id has to stay one word because the README prints it unquoted in a command line, where a
    // blank would split it.
    if (setup.gameId.empty() || setup.gameId.size() > 20 ||
        setup.gameId.find_first_of(" \t\r\n") != std::string::npos)
        return "the game id must be one word of 1 to 20 characters";
    return {};
}

// Expects a setup that checkGameSetup accepts. The steps build on each other: positions, records,
// homes, further planets, tech levels, then the views, which need all of these.
SampleGame makeGame(const GameSetup& setup)
{
    SampleGame game;
    game.setup = setup;
    Random rnd(setup.seed);
    const int universe = setup.universe;

    // Planets on distinct cells: the first cells of a shuffled list of all cells.
    std::vector<int> cellList(static_cast<size_t>(universe) * universe);
    std::iota(cellList.begin(), cellList.end(), 0);
    // Only as many places are shuffled as there are planets. Each swap picks from the cells not
    // yet used, so no cell is taken twice.
    for (int i = 0; i < setup.planets; ++i) {
        int j = rnd.range(i, static_cast<int>(cellList.size()) - 1);
        std::swap(cellList[static_cast<size_t>(i)], cellList[static_cast<size_t>(j)]);
    }
    CellMap cells;
    cells.universe = universe;
    cells.planetAt.assign(cellList.size(), 0);
    game.planets.resize(static_cast<size_t>(setup.planets));
    for (int n = 1; n <= setup.planets; ++n) {
        PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
        int cell = cellList[static_cast<size_t>(n - 1)];
        p.number = n;
        // Undoes the cell numbering of CellMap: in a universe of 40, cell 83 is x = 3, y = 4, and
        // (3 - 1) * 40 + (4 - 1) gives 83 again.
        p.x = cell / universe + 1;
        p.y = cell % universe + 1;
        cells.planetAt[static_cast<size_t>(cell)] = n;
    }
    // Runs as a loop of its own after all positions are set, so the ship type count, which affects
    // the number of draws, can't move any planet.
    for (PlanetTruth& p : game.planets) fillTrueRecord(p, setup.shipTypes, rnd);

    // Home planets near the points of a grid over the universe, taken in a shuffled order.
    const int grid = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(setup.players))));
    // The grid is the smallest square with a point for every player: four players in a universe of
    // 40 get 2 by 2 points 20 cells apart, five players get 3 by 3 with some left over.
    const double spacing = static_cast<double>(universe) / grid;
    std::vector<int> points(static_cast<size_t>(grid) * grid);
    std::iota(points.begin(), points.end(), 0);
    // Shuffles from the end so that neighbouring player numbers don't always get neighbouring
    // homes.
    for (size_t i = points.size(); i > 1; --i)
        std::swap(points[i - 1],
                  points[static_cast<size_t>(rnd.range(0, static_cast<int>(i) - 1))]);
    // A sixth of the spacing on either side keeps the points well apart: with a spacing of 20 the
    // jitter is 3, so points around 10 and 30 stay at least 14 cells apart.
    const int jitter = static_cast<int>(spacing / 6);

    game.players.resize(static_cast<size_t>(setup.players));
    for (int i = 0; i < setup.players; ++i) {
        PlayerTruth& player = game.players[static_cast<size_t>(i)];
        player.number = i + 1;
        player.name = playerNames[i];
        player.stem = stemOf(player.name);
        int point = points[static_cast<size_t>(i)];
        // The division picks the row of the grid, the remainder below the column, and the half
        // moves the point to the middle of its square. Point 3 of a 2 by 2 grid with spacing 20
        // lies at 30, 30 before the jitter.
        int px = static_cast<int>((point / grid + 0.5) * spacing) + rnd.range(-jitter, jitter);
        int py = static_cast<int>((point % grid + 0.5) * spacing) + rnd.range(-jitter, jitter);
        player.home = nearestFreePlanet(game, cells, px, py);
        // The owner is set at once, so that the search for the next player passes over this
        // planet.
        game.planets[static_cast<size_t>(player.home - 1)].owner = player.number;
        // The home planet is always the first of the own planets.
        player.own.push_back(player.home);
        const bool mixed = setup.listForms == GameSetup::lfMixed;
        const bool text = setup.listForms == GameSetup::lfText;
        // In the mixed form the three lists of a player differ on purpose: player 1 gets binary
        // events with text planets and bases, player 2 text events, binary planets and text bases,
        // player 3 binary events, text planets and binary bases.
        player.eventsText = mixed ? player.number % 2 == 0 : text;
        player.planetsText = mixed ? player.number % 2 == 1 : text;
        player.basesText = mixed ? player.number % 3 != 0 : text;
    }
    // Further own planets, one for each player in turn, nearest to its home.
    const int ownCount = std::clamp(setup.planets / (setup.players * 4), 2, 400);
    // Starts at 1 because the home already counts. Taking turns, one planet per round, keeps a low
    // player number from emptying the region around a close neighbour. With 90 planets and four
    // players each ends up with five.
    for (int k = 1; k < ownCount; ++k) {
        for (PlayerTruth& player : game.players) {
            const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
            int n = nearestFreePlanet(game, cells, home.x, home.y);
            if (n == 0) continue;
            game.planets[static_cast<size_t>(n - 1)].owner = player.number;
            player.own.push_back(n);
        }
    }
    // Copies the final owners into the records, which were filled before any planet had one;
    // knownRecord hands out these records for own planets.
    for (PlanetTruth& p : game.planets) p.record[rfOwner] = p.owner;

    for (PlayerTruth& player : game.players) {
        for (int area = 0; area < 7; ++area) {
            // Area 1 decides the spy range, and levels 1 to 4 keep it between 6 and 10 cells, so
            // the spy discs don't swallow the map.
            player.techLevel[area] = area == 1 ? rnd.range(1, 4) : rnd.range(0, 9);
            // The hundreds of the points agree with the level: level 3 has 300 to 399.
            player.techPoints[area] = player.techLevel[area] * 100 + rnd.range(0, 99);
        }
        player.score = 50 * static_cast<int>(player.own.size()) + rnd.range(0, 400);
        player.scoreGain = rnd.range(0, 60);
    }
    std::vector<PlayerTruth*> ranking;
    for (PlayerTruth& p : game.players) ranking.push_back(&p);
    // The stable sort leaves players of equal score in the order of their numbers, so the ranks
    // are distinct and repeatable.
    std::stable_sort(
        ranking.begin(), ranking.end(),
        [](const PlayerTruth* a, const PlayerTruth* b) { return a->score > b->score; });
    for (size_t i = 0; i < ranking.size(); ++i) ranking[i]->rank = static_cast<int>(i) + 1;

    // The smallest view radius, from the greatest spy range on, that joins every map.
    int radius = 0;
    for (const PlayerTruth& p : game.players) radius = std::max(radius, spyRangeAt(p.techLevel[1]));
    // Two cells beyond the greatest spy range leave room on the maps for planets that are shown
    // but not seen. At the upper bound every map shows all planets, so the loop below always ends
    // with the maps joined. It calls computeViews before looking at the bound, so the views are
    // computed at least once.
    radius = std::clamp(std::max(radius + 2, setup.viewRadius), 1, universe / 2);
    while (!computeViews(game, radius) && radius < universe / 2) ++radius;
    // The views and statuses now held by the players belong to exactly this radius, since the last
    // call of computeViews used it.
    game.viewRadius = radius;

    for (int t = 0; t < setup.shipTypes; ++t) {
        ShipTypeRow row;
        row.base1 = rnd.range(1, 9);
        row.base2 = rnd.range(0, 20);
        row.base3 = rnd.range(0, 5);
        row.cost = rnd.range(20, 200);
        row.value = rnd.range(10, 120);
        game.shipTypes.push_back(row);
    }
    game.maxTF = rnd.range(8, 20);
    for (int& v : game.costTable) v = rnd.range(1, 60);
    for (int& v : game.volumeTable) v = rnd.range(1, 40);
    // Each entry adds at least 80 to the one before, so the table starts at 0 and rises strictly.
    int level = 0;
    for (int& v : game.techLevelTable) {
        v = level;
        level += rnd.range(80, 400);
    }
    return game;
}

// What one player knows of a planet, in that player's frame. The status decides how much is filled
// in; `older` only affects own planets, which are then given slightly smaller values as if from
// the turn before.
PlanetRecord knownRecord(const SampleGame& game, const PlayerTruth& player, int planet, bool older)
{
    const PlanetTruth& truth = game.planets[static_cast<size_t>(planet - 1)];
    const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
    // Starts from zeros, so whatever the player can't know stays 0.
    PlanetRecord r{};
    uint8_t status = player.status[static_cast<size_t>(planet)];
    if (status == msOwn) {
        r = truth.record;
        if (older) {
            // Multiplying before dividing keeps the integer arithmetic close: 1000 becomes 900,
            // whereas 9 / 10 on its own would be 0.
            r[rfPopulation] = r[rfPopulation] * 9 / 10;
            r[rfProductionUnits] = r[rfProductionUnits] * 4 / 5;
            // Small stocks stop at 0 instead of turning negative.
            r[rfFactories] = std::max(0, r[rfFactories] - 3);
            r[rfMines] = std::max(0, r[rfMines] - 1);
            r[rfForts] = std::max(0, r[rfForts] - 1);
        }
    } else if (status == msSeen || status == msEnemy) {
        r[rfOwner] = truth.owner;
        r[rfNatDef] = truth.record[rfNatDef];
        r[rfForts] = truth.record[rfForts];
        r[rfScouted] = 1;
    } else {
        // For an unseen planet -1 keeps an unknown number of forts apart from a known 0.
        r[rfForts] = -1;
    }
    // Set last and for every status: a copied own record still carries true coordinates, and these
    // must be replaced by the player's own, or the record would disagree with the map and give
    // away the hidden frame.
    r[rfNumber] = planet;
    r[rfX] = frameCoord(truth.x, home.x, game.setup.universe);
    r[rfY] = frameCoord(truth.y, home.y, game.setup.universe);
    return r;
}

std::string gameBaseText(const SampleGame& game)
{
    const PlayerTruth& owner = game.players[static_cast<size_t>(game.setup.owner - 1)];
    std::string s;
    // The labels are code page 437: 0x94 is the o-umlaut, 0x9E the peseta sign the original
    // label carries after it.
    s += format("%d.%d  Ben\x94tigte VX-Kay Version\n", 2, 50);
    s += format("%s  Kennung der VX-Runde\n", game.setup.gameId.c_str());
    s += format("%d  Spielernummer\n", owner.number);
    s += format("%d  Heimatplanet\n", owner.home);
    // The literal is split because a hex escape takes in all hex digits that follow it; the letter
    // e directly after \x9E would become part of the number.
    s += format(
        "%d  Gr\x94\x9E"
        "e des Universums\n",
        game.setup.universe);
    s += format("%d  Anzahl Planeten\n", game.setup.planets);
    s += format("%d  Maximale Anz. TF\n", game.maxTF);
    s += format("%d  Anzahl Spieler\n", game.setup.players);
    // The name lines carry no label, unlike the number lines around them.
    for (const PlayerTruth& p : game.players) s += p.name + "\n";
    s += format("%d  Anzahl Schiffstypen\n", static_cast<int>(game.shipTypes.size()));
    for (const ShipTypeRow& t : game.shipTypes)
        s += format("%d %d %d %d %d\n", t.base1, t.base2, t.base3, t.cost, t.value);
    for (int v : game.costTable) s += format("%d Kosten\n", v);
    for (int v : game.volumeTable) s += format("%d Volumen\n", v);
    for (int v : game.techLevelTable) s += format("%d Techlevel\n", v);
    return s;
}

// The star date and the side of the universe come first, then one line per planet in rising order
// with its place in the player's frame and its status.
std::string playerMapText(const SampleGame& game, const PlayerTruth& player)
{
    const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
    std::string s = format("%d\n%d\n", game.setup.starDate, game.setup.universe);
    for (int n : player.view) {
        const PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
        s += format("%d %d %d %d\n", n, frameCoord(p.x, home.x, game.setup.universe),
                    frameCoord(p.y, home.y, game.setup.universe),
                    static_cast<int>(player.status[static_cast<size_t>(n)]));
    }
    return s;
}

std::string eventListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    // A fresh counter for each list, so that the places of the top five begin at 1.
    int topFive = 0;
    for (const Event& e : eventsOf(game, player)) s += eventLine(game, e, topFive);
    return s;
}

// Each event takes exactly eight bytes, four words without a header or count, in the same order as
// the text form.
std::string eventListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (const Event& e : eventsOf(game, player)) {
        putWord(s, e.code);
        putWord(s, e.p1);
        putWord(s, e.p2);
        putWord(s, e.p3);
    }
    return s;
}

// Takes the planets from the same view and filter as the binary form, with the own ones at their
// present values.
std::string planetListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (int n : player.view)
        if (inPlanetList(player, n)) s += recordLine(knownRecord(game, player, n, false));
    return s;
}

std::string planetListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (int n : player.view)
        if (inPlanetList(player, n)) putRecord(s, knownRecord(game, player, n, false), 0);
    return s;
}

// Begins with the number of lines that follow. Unlike the planet list, it includes the planets
// that are on the map but not seen.
std::string baseListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s = format("%d\n", static_cast<int>(player.view.size()));
    for (int n : player.view) s += recordLine(knownRecord(game, player, n, true));
    return s;
}

// Holds a slot for every planet of the game, on the map or not, so planet n starts at byte (n - 1)
// * 64 and its number need not be stored.
std::string baseListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    s.reserve(static_cast<size_t>(game.setup.planets) * 64);
    size_t next = 0;
    for (int n = 1; n <= game.setup.planets; ++n) {
        // Walks the view and the planet numbers side by side, which works only because the view is
        // in rising order.
        if (next < player.view.size() && player.view[next] == n) {
            putRecord(s, knownRecord(game, player, n, true), 1);
            ++next;
        } else {
            // The filler must be as long as a record written from field 1; otherwise all later
            // planets would shift out of their slots.
            s.append(64, '\0');
        }
    }
    return s;
}

const PlayerTruth& fleetPlayer(const SampleGame& game)
{
    return game.players[static_cast<size_t>(game.setup.owner - 1)];
}

// Always player 1, whoever owns the game base, so with owner 1 the same player has both the fleet
// list and the tech record.
const PlayerTruth& techRecordPlayer(const SampleGame& game)
{
    return game.players[0];
}

// The first four fields (number, place, target and cargo) exceed a byte or hold -1 and so take two
// bytes; the ship counts and the rest take one.
int fleetFieldWidth(int field)
{
    return field < 4 ? 2 : 1;
}

std::vector<FleetRecord> ownerFleets(const SampleGame& game)
{
    const PlayerTruth& owner = fleetPlayer(game);
    // A stream of its own, so the fleets can be generated again with the same result; the README
    // counts them by a second call.
    Random rnd(game.setup.seed * 1000003ull + 4099);
    // Two fleets for each own planet, up to the fixed maximum.
    const int count = std::min(maxSampleFleets, 2 * static_cast<int>(owner.own.size()));
    const int types = std::max(1, game.setup.shipTypes);
    std::vector<FleetRecord> fleets;
    int number = rnd.range(1, 5);
    for (int i = 0; i < count; ++i) {
        FleetRecord f{};
        f[0] = number;
        // Steps of 1 to 3 keep the numbers rising and distinct but leave gaps.
        number += rnd.range(1, 3);
        // Where the fleet is, where it goes (-1: no order), and its cargo.
        f[1] =
            owner.view[static_cast<size_t>(rnd.range(0, static_cast<int>(owner.view.size()) - 1))];
        // One draw in four, on average, leaves the fleet without a target. Targets are taken from
        // the view, so a fleet flies only to planets its player has on the map.
        f[2] = rnd.range(0, 3) == 0 ? -1
                                    : owner.view[static_cast<size_t>(
                                          rnd.range(0, static_cast<int>(owner.view.size()) - 1))];
        f[3] = rnd.range(0, 2000);
        // Ship counts by type, then fleetBytesA[7] (signed) and the second row.
        for (int k = 0; k < 7; ++k)
            f[static_cast<size_t>(4 + k)] = k < types ? rnd.range(0, 255) : 0;
        f[11] = rnd.range(-40, 40);
        f[12] = rnd.range(0, 255);
        // These nine fields, 13 to 21, complete the record after the seven counts in 4 to 10 and
        // the two values in 11 and 12.
        for (int k = 0; k < 9; ++k) f[static_cast<size_t>(13 + k)] = rnd.range(0, 255);
        fleets.push_back(f);
    }
    return fleets;
}

// Writes the values as they stand, with -1 for a fleet without a target.
std::string fleetListText(const SampleGame& game)
{
    std::string s;
    for (const FleetRecord& f : ownerFleets(game)) {
        for (int field = 0; field < fleetRecordFields; ++field) {
            if (field > 0) s.push_back(' ');
            s += std::to_string(f[static_cast<size_t>(field)]);
        }
        s.push_back('\n');
    }
    return s;
}

// Invents a short past that leads up to the present turn. The stream depends on the player's
// number, so the same call always gives the same lines.
std::vector<TechRecordLine> techRecordLines(const SampleGame& game, const PlayerTruth& player)
{
    Random rnd(game.setup.seed * 1000003ull + 8191 + static_cast<uint64_t>(player.number));
    std::vector<TechRecordLine> lines;
    const int turns = 4;
    long points = 0;
    for (int t = 0; t < turns; ++t) {
        TechRecordLine line;
        // Counts down from 3 to 0, so the last line is the present turn. There the draw for the
        // levels has the range 0 to 0 and the line shows the player's true levels.
        const int behind = turns - 1 - t;
        // Early in a game the date stops at 0: with star date 1 the first three lines all have
        // date 0.
        line.date = std::max(0, game.setup.starDate - behind);
        for (int k = 0; k < 7; ++k)
            line.levels[k] = std::max(0, player.techLevel[k] - rnd.range(0, behind));
        // The points add up from line to line, so they always rise.
        points += rnd.range(100, 900);
        line.points = points;
        line.planets = static_cast<int>(player.own.size());
        line.score = std::max(0, player.score - 20 * behind);
        line.rank = player.rank;
        lines.push_back(line);
    }
    return lines;
}

std::string techRecordText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s = format("Techlevel-Protokoll %s, Runde %s\n", player.name.c_str(),
                           game.setup.gameId.c_str());
    s += "Datum Punkte Plan Scor Pltz  Techlevel 0-6\n";
    for (const TechRecordLine& l : techRecordLines(game, player))
        s += format("%4d %6ld %4d %4d %4d  %d %d %d %d %d %d %d\n", l.date, l.points, l.planets,
                    l.score, l.rank, l.levels[0], l.levels[1], l.levels[2], l.levels[3],
                    l.levels[4], l.levels[5], l.levels[6]);
    return s;
}

// A square around the middle of the frame, where the game base owner's home lies. The first corner
// is repeated to close the line. A universe of 40 gives the corners 15 and 25 on both axes; the
// least half side of 3 keeps the square visible in a small universe.
std::vector<std::array<int, 2>> sampleBoundary(const SampleGame& game)
{
    int c = game.setup.universe / 2;
    int d = std::max(3, game.setup.universe / 7);
    return {{c - d, c - d}, {c + d, c - d}, {c + d, c + d}, {c - d, c + d}, {c - d, c - d}};
}

std::string readmeText(const SampleGame& game)
{
    const GameSetup& setup = game.setup;
    const PlayerTruth& owner = game.players[static_cast<size_t>(setup.owner - 1)];
    std::string s;
    // Any setting that differs from the defaults selects the other text, which spells out the full
    // command.
    if (setup == GameSetup{}) {
        s += "# The sample game\n\n";
        s += "A small game of Voxarion for trying the programs: the game base of one player and "
             "the\n"
             "turn files of every player of one turn. Everything here is written by the project's\n"
             "generator `vxmkgame` (tools/mkgame/); a test regenerates it and compares, so do not\n"
             "edit these files by hand. To make it again, after a build:\n\n"
             "    build/bin/vxmkgame -o examples\n\n"
             "The same generator makes large games for benchmarks, for example the largest the\n"
             "suite takes (add `-r 127` to put every planet on every map):\n\n"
             "    build/bin/vxmkgame -o /tmp/biggame -p 50 -n 32767 -u 255 -s 7\n\n";
    } else {
        s += "# A generated game\n\n";
        s += "A game of Voxarion written by the project's generator `vxmkgame` (tools/mkgame/):\n"
             "the game base of one player and the turn files of every player of one turn. To make\n"
             "it again:\n\n";
        // Indexed by setup.listForms, so the names have to stay in the order of that enumeration.
        static const char* const formNames[] = {"mixed", "text", "binary"};
        // Lists every setting that shapes the game; only the output directory is left out. The
        // radius is the one asked for, not the one makeGame reached, so the command repeats the
        // same run.
        s +=
            format("    vxmkgame -p %d -n %d -u %d -w %d -s %llu -d %d -t %d -r %d -g %s -l %s\n\n",
                   setup.players, setup.planets, setup.universe, setup.owner,
                   static_cast<unsigned long long>(setup.seed), setup.starDate, setup.shipTypes,
                   setup.viewRadius, setup.gameId.c_str(), formNames[setup.listForms]);
    }
    s += format(
        "Game `%s`, star date %d, a universe of %d by %d cells, %d planets, %d ship types.\n"
        "The game base `%s.vxk` belongs to player %d, %s.\n\n",
        setup.gameId.c_str(), setup.starDate, setup.universe, setup.universe, setup.planets,
        static_cast<int>(game.shipTypes.size()), owner.stem.c_str(), owner.number,
        owner.name.c_str());
    s += "| no. | player | file stem | home planet | own planets | map planets | events | "
         "planets | bases |\n";
    s += "|---|---|---|---|---|---|---|---|---|\n";
    for (const PlayerTruth& p : game.players) {
        s += format("| %d | %s | `%s` | %d | %d | %d | %s | %s | %s |\n", p.number, p.name.c_str(),
                    p.stem.c_str(), p.home, static_cast<int>(p.own.size()),
                    static_cast<int>(p.view.size()), p.eventsText ? ".vln" : ".vlb",
                    p.planetsText ? ".pln" : ".plb", p.basesText ? ".nas" : ".bas");
    }
    s += "\n";
    // This passage repeats rules from elsewhere in the code, namely the centre from frameCoord,
    // the statuses from computeViews and the older values from knownRecord, so a change there has
    // to be carried over here.
    s += format(
        "Each player's map (`.map`) is drawn in the player's own frame: its home planet lies\n"
        "at the centre, cell (%d, %d), and the same planet has other coordinates in other\n"
        "players' maps. A map shows every planet within %d cells of one of the player's own\n"
        "planets; those within the spy range of an own planet are seen (status 1, or 4 when\n"
        "another player owns them), the rest unknown (0). The maps overlap, so the chart\n"
        "programs join them through the planets they share. The event lists set the tech\n"
        "levels (and so the spy ranges), the positions, owners, forts and bonus of the own\n"
        "planets, the scores and a few losses and attacks; the planet lists hold the own\n"
        "planets in full and what is seen of the others; the base lists hold every planet\n"
        "of the map, the own ones a turn older.\n\n",
        setup.universe / 2, setup.universe / 2, game.viewRadius);
    const PlayerTruth& tech = techRecordPlayer(game);
    s += format(
        "%s also has a fleet list, `%s.fln` (text, %d fleets), and\n"
        "%s a tech-level record, `%s.doc` (the tech levels of its last four turns).\n\n",
        fleetPlayer(game).name.c_str(), fleetPlayer(game).stem.c_str(),
        static_cast<int>(ownerFleets(game).size()), tech.name.c_str(), tech.stem.c_str());
    s += "## Drawing the chart\n\n"
         "The map programs write a map-info file (`.mps`) beside every input, so work on a copy.\n"
         "From the top of the source tree, after a build:\n\n";
    std::string stems;
    // The owner's stem goes first, ahead of the number order, since the text below names the page
    // after that player and draws it in that player's frame.
    stems += owner.stem;
    for (const PlayerTruth& p : game.players)
        if (p.number != owner.number) stems += " " + p.stem;
    std::string boundary;
    // Each corner brings its own leading blank, so the numbers can follow -lk directly in the
    // command.
    for (const auto& corner : sampleBoundary(game))
        boundary += format(" %d %d", corner[0], corner[1]);
    s += format(
        "    rm -rf build/chart && cp -r examples build/chart\n"
        "    cd build/chart && ../bin/VXCHART -m -r -c %d -lk%s %s\n\n",
        std::max(4, setup.universe / 5), boundary.c_str(), stems.c_str());
    s += format(
        "The page lands in `build/chart/%s.ps`: the joined map of all players in %s's frame\n"
        "with forts and defence values (`-m`), spy ranges (`-r`), a circle around every\n"
        "home planet (`-c`) and a boundary square around %s's home (`-lk`).\n",
        owner.stem.c_str(), owner.name.c_str(), owner.name.c_str());
    // The arguments are matched to the placeholders by position: the owner's name once, the
    // owner's stem ten times, then the tech record player's stem twice. An added command needs its
    // arguments at the same place.
    s += format(
        "\n## Converting the lists\n\n"
        "The converters write beside their input, so work on a copy here too. Every one but\n"
        "doc2vln reads the game base of its stem and converts a list of the game base's own\n"
        "player, %s:\n\n"
        "    rm -rf build/lists && cp -r examples build/lists && cd build/lists\n"
        "    ../bin/nas2bas %s    # %s.nas to %s.bas\n"
        "    ../bin/bas2nas %s    # and back to the same %s.nas\n"
        "    ../bin/fln2flb %s    # %s.fln to %s.flb\n"
        "    ../bin/flb2fln %s    # and back to the same %s.fln\n"
        "    ../bin/doc2vln %s.doc    # the tech levels as the event list %s.vln\n",
        owner.name.c_str(), owner.stem.c_str(), owner.stem.c_str(), owner.stem.c_str(),
        owner.stem.c_str(), owner.stem.c_str(), owner.stem.c_str(), owner.stem.c_str(),
        owner.stem.c_str(), owner.stem.c_str(), owner.stem.c_str(), tech.stem.c_str(),
        tech.stem.c_str());
    return s;
}

// Produces everything in memory before anything is written. The order is fixed: game base, four
// files per player, fleet list, tech record, README, which makes 20 files for four players.
std::vector<GameFile> renderGame(const SampleGame& game)
{
    std::vector<GameFile> files;
    const PlayerTruth& owner = game.players[static_cast<size_t>(game.setup.owner - 1)];
    files.push_back({owner.stem + ".vxk", gameBaseText(game)});
    for (const PlayerTruth& p : game.players) {
        files.push_back({p.stem + ".map", playerMapText(game, p)});
        // The extension follows the form, so a reader can tell text from binary by the file name;
        // the content comes from the same data either way.
        if (p.eventsText)
            files.push_back({p.stem + ".vln", eventListText(game, p)});
        else
            files.push_back({p.stem + ".vlb", eventListBinary(game, p)});
        if (p.planetsText)
            files.push_back({p.stem + ".pln", planetListText(game, p)});
        else
            files.push_back({p.stem + ".plb", planetListBinary(game, p)});
        if (p.basesText)
            files.push_back({p.stem + ".nas", baseListText(game, p)});
        else
            files.push_back({p.stem + ".bas", baseListBinary(game, p)});
    }
    files.push_back({fleetPlayer(game).stem + ".fln", fleetListText(game)});
    files.push_back(
        {techRecordPlayer(game).stem + ".doc", techRecordText(game, techRecordPlayer(game))});
    files.push_back({"README.md", readmeText(game)});
    return files;
}

// Stops at the first failure and names the path in `error`; files written before that stay in
// place. Existing files of the same names are overwritten.
bool writeGameFiles(const std::vector<GameFile>& files, const std::string& dir, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A directory that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "can't create directory " + dir;
        return false;
    }
    for (const GameFile& file : files) {
        std::string path = (fs::path(dir) / file.name).string();
        // Binary mode keeps the bytes as they are; in text mode Windows would turn every line feed
        // into two characters, also within the binary lists.
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            error = "can't create " + path;
            return false;
        }
        size_t written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
        // The flush brings out errors that buffering would hide, for example a full disk after
        // fwrite has reported success.
        bool failed = written != file.bytes.size() || std::fflush(out) != 0 || std::ferror(out);
        // fclose stands first so that the file is closed even if writing has already failed; with
        // the operands swapped, the handle would be left open.
        if (std::fclose(out) != 0 || failed) {
            error = "error writing " + path;
            return false;
        }
    }
    return true;
}
