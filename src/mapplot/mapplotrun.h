// The state of one run of the map plot driver: what the argument scan, the boundary points of the
// command line and the input loop share while runMapPlot reads its arguments. It lives on
// runMapPlot's stack, so a run starts from nothing and leaves nothing behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamemodel.h"

// At most this many stems are queued by -a.
constexpr int maxQueuedStems = 50;

struct MapPlotRun {
    // The output name handed to the renderer ("-" is standard output): the last -o, else the
    // first input. At most maxFileNameLength characters.
    std::string outName;
    // Number of radii stored in circleRadius (at most maxCircleRadii).
    int radiusCount = 0;
    // The stems collected by -a and the position of the next one to read. Queued stems are inputs,
    // taken before the next element of the argument vector.
    std::vector<std::string> stemQueue;
    size_t stemRead = 0;
    // The boundary points of -lp and -lk in the order given, and the line number of the next
    // command-line line. The points belong to the run; every player read gets a copy.
    std::vector<Limes> cmdLimes;
    int16_t cmdLineCount = 0;
    // 1 once a player other than homePlayer has been loaded.
    int severalMaps = 0;
    // homePlayer once an identification has put another record in its place in the players
    // table: it stays the drawn map and is released with the rest at the clean-up.
    std::unique_ptr<Player> detachedHome;
    // Records of inputs that matched no player and that no home planet identified: loaded, not
    // drawn, released at the clean-up.
    std::vector<std::unique_ptr<Player>> unidentified;
};
