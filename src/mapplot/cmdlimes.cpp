#include "cmdlimes.h"

#include "argvalue.h"
#include "mapinfo.h"
#include "mapoptions.h"

namespace {

void endPointList(MapPlotRun& run)
{
    // Runs for a list without points too, so an empty list also uses up a line number.
    ++run.cmdLineCount;
    optBoundaries = 1;
}

}  // namespace

int readPlanetPoints(MapPlotRun& run, int argc, const char* const argv[], int next)
{
    for (; next < argc && isIntegerArgument(argv[next]); ++next)
        appendLimes(run.cmdLimes, argInteger(argv[next]), 0.0, 0.0, run.cmdLineCount);
    endPointList(run);
    return next;
}

int readCoordinatePoints(MapPlotRun& run, int argc, const char* const argv[], int next)
{
    while (next < argc && isDoubleArgument(argv[next])) {
        double x = argDouble(argv[next++]);
        // Only X is tested: a Y that is no number reads as 0.0, and so does a missing last Y.
        double y = next < argc ? argDouble(argv[next++]) : 0.0;
        appendLimes(run.cmdLimes, 0, x, y, run.cmdLineCount);
    }
    endPointList(run);
    return next;
}

void copyCmdLimes(const MapPlotRun& run, Player* p)
{
    p->limes = run.cmdLimes;
    p->nlines = run.cmdLineCount;
}
