#include "mapjoin.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "mapoptions.h"
#include "playerdata.h"
#include "plotlist.h"
#include "torus.h"

namespace {

// The order of the join's sort: comparePlanetNumbers, as an object the sort calls inline.
struct NumberLess {
    bool operator()(const std::unique_ptr<MapPlanet>& a, const std::unique_ptr<MapPlanet>& b) const
    {
        return comparePlanetNumbers(a.get(), b.get()) < 0;
    }
};
constexpr NumberLess numberLess;

// The first entry of b's list, in list order, whose planet a's list also holds, with a's entry
// for it.
bool findCommonPlanet(const Player* a, const Player* b, const MapPlanet*& inB,
                      const MapPlanet*& inA)
{
    for (const auto& e : b->plotList.entries) {
        if (const MapPlanet* found = a->plotList.index.find(e->number)) {
            inB = e.get();
            inA = found;
            return true;
        }
    }
    return false;
}

// Brings b into a's frame through their first common planet and merges it into a. Returns -1
// when they share no planet, else mergePlotLists' result.
int joinPair(Player* a, Player* b)
{
    const MapPlanet* e = nullptr;
    const MapPlanet* f = nullptr;
    if (!findCommonPlanet(a, b, e, f)) return -1;
    int16_t dx = static_cast<int16_t>(e->x - f->x);
    int16_t dy = static_cast<int16_t>(e->y - f->y);
    if (optVerbose) {
        std::fprintf(stderr, "planet %d matches between %s and %s\n", e->number, a->name.c_str(),
                     b->name.c_str());
        if (debugLevel != 0) std::fprintf(stderr, "offset = %d,%d\n", dx, dy);
    }
    shiftMap(b, dx, dy);
    return mergePlotLists(a, b);
}

}  // namespace

int comparePlanetNumbers(const MapPlanet* a, const MapPlanet* b)
{
    if (a->number < b->number) return -1;
    if (a->number > b->number) return 1;
    return 0;
}

void mergeMapPlanet(MapPlanet* kept, std::unique_ptr<MapPlanet> duplicate)
{
    if (!kept || !duplicate) return;
    int16_t keptStatus = static_cast<int16_t>(kept->status);
    int16_t dupStatus = static_cast<int16_t>(duplicate->status);
    bool replace = false;
    switch (keptStatus) {
    case psUnknown:
        replace = dupStatus > 0;
        break;
    case psNeutral:
        replace = dupStatus > 1;
        break;
    case psEnemy:
        replace = dupStatus == psOwn;
        break;
    default:
        replace = false;
        break;  // psOwn and every undefined status stay
    }
    if (replace) {
        PlanetData* keep = kept->planetData;
        *kept = *duplicate;
        kept->planetData = keep;
    }
}

void shiftMap(Player* player, int16_t dx, int16_t dy)
{
    // Negated in full width: a 16-bit negation would leave -32768 as it is.
    moveOnTorus(player, -static_cast<int>(dx), -static_cast<int>(dy));
}

int mergePlotLists(Player* receiver, Player* mover)
{
    if (!receiver || !mover || receiver == mover) return 1;
    auto& entries = receiver->plotList.entries;
    const size_t kept = entries.size();
    entries.insert(entries.end(), std::make_move_iterator(mover->plotList.entries.begin()),
                   std::make_move_iterator(mover->plotList.entries.end()));
    clearPlotList(mover->plotList);
    const size_t n = entries.size();

    std::unique_ptr<std::unique_ptr<MapPlanet>[]> sorted(
        new (std::nothrow) std::unique_ptr<MapPlanet>[n == 0 ? 1 : n]);
    if (!sorted) {
        reindexPlotList(receiver->plotList);
        return 0;
    }

    // A stable sort of the whole combined list: each part sorted stably on its own, then merged
    // with the receiver's part first, so of two entries of one planet the receiver's comes first.
    // The receiver's part is usually sorted already by an earlier merge, and a map file often
    // lists its planets in number order.
    auto middle = entries.begin() + static_cast<std::ptrdiff_t>(kept);
    if (!std::is_sorted(entries.begin(), middle, numberLess))
        std::stable_sort(entries.begin(), middle, numberLess);
    if (!std::is_sorted(middle, entries.end(), numberLess))
        std::stable_sort(middle, entries.end(), numberLess);
    std::merge(std::make_move_iterator(entries.begin()), std::make_move_iterator(middle),
               std::make_move_iterator(middle), std::make_move_iterator(entries.end()),
               sorted.get(), numberLess);

    // The vector keeps its capacity, so refilling it allocates nothing.
    entries.clear();
    for (size_t k = 0; k < n; ++k) {
        if (!entries.empty() && entries.back()->number == sorted[k]->number)
            mergeMapPlanet(entries.back().get(), std::move(sorted[k]));
        else
            entries.push_back(std::move(sorted[k]));
    }
    reindexPlotList(receiver->plotList);
    return 1;
}

int joinMaps(Player* mainPlayer)
{
    if (optVerbose) std::fprintf(stderr, "join maps\n");
    const int16_t nplayers = gameBase.nplayers;

    for (int16_t i = 1; i <= nplayers; ++i) {
        Player* a = findPlayer(gameBase, i);
        if (!a || a == mainPlayer || a->plotList.empty()) continue;
        for (int16_t j = 1; j <= nplayers; ++j) {
            Player* b = findPlayer(gameBase, j);
            if (!b || b == mainPlayer || b == a || b->plotList.empty()) continue;
            if (joinPair(a, b) == 0) return 0;
        }
    }

    if (mainPlayer) {
        for (int16_t i = 1; i <= nplayers; ++i) {
            Player* p = findPlayer(gameBase, i);
            if (!p || p == mainPlayer || p->plotList.empty()) continue;
            if (joinPair(mainPlayer, p) == 0) return 0;
        }
    }

    for (int16_t i = 1; i <= nplayers; ++i) {
        Player* p = findPlayer(gameBase, i);
        if (!p) continue;
        if (debugLevel != 0 && p->homePL != 0)
            std::fprintf(stderr, "Heimatplanet %s = %d\n", p->name.c_str(), p->homePL);
        if (p != mainPlayer && !p->plotList.empty()) {
            if (!optQuiet) std::fprintf(stderr, "no matching planet from %s\n", p->name.c_str());
            freePlotList(p);
        }
    }
    return 1;
}
