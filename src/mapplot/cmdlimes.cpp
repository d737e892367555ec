/*
 * Gathers boundary lists from the command line in the run and copies them to players. Points carry
 * the cmdLineCount current while their list is read, and raising it afterwards keeps separate
 * lists from being joined into one line.
 */
#include "cmdlimes.h"

#include "argvalue.h"
#include "loaders.h"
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
    // A negative number such as "-5" has a value other than 0 and is consumed.
    while (next < argc && isIntegerArgument(argv[next])) {
        if (!appendLimes(run.cmdLimes, argInteger(argv[next]), 0.0, 0.0, run.cmdLineCount))
            outOfMemory();
        ++next;
    }
    endPointList(run);
    return next;
}

int readCoordinatePoints(MapPlotRun& run, int argc, const char* const argv[], int next)
{
    while (next < argc && isDoubleArgument(argv[next])) {
        double x = argDouble(argv[next++]);
        // Only X is tested: a Y that is no number reads as 0.0, and so does a missing last Y.
        double y = next < argc ? argDouble(argv[next++]) : 0.0;
        if (!appendLimes(run.cmdLimes, 0, x, y, run.cmdLineCount)) outOfMemory();
    }
    endPointList(run);
    return next;
}

void copyCmdLimes(const MapPlotRun& run, Player* p)
{
    p->limes.clear();
    p->limes.reserve(run.cmdLimes.size());
    for (const Limes& point : run.cmdLimes)
        if (!appendLimes(p->limes, point.planet, point.x, point.y, point.line)) outOfMemory();
    p->nlines = run.cmdLineCount;
}
