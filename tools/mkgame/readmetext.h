// The README.md of the generated game: how it was made, its players and their files, and the
// commands that draw its chart and convert its lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "universe.h"

// The README's text. The sample game's (the default setup) says how to make it again into
// examples/; any other game's gives the generator's command line of its setup.
std::string readmeText(const SampleGame& game);

// The boundary rectangle of the README's chart command, corners in the owner's frame.
std::vector<std::array<int, 2>> sampleBoundary(const SampleGame& game);
