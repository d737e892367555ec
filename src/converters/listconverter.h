// The list converter: one program built four times, each build converting one list of a player
// between its text form and its binary form:
//
//   program  input           output          conversion
//   vlb2vln  stem + ".vlb"   stem + ".vln"   convertVlbToVln (eventconversion.h)
//   vln2vlb  stem + ".vln"   stem + ".vlb"   convertVlnToVlb
//   plb2pln  stem + ".plb"   stem + ".pln"   convertPlbToPln (planetconversion.h)
//   pln2plb  stem + ".pln"   stem + ".plb"   convertPlnToPlb
//
// The command line is that of every converter (converterrun.h). For each stem the program reads
// the game base, checks the player's base list (converterLoadBaseList) and runs the build's
// conversion; the first failure ends the program with exit code 1 after at most one message on
// standard error, from the tables of listconverter.cpp.
//
// Every output replaces its file only when it is complete: on any failure (a failed check of the
// input, a format error, a write error, no memory) the earlier file of that name stays exactly as
// it was and no scratch file is left.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "converterrun.h"
#include "gamemodel.h"

// The four builds, as the executables choose them.
enum ListBuildId : int {
    lbVlbToVln = 0,
    lbVlnToVlb = 1,
    lbPlbToPln = 2,
    lbPlnToPlb = 3,
};
constexpr int listBuildCount = 4;

// What one build is: its program name, its input and output extensions, its conversion, and the
// messages of its base-list check of the .nas file (pln2plb's differ from the other three's).
struct ListBuild {
    const char* program;
    const char* inputExtension;
    const char* outputExtension;
    FileStatus (*convert)(Player* player, const std::string& stem);
    const StatusTable* nasMessages;
};

// The builds, indexed by ListBuildId.
extern const ListBuild listBuilds[listBuildCount];

// The work of a conversion on its two open files: reads `input`, writes `output`.
using ListConversion = std::function<FileStatus(FILE* input, FILE* output)>;

// Runs one conversion of a stem: opens stem + inputExtension (openPlayerFile: the exact name,
// else a case-blind match; `inputMode` "r" or "rb") and writes stem + outputExtension through
// replaceFile. Results: fsCannotOpen when the input cannot be opened or its name is longer than
// maxFileNameLength; fsCannotCreate when the output cannot be created or replaced (a directory
// in the way, a name too long); else the status of `convert`, or fsWriteError when finishing
// the output failed. Both files are closed before the call returns.
FileStatus convertListFile(const std::string& stem, const char* inputExtension,
                           const char* inputMode, const char* outputExtension,
                           const ListConversion& convert);

// The base-list check of a stem before its conversion: reads the player's base list, the text
// form (stem + ".nas") first and the binary form (stem + ".bas") only when the text form cannot
// be opened, and reports a failure on standard error. A stem with neither file passes without a
// word. Returns 1 when the program may go on, 0 after a message.
int converterLoadBaseList(const ListBuild& build, Player* player, const std::string& stem);

// Prints the message of a conversion's status on standard error, naming the build's input or
// output file; true for fsOk.
bool reportConversion(const ListBuild& build, FileStatus status, const std::string& stem);

// One stem of a build for the converting player: the base-list check, then the conversion and
// its report. True when the stem was converted.
bool convertListStem(const ListBuild& build, Player* player, const std::string& stem);

// The main of a build: converterMain with the build's stem conversion. Returns the exit code.
int listConverterMain(ListBuildId build, int argc, char** argv);
