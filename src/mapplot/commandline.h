// The command line of the two map programs, VXCHART and VXSKETCH, and the driver they share.
//
// The arguments are read left to right. An argument that begins with "-" is a group of option
// letters; every other argument, and every stem that -a queued, is an input: a player's file
// stem. Each option takes effect where it stands, so an option that acts while files are loaded
// (-m, -M, -n, -q, -v, -d, -lp, -lk) applies only to the inputs behind it. A letter without
// arguments leaves the scan on the next letter of its group; a letter that takes arguments
// consumes them from the following elements of the argument vector and ends its group.
// -gs, -zp, -lp and -lk are two-letter options. Exit codes: 0 the map was written, 1 a file could
// not be read, created or written, memory ran out or -f named a font the page cannot carry, 2 the
// usage text.
#pragma once

#include <string>

#include "mapoptions.h"
#include "mapoutput.h"
#include "mapplotrun.h"

// Reads the arguments (argv[1] to argv[argc - 1]), loads every input, runs the render pipeline
// once with `renderer` and releases what was loaded. outExtension is the extension the renderer
// gives its output file (".ps", ".asc"), named in the driver's render-failure messages. Returns
// the program's exit code: 0 when the map was written, 1 after the message of a failure, which
// ends the scan where it stands (no later argument is handled); either way the game model is
// released. printUsage and outOfMemory end the program themselves. mapOffset starts again at
// (0, 0); every other option keeps the value it had, so an entry point may preset one (VXSKETCH
// starts with optNatDef 1).
int runMapPlot(int argc, const char* const argv[], MapRenderer renderer,
               const std::string& outExtension);

// The map programs' driver: runMapPlot, ending the program with its exit code on a failure. It
// returns only when the map was written.
void mapPlotMain(int argc, const char* const argv[], MapRenderer renderer,
                 const std::string& outExtension);

// Handles the option group argv[at], an argument that begins with "-": each letter from the
// second character on by the option table, setting the option globals; a letter that takes
// arguments consumes them from argv[at + 1] on and ends the group. A lone "-" changes nothing.
// Returns the index of the next argument to scan, or scanFailed after "invalid font name %s\n"
// (the name as given) when -f names a font that cannot stand in a PostScript name: one with white
// space, a control character or one of ( ) < > [ ] { } / %. fontName then stays as it was and the
// run ends with exit code 1, before any later argument. -h, -?, an unknown letter ("unknown
// option '%c'.\n" first) and a missing or bad option argument end the program through printUsage.
int scanOptionGroup(MapPlotRun& run, int argc, const char* const argv[], int at);

// scanOptionGroup's answer for an option argument that ends the run with exit code 1.
constexpr int scanFailed = -1;

// Writes the usage text to standard error, with programName and the current fontName, and ends
// the program with exit code 2.
[[noreturn]] void printUsage();
