#include "ascline.h"

#include <cmath>
#include <cstdlib>
#include <limits>

int16_t ascGridCoordinate(double v)
{
    const double g = std::floor((v - 1.0) * 2.0 + 0.5);
    // Written so that a NaN, which compares false with everything, takes the lower end too.
    if (!(g >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (g > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(g);
}

void plotLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, AscGrid& grid, int width, int height)
{
    // A segment with both ends on the same outer side of the grid has no point inside: skipping
    // it draws the same, and a boundary point far outside costs no walk of thousands of steps.
    if ((x0 < 0 && x1 < 0) || (x0 >= width && x1 >= width) || (y0 < 0 && y1 < 0) ||
        (y0 >= height && y1 >= height))
        return;
    // 32-bit arithmetic: the distance between two 16-bit coordinates needs 17 bits.
    int dx = x1 - x0;
    // No x step at all for a vertical segment: its error term starts at (0 + dy) / 2, which the
    // truncation makes 0 for a segment of one step, and a step of +1 there would end the segment
    // one column right of its end. Every other segment is drawn as the plain rule draws it.
    const int stepX = dx < 0 ? -1 : (dx == 0 ? 0 : 1);
    dx = std::abs(dx);
    int dy = y1 - y0;
    const int stepY = dy >= 0 ? 1 : -1;
    dy = -std::abs(dy);
    const int points = (dx > -dy ? dx : -dy) + 1;
    int error = (dx + dy) / 2;
    int x = x0;
    int y = y0;
    for (int drawn = 0;;) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            const int row = height - 1 - y;
            if (static_cast<size_t>(row) < grid.size() &&
                static_cast<size_t>(x) < grid[static_cast<size_t>(row)].size())
                grid[static_cast<size_t>(row)][static_cast<size_t>(x)] = '+';
        }
        if (++drawn == points) break;
        if (error >= 0) {
            x += stepX;
            error += dy;
        }
        if (error < 0) {
            y += stepY;
            error += dx;
        }
    }
}

size_t plotBoundaryGroup(const std::vector<Limes>& points, size_t first, AscGrid& grid, int side,
                         double shift)
{
    if (first >= points.size()) return points.size();
    const int16_t line = points[first].line;
    int16_t x0 = ascGridCoordinate(points[first].x + shift);
    int16_t y0 = ascGridCoordinate(points[first].y + shift);
    size_t at = first + 1;
    for (; at < points.size() && points[at].line == line; ++at) {
        const int16_t x1 = ascGridCoordinate(points[at].x + shift);
        const int16_t y1 = ascGridCoordinate(points[at].y + shift);
        plotLine(x0, y0, x1, y1, grid, 2 * side + 4, 2 * side);
        x0 = x1;
        y0 = y1;
    }
    return at;
}
