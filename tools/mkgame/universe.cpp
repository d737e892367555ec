/*
 * Builds the true universe from a checked setup, then works out what each player knows of it.
 * makeGame passes one Random through placePlanets, placePlayers, scorePlayers and makeTables in
 * that order, and each step relies on what the earlier ones filled in. Because they share the
 * stream, adding, dropping or moving a draw changes what follows for the same seed. Planets and
 * players are numbered from 1 and stored at number - 1, while tables by planet number leave entry
 * 0 unused. Coordinates run from 1 to the universe size and wrap at the edges; knownRecord moves
 * them into a player's frame.
 */
#include "universe.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "generatorkit.h"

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

// Brings any coordinate back into 1 to `universe`. The remainder is taken from 0-based values and
// can be negative in C++, hence the correction: with 40 cells, 0 gives -1, then 39, then 40, and
// 41 gives 1.
int wrapCoord(int c, int universe)
{
    c = (c - 1) % universe;
    if (c < 0) c += universe;
    return c + 1;
}

// The cells of the universe and the planet on each, for searches around a point.
struct CellMap {
    int universe = 0;
    std::vector<int> planetAt;  // (x - 1) * universe + (y - 1) -> planet number, 0 for none

    // Both coordinates are wrapped first, so the searches may step past an edge without a test of
    // their own.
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
    // Half the universe is far enough, because on a wrapping axis no cell lies farther away than
    // that.
    for (int r = 0; r <= universe / 2; ++r) {
        int best = 0;
        long bestDistance = 0;
        for (int dx = -r; dx <= r; ++dx) {
            for (int dy = -r; dy <= r; ++dy) {
                // Skips the inside of the square, which smaller values of r have already searched.
                // The ring decides before the distance: a planet at offset (3, 3) is taken ahead
                // of one at (4, 0), although its squared distance is 18 against 16.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                int n = cells.at(x + dx, y + dy);
                if (n == 0 || game.planets[n - 1].owner != 0) continue;
                long d = static_cast<long>(dx) * dx + static_cast<long>(dy) * dy;
                // The tie on the lower number makes the choice independent of the order in which
                // the cells are scanned.
                if (best == 0 || d < bestDistance || (d == bestDistance && n < best)) {
                    best = n;
                    bestDistance = d;
                }
            }
        }
        if (best != 0) return best;
    }
    return 0;
}

void fillTrueRecord(PlanetTruth& planet, int shipTypes, Random& rnd)
{
    // Needs number, x and y to be set already. The owner stays 0 until placePlayers copies it in,
    // and x and y are true coordinates, which knownRecord later replaces by those of the player's
    // frame.
    PlanetRecord& r = planet.record;
    r.fill(0);
    r[rfNumber] = planet.number;
    r[rfX] = planet.x;
    r[rfY] = planet.y;
    r[rfNatDef] = rnd.range(1, 9);
    r[rfProductionUnits] = rnd.range(10, 400);
    r[rfMinesMax] = rnd.range(5, 30);
    // The maximum is drawn first because it bounds this draw; the farms and refineries below
    // follow the same pattern.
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
        int base = rfYard1 + 5 * yard;
        int size = rnd.range(0, 3);
        // A yard of size 0 leaves its five fields at 0 and takes no further draws.
        if (size == 0) continue;
        r[base] = size;
        r[base + 1] = rnd.range(0, 3);
        r[base + 2] = rnd.range(0, 300);
        // Without ship types, range(1, 0) would return 1, a type that does not exist, so the field
        // is set to 0 instead.
        r[base + 3] = shipTypes > 0 ? rnd.range(1, shipTypes) : 0;
        r[base + 4] = rnd.range(0, 2);
    }
    r[rfScouted] = 1;
    r[rfBonus] = rnd.range(0, 5);
    r[rfPlanetWordC] = rnd.range(0, 99);
    r[rfPlanetWordD] = rnd.range(0, 99);
}

// Planets on distinct cells, the first cells of a shuffled list of all cells, each with its true
// record; the cell map of where they lie.
CellMap placePlanets(SampleGame& game, Random& rnd)
{
    const GameSetup& setup = game.setup;
    const int universe = setup.universe;
    // One entry for every cell; a cell's number is its index in CellMap::planetAt.
    std::vector<int> cellList(static_cast<size_t>(universe) * universe);
    std::iota(cellList.begin(), cellList.end(), 0);
    for (int i = 0; i < setup.planets; ++i) {
        // Picks from the entries not yet fixed, so no cell is used twice. Only the first `planets`
        // places are shuffled, which is all that is needed. checkGameSetup has made sure that
        // there are at least as many cells as planets.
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
        // Undoes the index formula of the cell map: with 40 cells a side, cell 85 is x = 3, y = 6,
        // and (3 - 1) * 40 + (6 - 1) is 85 again.
        p.x = cell / universe + 1;
        p.y = cell % universe + 1;
        cells.planetAt[static_cast<size_t>(cell)] = n;
    }
    // Runs after the placing loop because the records copy the number and the position set there.
    for (PlanetTruth& p : game.planets) fillTrueRecord(p, setup.shipTypes, rnd);
    return cells;
}

// The players with their names, list forms and home planets, near the points of a grid over the
// universe taken in a shuffled order; then further own planets, one for each player in turn,
// nearest to its home.
void placePlayers(SampleGame& game, const CellMap& cells, Random& rnd)
{
    const GameSetup& setup = game.setup;
    // The smallest square grid with a point for each player: 4 players get 2 by 2, 5 players get 3
    // by 3 with four points left over. In a universe of 40, the 2 by 2 grid has a spacing of 20,
    // its points at 10 and 30, and a jitter of up to 3 cells.
    const int grid = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(setup.players))));
    const double spacing = static_cast<double>(setup.universe) / grid;
    std::vector<int> points(static_cast<size_t>(grid) * grid);
    std::iota(points.begin(), points.end(), 0);
    for (size_t i = points.size(); i > 1; --i)
        std::swap(points[i - 1],
                  points[static_cast<size_t>(rnd.range(0, static_cast<int>(i) - 1))]);
    const int jitter = static_cast<int>(spacing / 6);

    game.players.resize(static_cast<size_t>(setup.players));
    for (int i = 0; i < setup.players; ++i) {
        PlayerTruth& player = game.players[static_cast<size_t>(i)];
        player.number = i + 1;
        player.name = playerNames[i];
        player.stem = stemOf(player.name);
        int point = points[static_cast<size_t>(i)];
        // x and y are drawn in separate statements, which fixes the order of the two draws.
        int px = static_cast<int>((point / grid + 0.5) * spacing) + rnd.range(-jitter, jitter);
        int py = static_cast<int>((point % grid + 0.5) * spacing) + rnd.range(-jitter, jitter);
        // Finds a planet for every player, since a checked setup has at least four planets per
        // player. The owner is set right below, before the next player's search, so that no two
        // players get the same home.
        player.home = nearestFreePlanet(game, cells, px, py);
        game.planets[static_cast<size_t>(player.home - 1)].owner = player.number;
        player.own.push_back(player.home);
        const bool mixed = setup.listForms == GameSetup::lfMixed;
        const bool text = setup.listForms == GameSetup::lfText;
        // In mixed form player 3 gets events in binary, planets in text and bases in binary;
        // player 6 gets events in text and the other two in binary.
        player.eventsText = mixed ? player.number % 2 == 0 : text;
        player.planetsText = mixed ? player.number % 2 == 1 : text;
        player.basesText = mixed ? player.number % 3 != 0 : text;
    }
    // About a quarter of the planets get an owner: 90 planets and 4 players give 90 / 16 = 5 each.
    // The lower bound of 2 still fits, as it takes at most half of the planets, and the upper
    // bound keeps two players with 32767 planets at 400 each instead of 4095.
    const int ownCount = std::clamp(setup.planets / (setup.players * 4), 2, 400);
    // Starts at 1 because the home planet is already counted. Handing out one planet per round
    // keeps a player from taking all the near ones before its neighbours have a turn.
    for (int k = 1; k < ownCount; ++k) {
        for (PlayerTruth& player : game.players) {
            const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
            int n = nearestFreePlanet(game, cells, home.x, home.y);
            if (n == 0) continue;
            game.planets[static_cast<size_t>(n - 1)].owner = player.number;
            player.own.push_back(n);
        }
    }
    // Owners are final only now; the records were filled before any planet had one.
    for (PlanetTruth& p : game.planets) p.record[rfOwner] = p.owner;
}

// Every player's tech levels and points, score and score gain, and the ranks by score.
void scorePlayers(SampleGame& game, Random& rnd)
{
    for (PlayerTruth& player : game.players) {
        for (int area = 0; area < 7; ++area) {
            // Area 1 sets the spy range, so it is held to levels 1 to 4, which give ranges of 6 to
            // 10 cells.
            player.techLevel[area] = area == 1 ? rnd.range(1, 4) : rnd.range(0, 9);
            // The hundreds of the points repeat the level: level 3 has 300 to 399 points.
            player.techPoints[area] = player.techLevel[area] * 100 + rnd.range(0, 99);
        }
        // Counts the own planets, so the players must have been placed before.
        player.score = 50 * static_cast<int>(player.own.size()) + rnd.range(0, 400);
        player.scoreGain = rnd.range(0, 60);
    }
    std::vector<PlayerTruth*> ranking;
    for (PlayerTruth& p : game.players) ranking.push_back(&p);
    // A stable sort leaves equal scores in player order, so the lower number gets the better rank
    // and no rank is given twice. Sorting pointers leaves game.players itself in number order,
    // which the lookups by number - 1 depend on.
    std::stable_sort(
        ranking.begin(), ranking.end(),
        [](const PlayerTruth* a, const PlayerTruth* b) { return a->score > b->score; });
    for (size_t i = 0; i < ranking.size(); ++i) ranking[i]->rank = static_cast<int>(i) + 1;
}

// Union-find over the players, for the test that the views are joined through shared planets.
int findRoot(std::vector<int>& parent, int i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        // Points the entry at its grandparent on the way up, which shortens the path for later
        // calls without changing any root.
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
    // Handled apart so that the two parts of a wrapped range can't overlap and count a cell twice.
    if (2 * radius + 1 >= universe) {
        lo[0] = 0;
        hi[0] = universe - 1;
        return 1;
    }
    int from = (c - 1 - radius) % universe;
    if (from < 0) from += universe;
    // `to` may pass the end of the axis. With 40 cells, c = 3 and radius 5, `from` is 37 and `to`
    // is 47, which gives the intervals 37 to 39 and 0 to 7, together the 11 cells wanted.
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

// How many squares of `radius` around the player's own planets cover each cell, in `cover`
// ((universe + 1) cells a side, (x - 1) * side + (y - 1)). The squares are summed up in a
// difference table over the cells, so the cost does not grow with the radius.
void coverOfView(const SampleGame& game, const PlayerTruth& player, int radius,
                 std::vector<int>& cover)
{
    const int universe = game.setup.universe;
    // The extra row and column take the entries one past the last cell, where a rectangle that
    // touches the edge ends.
    const size_t side = static_cast<size_t>(universe) + 1;
    // The caller reuses the table from player to player, so the old counts have to go first.
    std::fill(cover.begin(), cover.end(), 0);
    for (int o : player.own) {
        const PlanetTruth& from = game.planets[static_cast<size_t>(o - 1)];
        int xlo[2], xhi[2], ylo[2], yhi[2];
        int nx = axisIntervals(from.x, radius, universe, xlo, xhi);
        int ny = axisIntervals(from.y, radius, universe, ylo, yhi);
        // A square that crosses an edge on both axes falls into four rectangles, each entered by
        // its own four corners.
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                size_t x0 = static_cast<size_t>(xlo[i]), x1 = static_cast<size_t>(xhi[i]) + 1;
                size_t y0 = static_cast<size_t>(ylo[j]), y1 = static_cast<size_t>(yhi[j]) + 1;
                // After the summing below, +1 at the low corner raises everything above and to the
                // right of it. The two -1 entries end that past each side, and the last +1 makes
                // up for the area taken off twice.
                cover[x0 * side + y0] += 1;
                cover[x1 * side + y0] -= 1;
                cover[x0 * side + y1] -= 1;
                cover[x1 * side + y1] += 1;
            }
        }
    }
    for (size_t x = 0; x < side; ++x)
        for (size_t y = 0; y < side; ++y) {
            // The entries at x - 1 and y - 1 already hold their sums, so going upward in both
            // directions lets the table be summed in place. The part that both of them contain is
            // subtracted once.
            if (x > 0) cover[x * side + y] += cover[(x - 1) * side + y];
            if (y > 0) cover[x * side + y] += cover[x * side + y - 1];
            if (x > 0 && y > 0) cover[x * side + y] -= cover[(x - 1) * side + y - 1];
        }
}

// By planet number, 1 for the planets within the spy range (a disc) of one of the player's own
// planets.
std::vector<uint8_t> seenBy(const SampleGame& game, const CellMap& cells, const PlayerTruth& player)
{
    std::vector<uint8_t> seen(static_cast<size_t>(game.setup.planets) + 1, 0);
    const int spy = spyRangeAt(player.techLevel[1]);
    for (int o : player.own) {
        const PlanetTruth& from = game.planets[static_cast<size_t>(o - 1)];
        for (int dx = -spy; dx <= spy; ++dx)
            for (int dy = -spy; dy <= spy; ++dy) {
                // Measured on squares to stay in integers: with a range of 6, offset (4, 4) gives
                // 32 and is seen, (5, 4) gives 41 against 36 and is not.
                if (dx * dx + dy * dy > spy * spy) continue;
                // Cells without a planet give 0 and are skipped. In a small universe the disc can
                // meet a cell more than once, which does no harm since the mark is simply set
                // again.
                if (int n = cells.at(from.x + dx, from.y + dy)) seen[static_cast<size_t>(n)] = 1;
            }
    }
    return seen;
}

// The views of every player for a radius; true when they are all joined through shared planets.
bool computeViews(SampleGame& game, const CellMap& cells, int radius)
{
    const int planets = game.setup.planets;
    // The first player found to have each planet in view, 0 for none yet. Players are numbered
    // from 1 here but from 0 in `parent`.
    std::vector<int> firstViewer(static_cast<size_t>(planets) + 1, 0);
    std::vector<int> parent(game.players.size());
    std::iota(parent.begin(), parent.end(), 0);
    const size_t side = static_cast<size_t>(game.setup.universe) + 1;
    std::vector<int> cover(side * side);

    for (PlayerTruth& player : game.players) {
        coverOfView(game, player, radius, cover);
        const std::vector<uint8_t> seen = seenBy(game, cells, player);
        // makeGame calls this again for larger radii, so view and status are rebuilt from nothing
        // each time.
        player.view.clear();
        player.status.assign(static_cast<size_t>(planets) + 1, msUnknown);
        for (int n = 1; n <= planets; ++n) {
            const PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
            bool inView =
                cover[static_cast<size_t>(p.x - 1) * side + static_cast<size_t>(p.y - 1)] > 0;
            // A seen planet belongs to the view even where the squares of the radius do not reach
            // it.
            if (!inView && seen[static_cast<size_t>(n)] == 0) continue;
            // Going through the planets by number leaves the view in ascending order, which the
            // map and planet list pass on to their files.
            player.view.push_back(n);
            // Ownership is tested first because an own planet lies in its own spy disc too and
            // would otherwise be marked as an enemy's.
            if (p.owner == player.number)
                player.status[static_cast<size_t>(n)] = msOwn;
            else if (seen[static_cast<size_t>(n)] != 0)
                player.status[static_cast<size_t>(n)] = p.owner != 0 ? msEnemy : msSeen;
            int index = player.number - 1;
            // Joining each later viewer to the first one is enough: if players 1, 2 and 3 share a
            // planet, 2 and 3 end up in one set through 1.
            if (firstViewer[static_cast<size_t>(n)] == 0)
                firstViewer[static_cast<size_t>(n)] = player.number;
            else
                parent[static_cast<size_t>(findRoot(parent, index))] =
                    findRoot(parent, firstViewer[static_cast<size_t>(n)] - 1);
        }
    }
    // The views hang together when all players have the root of the first one. Two players need no
    // planet in common as long as a chain of others links them.
    int root = findRoot(parent, 0);
    for (size_t i = 1; i < parent.size(); ++i)
        if (findRoot(parent, static_cast<int>(i)) != root) return false;
    return true;
}

// The ship types and the game base's tables.
void makeTables(SampleGame& game, Random& rnd)
{
    // Ship type t is stored at index t - 1, matching the types 1 to shipTypes that fillTrueRecord
    // draws for the yards.
    for (int t = 0; t < game.setup.shipTypes; ++t) {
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
    int level = 0;
    for (int& v : game.techLevelTable) {
        // Stored before the step is added, so the table starts at 0 and each entry lies 80 to 400
        // above the one before.
        v = level;
        level += rnd.range(80, 400);
    }
}

}  // namespace

int spyRangeAt(int level)
{
    // Levels outside the table take its nearest end: -1 gives 5 and 12 gives 28.
    return spyRanges[std::clamp(level, 0, 9)];
}

int frameCoord(int coord, int home, int universe)
{
    // Shifts the home planet to universe / 2 and wraps the rest around it. With 40 cells and home
    // at 33, coordinate 33 becomes 20, and coordinate 2, nine cells further on across the edge,
    // becomes 29.
    return wrapCoord(coord - home + universe / 2, universe);
}

// Returns the message for the first rule broken, or an empty string when the setup can be built.
// The steps of makeGame count on these limits, for instance for the table of player names and for
// finding a free home planet.
std::string checkGameSetup(const GameSetup& setup)
{
    if (setup.players < limitMinPlayers || setup.players > limitMaxPlayers)
        return format("the number of players must lie between %d and %d", limitMinPlayers,
                      limitMaxPlayers);
    if (setup.universe < limitMinUniverse || setup.universe > limitMaxUniverse)
        return format("the universe size must lie between %d and %d", limitMinUniverse,
                      limitMaxUniverse);
    long cells = static_cast<long>(setup.universe) * setup.universe;
    // Planets lie on distinct cells, so a small universe sets the limit: 10 by 10 cells hold no
    // more than 100 planets.
    long most = std::min<long>(limitMaxPlanets, cells);
    if (setup.planets < 4 * setup.players || setup.planets > most)
        return format("the number of planets must lie between %d (4 per player) and %ld",
                      4 * setup.players, most);
    if (setup.owner < 1 || setup.owner > setup.players)
        return format("the owner must be one of the players 1 to %d", setup.players);
    if (setup.shipTypes < 0 || setup.shipTypes > limitMaxShipTypes)
        return format("the number of ship types must lie between 0 and %d", limitMaxShipTypes);
    if (setup.starDate < 1 || setup.starDate > 32767)
        return "the star date must lie between 1 and 32767";
    // A larger radius would add nothing, as half the universe already covers the whole of both
    // axes.
    if (setup.viewRadius < 0 || setup.viewRadius > setup.universe / 2)
        return format("the view radius must lie between 0 and %d", setup.universe / 2);
    if (setup.gameId.empty() || setup.gameId.size() > 20 ||
        setup.gameId.find_first_of(" \t\r\n") != std::string::npos)
        return "the game id must be one word of 1 to 20 characters";
    return {};
}

SampleGame makeGame(const GameSetup& setup)
{
    SampleGame game;
    game.setup = setup;
    Random rnd(setup.seed);
    const CellMap cells = placePlanets(game, rnd);
    placePlayers(game, cells, rnd);
    scorePlayers(game, rnd);

    // The smallest view radius, from the greatest spy range on, that joins every map.
    int radius = 0;
    for (const PlayerTruth& p : game.players) radius = std::max(radius, spyRangeAt(p.techLevel[1]));
    // Starts two cells beyond the greatest spy range, or at the radius asked for if that is
    // larger. The loop below ends at half the universe at the latest, where every view holds all
    // planets and is therefore joined. The views left in the players belong to the last radius
    // tried, the one stored as viewRadius.
    radius = std::clamp(std::max(radius + 2, setup.viewRadius), 1, setup.universe / 2);
    while (!computeViews(game, cells, radius) && radius < setup.universe / 2) ++radius;
    game.viewRadius = radius;

    // computeViews draws no random numbers, so these tables come out the same for a seed however
    // many radii were tried.
    makeTables(game, rnd);
    return game;
}

PlanetRecord knownRecord(const SampleGame& game, const PlayerTruth& player, int planet, bool older)
{
    const PlanetTruth& truth = game.planets[static_cast<size_t>(planet - 1)];
    const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
    // Fields that the player does not know stay 0. Status has to be filled by computeViews before
    // this is called.
    PlanetRecord r{};
    uint8_t status = player.status[static_cast<size_t>(planet)];
    if (status == msOwn) {
        r = truth.record;
        if (older) {
            // Multiplying before dividing keeps the fraction from being lost early: 205 becomes
            // 1845 / 10 = 184. The reductions below stop at 0, so an older record can't show
            // negative mines or forts.
            r[rfPopulation] = r[rfPopulation] * 9 / 10;
            r[rfProductionUnits] = r[rfProductionUnits] * 4 / 5;
            r[rfFactories] = std::max(0, r[rfFactories] - 3);
            r[rfMines] = std::max(0, r[rfMines] - 1);
            r[rfForts] = std::max(0, r[rfForts] - 1);
        }
    } else if (status == msSeen || status == msEnemy) {
        // Of a planet in spy range only the owner, natDef and forts are passed on, and `older`
        // makes no difference to them.
        r[rfOwner] = truth.owner;
        r[rfNatDef] = truth.record[rfNatDef];
        r[rfForts] = truth.record[rfForts];
        r[rfScouted] = 1;
    } else {
        // Marks the forts as unknown, as distinct from a seen planet with 0 forts. The text form
        // shows -1, the binary form two bytes FF.
        r[rfForts] = -1;
    }
    // Set last for every status, because the copy of an own planet's record brought the true
    // coordinates with it.
    r[rfNumber] = planet;
    r[rfX] = frameCoord(truth.x, home.x, game.setup.universe);
    r[rfY] = frameCoord(truth.y, home.y, game.setup.universe);
    return r;
}

const PlayerTruth& gameOwner(const SampleGame& game)
{
    // The reference points into `game` and lasts no longer than it does.
    return game.players[static_cast<size_t>(game.setup.owner - 1)];
}
