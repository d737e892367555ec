// What the fuzz targets of the list converter share: a conversion run from bytes to bytes, and
// the check that stops the fuzzer when a round trip changes what a converter wrote.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzsupport.h"
#include "gamemodel.h"

// The status and the output of one conversion of `input`, run as
// convert(input stream, output stream); the output is collected in memory.
struct FuzzConversion {
    FileStatus status;
    std::string output;
};

template <typename Convert>
FuzzConversion convertBytes(const std::string& input, Convert convert)
{
    MemoryStream in(input);
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    if (!out) {
        std::fprintf(stderr, "fuzz target: cannot open a memory output\n");
        std::abort();
    }
    const FileStatus status = convert(in.get(), out);
    std::fclose(out);
    std::string output(buffer, size);
    std::free(buffer);
    return {status, output};
}

// Aborts with a message, which the fuzzer reports as a crash, unless `holds`.
inline void requireRoundTrip(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}
