// The end of the progress line of the planet readers that count what they found.
#pragma once

#include <cstdio>

#include "gamemodel.h"

// Prints "found %d planets\n" with the count on standard error under optVerbose when it goes,
// however the parse it outlives ended: with a result, or broken off by a standard container
// that found no memory (the program then ends with "not enough memory"), so that the line that
// openPlayerInput began is always finished. `count` must outlive it.
class FoundPlanetsLine {
public:
    explicit FoundPlanetsLine(const int& count) : count_(count) {}
    ~FoundPlanetsLine()
    {
        if (optVerbose) std::fprintf(stderr, "found %d planets\n", count_);
    }
    FoundPlanetsLine(const FoundPlanetsLine&) = delete;
    FoundPlanetsLine& operator=(const FoundPlanetsLine&) = delete;

private:
    const int& count_;
};
