// The small converter: one program built four times, each build converting one list of the game
// base's own player between its text and its binary form.
//
//   program   input          reader        output         writer
//   nas2bas   stem + .nas    readNasFile   stem + .bas    writeBasFile
//   bas2nas   stem + .bas    readBasFile   stem + .nas    writeNasFile
//   fln2flb   stem + .fln    readFlnFile   stem + .flb    writeFlbFile
//   flb2fln   stem + .flb    readFlbFile   stem + .fln    writeFlnFile
//
// The command line is that of every converter (converterrun.h). For each stem: the game base,
// then the build's reader into the own player, then the build's writer from it; the first
// failure ends the program with exit code 1 after at most one message on standard error.
#pragma once

#include <string>

#include "converterrun.h"
#include "gamemodel.h"

// The four builds; each executable names its own (VX_SMALL_BUILD).
enum SmallBuild : int {
    sbNas2bas = 0,
    sbBas2nas,
    sbFln2flb,
    sbFlb2fln,
};
constexpr int smallBuildCount = 4;

// What a build reads and writes, and the messages of its reader's status (nas2bas's differ from
// the other three's).
struct SmallConversion {
    const char* inputExtension;
    FileStatus (*read)(Player* player, const std::string& fileBase);
    const char* outputExtension;
    FileStatus (*write)(Player* player, const std::string& fileBase);
    const StatusTable* inputMessages;
};

// The conversion of a build; a value outside the four builds gives nas2bas's.
const SmallConversion& smallConversion(int build);

// Report the reader's and the writer's status on standard error, naming the build's input or
// output file (the tables of smallconverter.cpp), and return true when the program may go on
// (fsOk).
bool reportSmallInput(const SmallConversion& conversion, FileStatus status,
                      const std::string& stem);
bool reportSmallOutput(const SmallConversion& conversion, FileStatus status,
                       const std::string& stem);

// Converts one stem for the converting player: the reader, then (when it succeeded) the writer,
// each reported as above. True when the output was written.
bool convertSmallStem(const SmallConversion& conversion, Player* player, const std::string& stem);

// The main of a build: converterMain with the build's conversion. Returns the exit code.
int smallConverterMain(int build, int argc, char** argv);
