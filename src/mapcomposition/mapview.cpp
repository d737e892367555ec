/*
 * Turns the main map's stored coordinates into the ones a renderer shows, keeping mapMin as the
 * running offset between the two. zoomMap cuts a piece if one is asked for, boxes the planets
 * left, then either rebases them on that box or falls back to noZoom. During the cut mapMin and
 * mapMax are the piece's corners and only afterwards offset and end, so the steps cannot be
 * reordered.
 */
#include "mapview.h"

#include <algorithm>
#include <cstdio>

#include "mapoptions.h"
#include "playerdata.h"
#include "torus.h"

namespace {

void printCorners(int maxX, int maxY, int minX, int minY, int size)
{
    std::fprintf(stderr, "max %3d %3d min %3d %3d size %3d\n", maxX, maxY, minX, minY, size);
}

// The full view when no zoom is possible: every coordinate back into 1 to S, the shown square
// the whole universe from the current origin.
int16_t noZoom(Player* player)
{
    const int size = gameBase.maxMapSize;
    if (!optQuiet) std::fprintf(stderr, "no zooming possible\n");
    // A shift by 0 still pulls stray coordinates into range and reduces mapMin, so it must come
    // before mapMax is derived from mapMin.
    transposeMap(player, 0, 0);
    mapMax.x = static_cast<int16_t>(mapMin.x + size + 1);
    mapMax.y = static_cast<int16_t>(mapMin.y + size + 1);
    mapSize = static_cast<int16_t>(size);
    return mapSize;
}

}  // namespace

void transposeMap(Player* player, int16_t a, int16_t b)
{
    if (optVerbose) std::fprintf(stderr, "transpose map\n");
    const int size = gameBase.maxMapSize;
    // A universe of size 0 is refused when the game base is read; without it there is no torus
    // to move on.
    if (size < 1 || !player) return;

    // C's remainder truncates toward zero and keeps the dividend's sign, as the rule wants.
    mapMin.x = static_cast<int16_t>((mapMin.x + static_cast<int16_t>((size - a) % size)) % size);
    // The offset moves against the planets: with size 200 and b = -49 a planet at y 50 goes to 1,
    // while (200 + 49) % 200 adds 49 to mapMin.y, and 1 + 49 is 50 again.
    mapMin.y = static_cast<int16_t>((mapMin.y + static_cast<int16_t>((size - b) % size)) % size);

    moveOnTorus(player, a, b);
}

void partMap(Player* player)
{
    if (optVerbose) std::fprintf(stderr, "parting map\n");
    if (player) {
        auto& entries = player->plotList.entries;
        size_t kept = 0;
        for (size_t k = 0; k < entries.size(); ++k) {
            const MapPlanet* e = entries[k].get();
            if (debugLevel != 0) std::fprintf(stderr, "nr %3d x %3d y %3d ", e->number, e->x, e->y);
            bool inside =
                mapMin.x <= e->x && e->x <= mapMax.x && mapMin.y <= e->y && e->y <= mapMax.y;
            if (inside) {
                if (debugLevel != 0) std::fprintf(stderr, "\n");
                if (kept != k) entries[kept] = std::move(entries[k]);
                ++kept;
            } else {
                if (debugLevel != 0)
                    std::fprintf(stderr, "nr %3d x %3d y %3d\n", e->number, e->x, e->y);
                entries[k].reset();
            }
        }
        entries.resize(kept);
        // The index was built with the released entries in it, so it is rebuilt before the next
        // lookup by number.
        reindexPlotList(player->plotList);
    }
    // The entries left keep their coordinates, so the offset is 0 again; the wrapped branch of
    // zoomMap puts its own in afterwards.
    mapMin = MapPoint();
}

int16_t zoomMap(Player* player)
{
    const int size = gameBase.maxMapSize;

    if (optPiece) {
        int wx = mapMax.x - mapMin.x;
        int wy = mapMax.y - mapMin.y;
        if (wx >= 0 && wy >= 0) {
            partMap(player);
        } else {
            // A wrapped piece is first moved so that its lower corner lands on 1, which makes it
            // one plain rectangle. With size 200, minimum 190 and maximum 10, the shift is -189
            // and the width -180 + 200 = 20, so the piece covers 1 to 21. The corner is copied
            // because transposeMap changes mapMin.
            const MapPoint m = mapMin;
            transposeMap(player, static_cast<int16_t>(1 - m.x), static_cast<int16_t>(1 - m.y));
            int widthX = wx >= 0 ? wx : wx + size;
            int widthY = wy >= 0 ? wy : wy + size;
            mapMax.x = static_cast<int16_t>(1 + widthX);
            mapMax.y = static_cast<int16_t>(1 + widthY);
            mapMin.x = 1;
            mapMin.y = 1;
            partMap(player);
            if (debugLevel != 0) printCorners(mapMax.x, mapMax.y, mapMin.x, mapMin.y, size);
            mapMin.x = static_cast<int16_t>(m.x - 1);
            mapMin.y = static_cast<int16_t>(m.y - 1);
            if (debugLevel != 0) printCorners(mapMax.x, mapMax.y, mapMin.x, mapMin.y, size);
        }
    }

    if (optVerbose) std::fprintf(stderr, "zooming map\n");
    if (debugLevel != 0) printCorners(mapMax.x, mapMax.y, mapMin.x, mapMin.y, size);

    if (!player || player->plotList.empty()) return noZoom(player);

    // The box is found in 32-bit arithmetic, so that no coordinate a map file holds can make its
    // extent wrap around; a negative spy range counts as none, so the box never turns inside out.
    int loX = size, loY = size, hiX = 1, hiY = 1;
    for (const auto& e : player->plotList.entries) {
        int r = (optSpyRanges && e->spyRange != 0) ? std::max<int>(e->spyRange, 0) : 0;
        if (debugLevel != 0)
            std::fprintf(stderr, "nr %3d x %3d y %3d xr %3d yr %3d\n", e->number, e->x + r,
                         e->y + r, e->x - r, e->y - r);
        loX = std::min(loX, e->x - r);
        loY = std::min(loY, e->y - r);
        hiX = std::max(hiX, e->x + r);
        hiY = std::max(hiY, e->y + r);
    }
    mapMax.x = static_cast<int16_t>(hiX);
    mapMax.y = static_cast<int16_t>(hiY);
    const int wx = hiX - loX;
    const int wy = hiY - loY;
    const int zsize = std::max(wx, wy) + 1;
    if (debugLevel != 0) printCorners(hiX, hiY, loX, loY, zsize);

    if (zsize >= size) return noZoom(player);

    // Extents of 10 and 4 give a side of 11, so corr becomes 0.5 and 3.5.
    corr.x = (zsize - wx) / 2.0;
    corr.y = (zsize - wy) / 2.0;
    if (debugLevel != 0) std::fprintf(stderr, "corr %3.2f %3.2f\n", corr.x, corr.y);
    for (auto& e : player->plotList.entries) {
        e->x = static_cast<int16_t>(e->x - loX);
        e->y = static_cast<int16_t>(e->y - loY);
    }
    if (optBoundaries) {
        for (Limes& point : player->limes) {
            point.x -= loX;
            point.y -= loY;
        }
    }
    // Added, not assigned, because a wrapped piece has already left its offset here: 189 and a box
    // starting at 3 give 192.
    mapMin.x = static_cast<int16_t>(mapMin.x + loX);
    mapMin.y = static_cast<int16_t>(mapMin.y + loY);
    mapMax.x = static_cast<int16_t>(mapMin.x + wx + 1);
    mapMax.y = static_cast<int16_t>(mapMin.y + wy + 1);
    mapSize = static_cast<int16_t>(zsize);
    return mapSize;
}
