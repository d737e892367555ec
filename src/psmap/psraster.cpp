#include "psraster.h"

#include <cmath>

#include "mapoptions.h"
#include "psgeometry.h"
#include "torus.h"

namespace {

// The steps of the spacing rule, kept for the debug trace.
struct Spacing {
    int16_t zw1;
    double nanu;
    int16_t zw2;
    int16_t gitterweite;
};

// One raster line across the shown square at `at` (the x of a vertical line, the y of a
// horizontal one), labelled with its universe coordinate below the square or to its left in
// labels of size `fs`.
void writeRasterLine(FILE* stream, bool vertical, double at, int16_t size, int16_t label, double fs)
{
    if (vertical) {
        std::fprintf(stream, "\nnewpath %.5f 0.4 moveto\n0 %d.2 rlineto\nstroke\n", at, size);
        std::fprintf(stream, "newpath %.5f %.5f moveto (%d) center show\n", at, 0.4 - fs, label);
    } else {
        std::fprintf(stream, "\nnewpath 0.4 %.5f moveto\n%d.2 0 rlineto\nstroke\n", at, size);
        std::fprintf(stream, "newpath 0.4 %.5f moveto (%d) right show\n", at - fs / 2.0, label);
    }
}

Spacing computeSpacing(int16_t size)
{
    Spacing s;
    s.zw1 = static_cast<int16_t>((size + 14) / 15);
    s.nanu = std::log(static_cast<double>(s.zw1)) / std::log(2.0);
    s.zw2 = static_cast<int16_t>(s.nanu + 0.9999);
    s.gitterweite = static_cast<int16_t>(std::pow(2.0, s.zw2) + 0.5);
    return s;
}

}  // namespace

int16_t rasterSpacing(int16_t size)
{
    return computeSpacing(size).gitterweite;
}

void writeRaster(FILE* stream)
{
    const int side = gameBase.maxMapSize;
    const int16_t size = shownMapSize();
    const double fs = size * 0.75 / 30.0;

    std::fputs("\n0.0 setgray\n", stream);
    std::fputs("\ninitclip\n\n", stream);
    std::fputs("0.05 setlinewidth\n", stream);
    std::fputs("[0.2 0.2 0.4 0.2] 0 setdash 1 setlinecap\n", stream);
    std::fprintf(stream, "\n/%s-Bold findfont %.5f scalefont setfont\n", fontName.c_str(), fs);

    const Spacing spacing = computeSpacing(size);
    const int16_t gitterweite = spacing.gitterweite;
    if (debugLevel > 1) {
        std::fprintf(stderr, "zw1 %3d nanu %f zw2 %3d pow(%f,%f)= %f %3d ", spacing.zw1,
                     spacing.nanu, spacing.zw2, 2.0, static_cast<double>(spacing.zw2),
                     std::pow(2.0, spacing.zw2), gitterweite);
        std::fprintf(stderr, "size %3d gitterweite %2d\n", size, gitterweite);
    }

    // The first line goes where the universe coordinate of its cell column is a multiple of the
    // spacing; the rows are shifted by dy so that the same holds for them.
    const int16_t cx = static_cast<int16_t>(corr.x);
    const int16_t cy = static_cast<int16_t>(corr.y);
    const double fx = corr.x - cx;
    double fy = corr.y - cy;
    const int16_t limitX = static_cast<int16_t>(mapMax.x + cx);
    const int16_t limitY = static_cast<int16_t>(mapMax.y + cy);
    const int16_t ux = static_cast<int16_t>(mapMin.x - cx);
    int16_t uy = static_cast<int16_t>(mapMin.y - cy);
    const int16_t ax = static_cast<int16_t>(ux < 0 ? ux + side : ux);
    const int16_t ay = static_cast<int16_t>(uy < 0 ? uy + side : uy);
    auto lead = [gitterweite](int16_t a) {
        return static_cast<int16_t>(a % gitterweite == 0 ? 0 : gitterweite - a % gitterweite);
    };
    const int16_t sx = lead(ax);
    const int16_t sy = lead(ay);
    const int16_t dy = static_cast<int16_t>(sy - sx);
    uy = static_cast<int16_t>(uy + dy);
    fy += dy;
    // On the full map the lines at both edges carry the same label, so no line beyond them.
    const int bound = size == side ? size + 1 : size + 1 + sx;
    const double px = fx + 0.5;
    const double py = fy + 0.5;

    for (int i = sx; i < bound; i += gitterweite) {
        int16_t lx = static_cast<int16_t>(i + ux);
        if (lx < limitX) {
            lx = wrapCoordinate(lx, side);
            writeRasterLine(stream, true, i + px, size, lx, fs);
        }
        int16_t ly = static_cast<int16_t>(i + uy);
        if (ly < limitY) {
            ly = wrapCoordinate(ly, side);
            writeRasterLine(stream, false, i + py, size, ly, fs);
        }
        if (debugLevel > 1) std::fprintf(stderr, "line %3d %3d %3d\n", i, lx, ly);
    }
    if (debugLevel > 1) std::fputs("\n", stderr);
}
