// What every converter but doc2vln shares: the command line, the stem rule and the reading of the
// stem's game base. A converter (vlb2vln, vln2vlb, plb2pln, pln2plb, nas2bas, bas2nas, fln2flb,
// flb2fln) takes file stems and options, mixed; for each stem it reads the game base and
// converts one list of the game base's own player. The first failure ends the program.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "gamemodel.h"

// The converters' stem rule, applied in place: the name part of the argument begins after its
// last backslash, else after its last '/', else at its first character; the first '.' of the
// name part ends the stem. Dots in the directory part stay: game.old.vlb gives game,
// turns\game.vlb gives turns\game, turns.d/game stays as it is.
void cutFirstExtension(std::string& argument);

// Reads stem + ".vxk" into gameBase and reports a failure on standard error: "can't open %s%s\n",
// "version mismatch in %s%s\n" and "format error in %s%s\n" with the stem and ".vxk", "not enough
// memory\n"; a read error, too many ship types, a bad player count or a bad player number end
// the stem without a message. Returns the game base's own player (entry ownPlayer - 1 of the
// players table), or none after a failure.
Player* readConverterGameBase(const std::string& stem);

// Which file of a step a message names.
enum MessageFile : uint8_t {
    mfNone,    // no file
    mfInput,   // stem + the step's input extension
    mfOutput,  // stem + the step's output extension, as its writer writes it (targetFileName)
};

// One row of a status table: a status and the message it prints on standard error, whose "%s"
// is the name of `file`.
struct StatusMessage {
    FileStatus status;
    const char* format;
    MessageFile file;
};

// The rows the converters' tables share.
constexpr StatusMessage cannotOpenInput = {fsCannotOpen, "can't open %s\n", mfInput};
constexpr StatusMessage readErrorInput = {fsReadError, "error reading %s\n", mfInput};
constexpr StatusMessage formatErrorInput = {fsFormatError, "format error in %s\n", mfInput};
constexpr StatusMessage noMemory = {fsNoMemory, "not enough memory\n", mfNone};
constexpr StatusMessage cannotCreateOutput = {fsCannotCreate, "can't create %s\n", mfOutput};
constexpr StatusMessage writeErrorOutput = {fsWriteError, "error writing %s\n", mfOutput};

// The messages of one step: a row for each status that has its own, and the message of every
// other failure (none when otherwise.format is null). fsOk prints nothing.
struct StatusTable {
    std::span<const StatusMessage> rows;
    StatusMessage otherwise = {fsOk, nullptr, mfNone};
};

// Prints the table's message for `status` on standard error, naming stem + inputExtension or
// stem + outputExtension as its row says. True for fsOk (no message), false for every failure.
bool reportStatus(const StatusTable& table, FileStatus status, const std::string& stem,
                  const char* inputExtension, const char* outputExtension = nullptr);

// The conversion of one stem for the converting player: returns true when the stem was
// converted, false after it has printed its one message (or none, where its table has none).
using StemConversion = std::function<bool(Player* player, const std::string& stem)>;

// The main of a converter: optVerbose starts at 1; for each argument from the first to the last,
// an argument that begins with '-' is an option (one whose second character is 'v' sets
// optVerbose to 1, which changes nothing; every other option is ignored without a message);
// every other argument is cut with cutFirstExtension, its game base is read with
// readConverterGameBase, and `convert` runs for the game base's own player. Returns 0 after the
// last argument (also when there is none), 1 at the first failure, whose stems after it are not
// looked at.
int converterMain(int argc, char** argv, const StemConversion& convert);
