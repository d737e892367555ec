// What the fuzz targets share: the sample game as the fixed world the fuzzed files are read into,
// streams on memory, the split of one input into several files, and the checks of the game
// model that every reader must leave intact whatever it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamemodel.h"

// The file `name` of the sample game in examples/, read once. Ends the process with a message
// when it is missing: the targets need the sample beside them.
const std::string& sampleFile(const std::string& name);

// The sample's owner and its players, by file stem.
constexpr const char* sampleOwnerStem = "mira_bel";
constexpr const char* sampleOtherStems[] = {"aldebara", "kestrel_", "orsolya"};

// The name of the owner's file with this extension (extensions.h), as the readers name it.
std::string sampleOwnerFile(const char* extension);

// A read-only stream over a copy of the bytes; an empty input is a stream at its end.
class MemoryStream {
public:
    explicit MemoryStream(std::string bytes);
    MemoryStream(const uint8_t* data, size_t size)
        : MemoryStream(std::string(reinterpret_cast<const char*>(data), size))
    {
    }
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FILE* get() const { return stream_; }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
    FILE* stream_ = nullptr;
};

// A fresh game model (every global of the game data and the map options at its start value,
// warnings off) with the sample's game base read into gameBase. Returns homePlayer, the owner.
Player* loadSampleGameBase();

// Gives a player of the sample's game base a planet table, as the driver does for every input.
void givePlanetTable(Player* p);

// A fresh directory for the files a target writes, $TMPDIR/vx_fuzz_<name>_XXXXXX (/tmp without
// TMPDIR), removed with everything in it when the process ends; VX_FUZZ_KEEP=1 keeps it and says
// where it is. Ends the process with a message when it cannot be made. Call it once, from
// LLVMFuzzerInitialize.
std::string makeScratchDirectory(const char* name);

// The sections of an input cut at every sectionMark. There is always at least one section.
constexpr char sectionMark[] = "\n~VX~\n";
std::vector<std::string> splitSections(const uint8_t* data, size_t size);

// Checks what every reader must keep of a player however its file was damaged: a record of the
// planet table sits in the slot of its number, nplanets counts the records, the plot list's index
// names the first entry of each planet number and nothing else, and every entry's planet data is
// the record in the table. Prints what is wrong and aborts the process, which the fuzzer reports as
// a crash.
void checkPlayer(const Player* p);

// Runs one event-list parser on any bytes, for the owner of the sample's game base, whose planet
// table already holds the sample's base list (so that events meet existing records as well as new
// ones), then checks every player and resets the game model. `extension` names the list's form
// in the parser's messages.
using EventListParser = FileStatus (*)(Player*, FILE*, const std::string&);
void fuzzEventList(const uint8_t* data, size_t size, EventListParser parse, const char* extension);
