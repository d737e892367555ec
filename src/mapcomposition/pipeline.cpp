/*
 * Prepares the loaded maps for drawing and calls the renderer. Home planets are searched first,
 * because the search relies on each map still having its home at the centre, which joining and
 * moving change. The steps then work in place on the main player's lists and on the view globals.
 */
#include "pipeline.h"

#include "mapjoin.h"
#include "mapview.h"
#include "playerdata.h"
#include "plotlist.h"

void findHomePlanets()
{
    // The division drops the half: a maxMapSize of 75 gives 37.
    const int16_t centre = static_cast<int16_t>(gameBase.maxMapSize / 2);
    for (int16_t n = 1; n <= gameBase.nplayers; ++n) {
        Player* p = findPlayer(gameBase, n);
        if (!p || p->homePL != 0) continue;
        for (const auto& e : p->plotList.entries) {
            if (e->x == centre && e->y == centre) {
                p->homePL = e->number;
                break;
            }
        }
    }
}

FileStatus runMapPipeline(const std::string& outName, Player* mainPlayer, int severalMaps,
                          MapRenderer renderer, MapPipelineStage* stage)
{
    // Gives step a target when the caller passes no stage, so later assignments need no null test.
    MapPipelineStage ignored = mpsRenderer;
    MapPipelineStage& step = stage ? *stage : ignored;

    optCircles = circleRadius[0] != 0 ? 1 : 0;
    findHomePlanets();

    if (severalMaps != 0 && joinMaps(mainPlayer) == 0) {
        step = mpsJoin;
        return fsNoMemory;
    }

    const bool offset = mapOffset.x != 0 || mapOffset.y != 0;
    if (offset) {
        mapMin = MapPoint();
        transposeMap(mainPlayer, mapOffset.x, mapOffset.y);
    }

    if (optZoom || optPiece) {
        zoomMap(mainPlayer);
    } else {
        mapSize = gameBase.maxMapSize;
        mapMax.x = static_cast<int16_t>(mapMin.x + mapSize + 1);
        mapMax.y = static_cast<int16_t>(mapMin.y + mapSize + 1);
        if (!offset) {
            mapMin = MapPoint();
            // A move by nothing still wraps every plot entry into 1 to maxMapSize.
            transposeMap(mainPlayer, 0, 0);
        }
    }

    if (debugLevel > 1) {
        FileStatus dumped = writeDebugDump(mainPlayer, debugDumpName);
        if (dumped != fsOk) {
            step = mpsDebugDump;
            return dumped;
        }
    }

    step = mpsRenderer;
    if (!renderer) return fsOk;
    return renderer(outName, mainPlayer);
}
