#include "pspages.h"

#include "mapoptions.h"
#include "pagetest.h"
#include "psmap.h"

namespace {

Limes point(double x, double y, int16_t line)
{
    Limes p;
    p.x = x;
    p.y = y;
    p.line = line;
    return p;
}

// Full map of 30 cells, own player 2 of 4, every planet status, labels, all overlays, raster.
void normalFull()
{
    Player* home = setUpGame(4, 30, 2, "VX7");
    gameBase.players[0]->homePL = 3;
    home->homePL = 1;
    gameBase.players[2]->homePL = 0;
    gameBase.players[3]->homePL = 99;  // not on the map
    addEntry(home, 1, 15, 15, psOwn, 2, 6, 4, 12);
    addEntry(home, 2, 29, 2, psOwn, 2, 5);        // near two edges: two copies
    addEntry(home, 3, 5, 27, psOwn, 1, 0, 0, 3);  // another player's own planet: a cross
    addEntry(home, 4, 20, 8, psEnemy, 4, 0, 2, 0);
    addEntry(home, 5, 9, 12, psNeutral);
    addEntry(home, 6, 24, 22, psUnknown, 0, 0, 0, -1);
    addEntry(home, 7, 11, 21, 3);
    optNatDef = 1;
    optSpyRanges = 1;
    optCircles = 1;
    circleRadius[0] = 3;
    circleRadius[1] = 10;
    optBoundaries = 1;
    home->limes = {point(10, 10, 0), point(20, 10, 0), point(20, 20, 0), point(5, 5, 1),
                   point(25.25, 3.5, 0)};
    optRaster = 1;
}

// Ring and dot for every planet (-x), no overlays, half width (-s 50).
void normalPlain()
{
    Player* home = setUpGame(2, 20, 1, "Alpha");
    addEntry(home, 11, 3, 4, psOwn, 1, 0, 0, 2);
    addEntry(home, 12, 17, 18, psEnemy, 2);
    plotStatus = 0;
    mapScale = 0.5;
}

// Symbol style with legend, scouted planets and an owner outside the symbol table, spy ranges
// and home circles below the symbols.
void symbolLegend()
{
    Player* home = setUpGame(5, 40, 3, "VX(9)");
    gameBase.players[0]->homePL = 21;
    home->homePL = 20;
    gameBase.players[4]->homePL = 24;
    gameBase.players[1]->name = "Bo\\b";
    addEntry(home, 20, 20, 20, psOwn, 3, 7);
    addEntry(home, 21, 3, 38, psEnemy, 1);
    addEntry(home, 22, 30, 12, psNeutral, 0);
    addEntry(home, 23, 12, 30, psUnknown, 0);
    addEntry(home, 24, 35, 35, psEnemy, 5);
    addEntry(home, 25, 8, 8, psEnemy, 99);
    optNormalMap = 1;
    optScouted = 1;
    optSpyRanges = 1;
    optCircles = 1;
    circleRadius[0] = 5;
}

// A zoom: two planets at (10, 10) and (20, 14) of a universe of 50, shown in a square of 11
// cells with corr (0.5, 3.5); raster with frame, -gs, another font, double height (-s 200),
// boundary line moved with the planets.
void zoomedRaster()
{
    Player* home = setUpGame(3, 50, 1, "VX30");
    home->homePL = 1;
    gameBase.players[1]->homePL = 2;
    addEntry(home, 1, 0, 0, psOwn, 1, 0, 0, 1);
    addEntry(home, 2, 10, 4, psEnemy, 2);
    mapSize = 11;
    corr = MapCorrection{0.5, 3.5};
    mapMin = MapPoint{10, 10};
    mapMax = MapPoint{21, 15};
    optRaster = 1;
    optGhostscript = 1;
    fontName = "Times";
    mapScale = 2.0;
    optBoundaries = 1;
    home->limes = {point(0, 0, 0), point(10, 4, 0)};
    optCircles = 1;
    circleRadius[0] = 2;
}

// A piece across the edge of a universe of 50 (-zp 45 5 1 50) holding the planets at (47, 10),
// (3, 30) and (50, 49): moved by -44 they lie at (3, 10), (9, 30) and (6, 49), and the zoom
// square of 40 cells around them leaves them at (0, 0), (6, 20) and (3, 39) with corr (17, 0.5),
// mapMin (47, 10) and mapMax (54, 50). The raster labels run 48 to 50 and on from 1.
void wrappedPiece()
{
    Player* home = setUpGame(2, 50, 1, "VX31");
    addEntry(home, 1, 0, 0, psOwn, 1, 0, 0, -1);
    addEntry(home, 2, 6, 20, psNeutral);
    addEntry(home, 3, 3, 39, psEnemy, 2);
    mapSize = 40;
    corr = MapCorrection{17.0, 0.5};
    mapMin = MapPoint{47, 10};
    mapMax = MapPoint{54, 50};
    optRaster = 1;
}

// Nothing on the map, every overlay and the raster switched on.
void emptyMap()
{
    setUpGame(2, 25, 2, "VX1");
    optSpyRanges = 1;
    optCircles = 1;
    circleRadius[0] = 4;
    optBoundaries = 1;
    optRaster = 1;
}

}  // namespace

const std::vector<PageCase>& pageCases()
{
    static const std::vector<PageCase> cases = {
        {"normal_full", normalFull},      {"normal_plain", normalPlain},
        {"symbol_legend", symbolLegend},  {"zoomed_raster", zoomedRaster},
        {"wrapped_cutout", wrappedPiece}, {"empty_map", emptyMap},
    };
    return cases;
}
