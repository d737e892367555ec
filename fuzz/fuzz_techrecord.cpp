// doc2vln's scan of a tech-level record on any bytes: the levels stay single digits, and the
// event list written from them has its eight lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "techrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // fmemopen refuses an empty buffer, so an empty input is read from /dev/null.
    FILE* stream =
        bytes.empty() ? std::fopen("/dev/null", "rb") : fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) std::abort();
    int16_t levels[docTechAreas] = {};
    int16_t date = 0;
    const FileStatus status = parseDocFile(stream, levels, date);
    std::fclose(stream);
    if (status != fsOk && status != fsFormatError) std::abort();
    // This runs before the status is looked at, so a refused record must also leave each level
    // within 0 to 9.
    for (int16_t level : levels)
        if (level < 0 || level > 9) std::abort();
    if (status != fsOk) return 0;
    if (date < -999 || date > 9999) std::abort();

    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (!out) std::abort();
    const FileStatus written = writeTechEventLines(out, levels, date);
    // text and length are final only once the memory stream is closed.
    std::fclose(out);
    std::string events(text ? text : "", length);
    std::free(text);
    size_t lines = 0;
    for (char c : events)
        if (c == '\n') ++lines;
    // rfind from position 0 can match only at the start and then gives 0, so another result means
    // a wrong first line; date 1240 needs "0 1240 0 0".
    if (written != fsOk || lines != 8 || events.rfind("0 " + std::to_string(date) + " 0 0\n", 0))
        std::abort();
    return 0;
}
