// The option switches and view settings of the map programs. The driver sets them while it reads
// the command line, left to right; the map composition and the renderers read them. Switches are
// 0 off and 1 on.
#pragma once

#include <cstdint>
#include <string>

#include "gamemodel.h"

// A pair of 16-bit cell coordinates.
struct MapPoint {
    int16_t x = 0;
    int16_t y = 0;
};

// A pair of doubles: the centring offsets a zoom leaves for the renderer.
struct MapCorrection {
    double x = 0.0;
    double y = 0.0;
};

constexpr int maxCircleRadii = 5;
constexpr size_t maxFontNameLength = 40;

extern int plotStatus;        // 1; -x sets 0
extern int optZoom;           // -z sets 1, -zp sets 0
extern int optPiece;          // -zp
extern int optSpyRanges;      // -r
extern int optRaster;         // -g
extern int optGhostscript;    // -gs
extern std::string fontName;  // "Palatino"; -f, -gs
extern double mapScale;       // 1.0; -s
extern int optCircles;        // -c
// Up to five radii of the circles around home planets, closed by 0 (all 0 at start).
extern int16_t circleRadius[maxCircleRadii + 1];
extern int optBoundaries;  // -l, -lp, -lk
extern int optNatDef;      // -m sets it, -M and -n clear it (VXSKETCH starts with 1)
extern int optSaveMemory;  // -M
extern int optNormalMap;   // -n
extern int optScouted;     // -S

// The view: the alternative map origin of -t, the corners of the shown part of the universe
// (universe coordinate of shown cell 0, and one beyond the last shown cell), the side of the
// shown square in cells, and the centring offsets a zoom leaves for the renderer.
extern MapPoint mapOffset;
extern MapPoint mapMin;
extern MapPoint mapMax;
extern int16_t mapSize;
extern MapCorrection corr;

// The renderer callback: writes the map to the output name ("-" is standard output) for the
// given player and returns a FileStatus.
using MapRenderer = FileStatus (*)(const std::string& outName, Player* homePlayer);

// Sets every option switch and view setting above to its program-start value.
void resetMapOptions();
