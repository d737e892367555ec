/*
 * Holds the one definition of each option switch and view setting that the map programs share as
 * globals, and a function that puts them all back. Every start value stands twice, in its
 * initializer and in resetMapOptions, so a changed default must change in both.
 */
#include "mapoptions.h"

int plotStatus = 1;
int optZoom = 0;
int optPiece = 0;
int optSpyRanges = 0;
int optRaster = 0;
int optGhostscript = 0;
std::string fontName = "Palatino";
double mapScale = 1.0;
int optCircles = 0;
int16_t circleRadius[maxCircleRadii + 1] = {};
int optBoundaries = 0;
int optNatDef = 0;
int optSaveMemory = 0;
int optNormalMap = 0;
int optScouted = 0;

MapPoint mapOffset;
MapPoint mapMin;
MapPoint mapMax;
int16_t mapSize = 0;
MapCorrection corr;

void resetMapOptions()
{
    plotStatus = 1;
    optZoom = 0;
    optPiece = 0;
    optSpyRanges = 0;
    optRaster = 0;
    optGhostscript = 0;
    fontName = "Palatino";
    mapScale = 1.0;
    optCircles = 0;
    for (int16_t& r : circleRadius) r = 0;
    optBoundaries = 0;
    optNatDef = 0;
    optSaveMemory = 0;
    optNormalMap = 0;
    optScouted = 0;
    mapOffset = MapPoint();
    mapMin = MapPoint();
    mapMax = MapPoint();
    mapSize = 0;
    corr = MapCorrection();
}
