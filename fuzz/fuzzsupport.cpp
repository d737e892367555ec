/*
 * Builds the fixed game world that fuzzed bytes are read into, and checks afterwards that the
 * world still holds together. A target loads the sample game base, which resets the globals and
 * sets homePlayer, runs a reader on a memory stream, calls checkPlayer and resets the model. The
 * sample's bytes are read from disk once and kept, while the model is rebuilt at each load. A
 * failed check prints its values and aborts.
 */
#include "fuzzsupport.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "baselist.h"
#include "extensions.h"
#include "gamebase.h"
#include "mapoptions.h"

#ifndef VX_EXAMPLES_DIR
#error "VX_EXAMPLES_DIR must name the sample game's directory"
#endif

namespace {

// Where a check has two values, a is the one found in the model and b the one expected.
[[noreturn]] void broken(const Player* p, const char* what, long a = 0, long b = 0)
{
    std::fprintf(stderr, "fuzz check failed for player %d (%s): %s [%ld, %ld]\n",
                 p ? p->number : -1, p ? p->name.c_str() : "none", what, a, b);
    std::abort();
}

}  // namespace

std::string sampleOwnerFile(const char* extension)
{
    return std::string(sampleOwnerStem) + extension;
}

const std::string& sampleFile(const std::string& name)
{
    // The cache lives as long as the process, and a std::map leaves its elements in place, so
    // references returned earlier stay valid when more files are added.
    static std::map<std::string, std::string> files;
    auto found = files.find(name);
    if (found != files.end()) return found->second;
    std::string path = std::string(VX_EXAMPLES_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz target: the sample file %s is missing\n", path.c_str());
        std::exit(1);
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return files.emplace(name, std::move(bytes)).first->second;
}

MemoryStream::MemoryStream(std::string bytes) : bytes_(std::move(bytes))
{
    // fmemopen refuses an empty buffer; the empty file is read from /dev/null instead.
    if (bytes_.empty())
        stream_ = std::fopen("/dev/null", "rb");
    else
        stream_ = fmemopen(bytes_.data(), bytes_.size(), "rb");
    if (!stream_) {
        std::fprintf(stderr, "fuzz target: cannot open a memory stream\n");
        std::abort();
    }
}

// The constructor aborts without a stream, so there is one to close here. bytes_ is destroyed
// after this body, which means the stream is closed before its buffer goes.
MemoryStream::~MemoryStream()
{
    std::fclose(stream_);
}

Player* loadSampleGameBase()
{
    resetGameModel();
    resetMapOptions();
    optQuiet = 1;
    MemoryStream base(sampleFile(sampleOwnerFile(extGameBase)));
    if (parseGameBase(base.get(), gameBase) != fsOk) {
        std::fprintf(stderr, "fuzz target: the sample game base does not load\n");
        std::abort();
    }
    // ownPlayer counts from 1 and the table from 0, so owner 1 is entry 0.
    homePlayer = gameBase.players[static_cast<size_t>(gameBase.ownPlayer - 1)].get();
    return homePlayer;
}

void givePlanetTable(Player* p)
{
    // resize alone would keep the old entries; clearing first leaves each slot null.
    p->planetData.clear();
    p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
}

namespace {

// An atexit handler takes no arguments, so the path has to be kept here. There is room for one
// directory only.
std::string scratchToRemove;

void removeScratchDirectory()
{
    // With an error code, a failed removal is ignored instead of throwing while the process ends.
    std::error_code ec;
    if (!scratchToRemove.empty()) std::filesystem::remove_all(scratchToRemove, ec);
}

}  // namespace

std::string makeScratchDirectory(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/vx_fuzz_" + name + "_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable array with a closing
    // null.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (!mkdtemp(path.data())) {
        std::fprintf(stderr, "fuzz target: cannot make a scratch directory\n");
        std::exit(1);
    }
    const std::string dir = path.data();
    if (const char* keep = std::getenv("VX_FUZZ_KEEP"); keep && *keep) {
        std::fprintf(stderr, "fuzz target: scratch directory %s is kept\n", dir.c_str());
    } else {
        scratchToRemove = dir;
        std::atexit(removeScratchDirectory);
    }
    return dir;
}

std::vector<std::string> splitSections(const uint8_t* data, size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t markLength = std::strlen(sectionMark);
    std::vector<std::string> sections;
    size_t from = 0;
    // An input without a mark gives itself as the one section; a mark at the very end gives an
    // empty last section.
    for (;;) {
        size_t at = all.find(sectionMark, from);
        if (at == std::string::npos) break;
        sections.push_back(all.substr(from, at - from));
        from = at + markLength;
    }
    sections.push_back(all.substr(from));
    return sections;
}

void checkPlayer(const Player* p)
{
    if (!p) return;
    // The table may be of another size than maxPlanets (a player of an earlier game base of the
    // same process keeps its table); lookups are bounded by both.
    const size_t slots = p->planetData.size();
    long records = 0;
    for (size_t i = 0; i < slots; ++i) {
        const PlanetData* d = p->planetData[i];
        if (!d) continue;
        ++records;
        // Slot i belongs to planet i + 1: the record of planet 7 must sit in slot 6.
        if (d->number != static_cast<int16_t>(i + 1))
            broken(p, "planet record in another planet's slot", d->number,
                   static_cast<long>(i + 1));
    }
    if (records != p->nplanets)
        broken(p, "nplanets does not count the records", p->nplanets, records);

    const PlotList& list = p->plotList;
    std::unordered_map<int16_t, const MapPlanet*> first;
    for (const auto& e : list.entries) {
        if (!e) broken(p, "empty plot-list entry");
        // emplace does nothing for a number already present, so with duplicates the earliest entry
        // in list order is kept.
        first.emplace(e->number, e.get());
        if (e->planetData) {
            const int n = e->number;
            if (n < 1 || static_cast<size_t>(n) > slots ||
                p->planetData[static_cast<size_t>(n - 1)] != e->planetData)
                broken(p, "plot entry refers to planet data outside the table", n);
        }
    }
    // The sizes are compared because the lookups below would not notice an index number that has
    // no entry in the list.
    if (first.size() != list.index.size())
        broken(p, "plot-list index size", static_cast<long>(list.index.size()),
               static_cast<long>(first.size()));
    for (const auto& [number, entry] : first) {
        if (list.index.find(number) != entry)
            broken(p, "plot-list index does not name the first entry", number);
    }
}

void fuzzEventList(const uint8_t* data, size_t size, EventListParser parse, const char* extension)
{
    Player* p = loadSampleGameBase();
    {
        // The inner block closes the base list's stream before the event list is opened.
        MemoryStream bases(sampleFile(sampleOwnerFile(extBasesText)));
        int count = 0;
        parseNasFile(bases.get(), p, count);
    }
    MemoryStream stream(data, size);
    parse(p, stream.get(), sampleOwnerFile(extension));
    checkPlayer(p);
    // The events are parsed for the owner, but damage to another player's data must be caught as
    // well.
    for (const auto& q : gameBase.players) checkPlayer(q.get());
    resetGameModel();
}
