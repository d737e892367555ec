/*
 * Draws the spy discs, home circles and boundary lines in cell units, relying on the scale and
 * clip set by the prolog. Discs and circles are drawn at their own place first and then at the
 * shifted places that wrappedCopies returns, with the clip cutting off what falls outside the
 * shown square. Boundary lines are built from consecutive points of one list and do not wrap. Each
 * function sets its own grey level, and the two that stroke also set width and dash, so none
 * depends on the one before it.
 */
#include "psoverlays.h"

#include "mapoptions.h"
#include "playerdata.h"
#include "psgeometry.h"

namespace {

// The centres of a shape of radius r around cell (x, y) and of its wrapped copies: the shape
// itself first, then one copy for each edge of the universe it reaches. The tests are made in
// 16-bit arithmetic against S - 1 and 2 (not S and 1); there are no diagonal copies.
struct Centre {
    double x, y;
};

// Fills `copies` with the shifted centres only and returns their number, 0 to 4; the callers draw
// the shape itself. With S = 50 and r = 2, x = 48 gives 50 > 49 and a copy 50 cells to the left,
// while x = 3 gives 1 < 2 and a copy 50 cells to the right.
int wrappedCopies(int16_t x, int16_t y, int16_t r, Centre copies[4])
{
    // The shift is the side of the whole universe, not of the shown square, so copies also fall
    // correctly when only a section is shown.
    const int side = gameBase.maxMapSize;
    const double px = pageX(x), py = pageY(y);
    int n = 0;
    if (static_cast<int16_t>(x + r) > side - 1) copies[n++] = {px - side, py};
    if (static_cast<int16_t>(x - r) < 2) copies[n++] = {px + side, py};
    if (static_cast<int16_t>(y + r) > side - 1) copies[n++] = {px, py - side};
    if (static_cast<int16_t>(y - r) < 2) copies[n++] = {px, py + side};
    return n;
}

}  // namespace

void writeSpyRanges(FILE* stream, Player* home)
{
    std::fputs("0.90 setgray\n", stream);
    for (const auto& entry : home->plotList.entries) {
        if (entry->spyRange == 0) continue;
        // The extra half cell takes the disc from the cell's centre to the outer edge of the last
        // cell in range: a spyRange of 3 gives radius 3.5. The wrap test uses the plain 3.
        const double radius = entry->spyRange + 0.5;
        std::fprintf(stream, "newpath %.5f %.5f %.5f 0 360 arc fill\n", pageX(entry->x),
                     pageY(entry->y), radius);
        Centre copies[4];
        const int n = wrappedCopies(entry->x, entry->y, entry->spyRange, copies);
        for (int i = 0; i < n; ++i)
            std::fprintf(stream, "newpath %.5f %.5f %.5f 0 360 arc fill\n", copies[i].x,
                         copies[i].y, radius);
    }
}

void writeHomeCircles(FILE* stream, Player* home)
{
    std::fputs("\n0.0 setgray\n", stream);
    for (int p = 1; p <= gameBase.nplayers; ++p) {
        const Player* player = findPlayer(gameBase, p);
        if (!player || player->homePL == 0) continue;
        // The planet is looked up in the drawn player's plot list, not in the owner's, so a home
        // planet that is not on this map gets no circles.
        const MapPlanet* planet = findMapPlanet(home, player->homePL);
        if (!planet) continue;
        std::fputs("0.08 setlinewidth\n", stream);
        std::fputs("[0.4 0.2 0.2 0.2] 0 setdash 1 setlinecap\n", stream);
        const double x = pageX(planet->x), y = pageY(planet->y);
        // The list ends at its first 0 or when the array is full; the index is tested first so
        // that a full array is not read past its end.
        for (int i = 0; i < maxCircleRadii && circleRadius[i] != 0; ++i) {
            const int16_t r = circleRadius[i];
            // "%d.5" appends the half cell as text: a radius of 4 is written as 4.5.
            std::fprintf(stream, "newpath %.5f %.5f %d.5 0 360 arc\n", x, y, r);
            std::fputs("stroke\n", stream);
            Centre copies[4];
            const int n = wrappedCopies(planet->x, planet->y, r, copies);
            for (int c = 0; c < n; ++c)
                std::fprintf(stream, "newpath %.5f %.5f %d.5 0 360 arc stroke\n", copies[c].x,
                             copies[c].y, r);
        }
    }
}

void writeBoundaries(FILE* stream, Player* home)
{
    std::fputs("\n0.0 setgray\n", stream);
    std::fputs("0.4 setlinewidth\n", stream);
    std::fputs("[0.9 0.6 0.4 0.6] 0 setdash 1 setlinecap\n", stream);
    std::fputs("\nnewpath\n", stream);

    const std::vector<Limes>& points = home->limes;
    // Serves the trace only: the address of the following point, or null after the last one.
    auto nextOf = [&points](size_t i) -> const void* {
        return i + 1 < points.size() ? static_cast<const void*>(&points[i + 1]) : nullptr;
    };
    size_t start = 0;
    // Each pass handles one run and restarts at the first point with another line number. Line
    // numbers 1 1 1 2 3 3 give a line of three points, nothing for the single 2, and a line of two
    // points. A number that returns after another one starts a new line.
    while (start < points.size()) {
        const Limes& first = points[start];
        const int16_t line = first.line;
        if (debugLevel >= 1)
            std::fprintf(stderr, "x %.5g y %.5g line %2d limes %p next %p\n", first.x, first.y,
                         line, static_cast<const void*>(&first), nextOf(start));
        size_t i = start + 1;
        for (; i < points.size() && points[i].line == line; ++i) {
            const Limes& point = points[i];
            if (debugLevel > 1)
                std::fprintf(stderr, "x%.5g y%.5g line%2d limes%p next%p\n", point.x, point.y, line,
                             static_cast<const void*>(&point), nextOf(i));
            // The moveto waits until a second point proves that there is something to draw, so a
            // run of one point leaves no trace in the path.
            if (i == start + 1)
                std::fprintf(stream, "%.5g %.5g moveto\n", pageX(first.x), pageY(first.y));
            std::fprintf(stream, "%.5g %.5g lineto\n", pageX(point.x), pageY(point.y));
        }
        // stroke also empties the path, so the next run starts afresh without a newpath of its
        // own.
        if (i > start + 1) std::fputs("stroke\n", stream);
        start = i;
    }
}
