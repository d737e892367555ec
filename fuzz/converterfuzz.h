// What the fuzz targets of the converters share: each conversion step on bytes, run for the
// owner of the sample's game base as one run of the converter would (a fresh planet table and no
// fleets), and the checks of what a converter wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamemodel.h"

// Prints what went wrong and aborts, which the fuzzer reports as a crash.
[[noreturn]] void conversionBroken(const char* what, const std::string& detail = "");

// One direction of a converter pair on the bytes of its input: the reader of the input form,
// then, when it read the list, the writer of the other form. `status` is the reader's; the
// writer must succeed on a memory stream. Returns what the writer wrote ("" when the reader
// failed).
std::string convertNasToBas(const std::string& nas, FileStatus& status);
std::string convertBasToNas(const std::string& bas, FileStatus& status);
std::string convertFlnToFlb(const std::string& fln, FileStatus& status);
std::string convertFlbToFln(const std::string& flb, FileStatus& status);

// Text that a converter wrote, taken to the binary form and back, must come back byte for byte;
// `binary`, when given, is also what the binary form must be.
void checkBaseTextRoundTrip(const std::string& nas, const std::string* binary = nullptr);
void checkFleetTextRoundTrip(const std::string& fln, const std::string* binary = nullptr);
