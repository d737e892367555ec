/*
 * Converts base and fleet lists between their text and binary forms in memory, and checks that
 * text survives the trip to binary and back. The four public conversions differ only in the reader
 * and writer they hand to one shared template, which loads the sample player, parses, checks the
 * model, writes and resets the model. Unreadable input is reported through the status, while a
 * broken check or failed write aborts the process.
 */
#include "converterfuzz.h"

#include <cstdio>
#include <cstdlib>

#include "baselist.h"
#include "baselistwriter.h"
#include "fleetlist.h"
#include "fuzzsupport.h"

namespace {

// What a record writer puts on a stream, as bytes; the write must succeed.
std::string written(FileStatus (*write)(Player*, FILE*), Player* player)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream) conversionBroken("cannot open a memory stream");
    const FileStatus status = write(player, stream);
    // The buffer pointer and size are only dependable after a flush or close, so the stream is
    // closed before the bytes are copied.
    const bool closed = std::fclose(stream) == 0;
    // The explicit size keeps zero bytes inside binary records, which a plain C string copy would
    // cut off.
    std::string bytes(buffer ? buffer : "", size);
    std::free(buffer);
    if (status != fsOk || !closed) conversionBroken("a writer failed on a memory stream");
    return bytes;
}

// The model checks run even when the parser refuses the input, so a rejected list must also leave
// the player consistent.
template <typename Parse>
std::string convert(const std::string& input, Parse parse, FileStatus (*write)(Player*, FILE*),
                    FileStatus& status)
{
    Player* owner = loadSampleGameBase();
    MemoryStream stream(input);
    status = parse(owner, stream.get());
    checkPlayer(owner);
    if (owner->nfleets < 0 || owner->nfleets > maxFleets ||
        static_cast<size_t>(owner->nfleets) != owner->fleets.size())
        conversionBroken("the fleet count does not match the fleets");
    std::string output = status == fsOk ? written(write, owner) : std::string();
    resetGameModel();
    return output;
}

}  // namespace

[[noreturn]] void conversionBroken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "conversion check failed: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string convertNasToBas(const std::string& nas, FileStatus& status)
{
    return convert(
        nas,
        [](Player* p, FILE* s) {
            int count = 0;
            return parseNasFile(s, p, count);
        },
        writeBasRecords, status);
}

std::string convertBasToNas(const std::string& bas, FileStatus& status)
{
    return convert(
        bas,
        [&bas](Player* p, FILE* s) {
            int count = 0;
            // The division rounds down: 130 bytes give a count of 2, and the last 2 bytes are not
            // counted.
            return parseBasFile(static_cast<int32_t>(bas.size() / 64), s, p, count);
        },
        writeNasRecords, status);
}

std::string convertFlnToFlb(const std::string& fln, FileStatus& status)
{
    return convert(fln, parseFlnFile, writeFlbRecords, status);
}

std::string convertFlbToFln(const std::string& flb, FileStatus& status)
{
    return convert(flb, parseFlbFile, writeFlnRecords, status);
}

namespace {

// A null binary skips the comparison of the middle step; the text must still come back unchanged.
void checkTextRoundTrip(const char* list, const std::string& text, const std::string* binary,
                        std::string (*toBinary)(const std::string&, FileStatus&),
                        std::string (*toText)(const std::string&, FileStatus&))
{
    FileStatus status = fsOk;
    const std::string bytes = toBinary(text, status);
    if (status != fsOk) conversionBroken(list, "its written text does not read:\n" + text);
    if (binary && bytes != *binary) conversionBroken(list, "its binary form changed on its way");
    const std::string back = toText(bytes, status);
    if (status != fsOk) conversionBroken(list, "its written binary form does not read");
    if (back != text)
        conversionBroken(list, "its text changed on its way:\n" + text + "--\n" + back);
}

}  // namespace

void checkBaseTextRoundTrip(const std::string& nas, const std::string* binary)
{
    checkTextRoundTrip("base list", nas, binary, convertNasToBas, convertBasToNas);
}

void checkFleetTextRoundTrip(const std::string& fln, const std::string* binary)
{
    checkTextRoundTrip("fleet list", fln, binary, convertFlnToFlb, convertFlbToFln);
}
