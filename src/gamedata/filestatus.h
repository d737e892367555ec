// The result of every reader, writer and renderer of the suite. Header only, so that a program
// that links no subsystem of the suite (doc2vln) answers with the same numbers.
#pragma once

#include <cstdint>

// The caller turns a result into its one message.
enum FileStatus : uint8_t {
    fsOk = 0,
    fsCannotOpen = 1,
    fsReadError = 2,
    fsWriteError = 3,
    fsVersionMismatch = 4,
    fsNoMemory = 5,
    fsFormatError = 6,
    // 7 is not used
    fsTooManyShipTypes = 8,
    fsBadPlayerCount = 9,
    fsBadPlayerNumber = 10,
    fsCannotCreate = 11,
};
