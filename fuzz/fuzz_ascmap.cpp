// VXSKETCH's renderer on a fuzzed map: a universe of any size with any players, a plot list and a
// boundary list of any values, drawn by writeAscMap into a scratch file. Besides the sanitizers it
// checks that the grid keeps its shape (nothing is written outside a row), that the file holds
// the map as drawn, that no map line is longer than a row and no more lines than rows are shown,
// and that the legend names only what the map shows.
//
// The input is cut at sectionMark into:
//   0  header bytes (missing ones read as 0):
//        0     the universe's side, maxMapSize
//        1     nplayers (0 to 63; the players table holds at most 50 of them)
//        2     bit 0 -x, bit 1 boundaries (-l), bit 2 one slot of the table is empty, bit 3 the
//              drawn player is a record outside the table, bit 4 the output name ends in ".asc"
//        3-4   mapSize, 16-bit, high byte first (a zoom when 1 to maxMapSize - 1)
//        5     the drawn player's number, 6 the empty slot
//   1  the players' names, one a line, from player 1 on
//   2  plot entries, 11 bytes each: owner, number, x, y, status (16-bit each, high byte first),
//      and the owner of the entry's planet data (0xFF: the entry has none)
//   3  boundary points, 6 bytes each: x and y in quarter cells, line (16-bit each)
//   4  boundary points, 18 bytes each: x and y as raw doubles (any bits), line
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ascmap.h"
#include "fuzzsupport.h"
#include "mapoptions.h"
#include "playerdata.h"

namespace {

// Enough to meet every path, few enough that one input stays fast.
constexpr size_t maxEntries = 4096;
constexpr size_t maxPoints = 512;

std::string scratch;

[[noreturn]] void broken(const char* what, long a = 0, long b = 0)
{
    std::fprintf(stderr, "fuzz check failed: %s [%ld, %ld]\n", what, a, b);
    std::abort();
}

int byteAt(const std::string& b, size_t at)
{
    return at < b.size() ? static_cast<uint8_t>(b[at]) : 0;
}

int16_t word(const std::string& b, size_t at)
{
    return static_cast<int16_t>((byteAt(b, at) << 8) | byteAt(b, at + 1));
}

std::string readBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool isMapCharacter(char c)
{
    return c == ' ' || c == '+' || c == '*' || c == '@' || c == '^' || c == '?' || c == '-' ||
           (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The grid as plotAscMap leaves it: the rows and width of its side, only map characters.
void checkGrid(const Player& home)
{
    const AscView view = ascView();
    AscGrid grid = makeAscGrid(view.side);
    AscLetters letters;
    plotAscMap(grid, home, view, letters);
    if (grid.size() != static_cast<size_t>(2 * view.side + 2))
        broken("grid rows", static_cast<long>(grid.size()), view.side);
    for (const std::string& row : grid) {
        if (row.size() != static_cast<size_t>(2 * view.side + 4))
            broken("row width", static_cast<long>(row.size()), view.side);
        for (char c : row)
            if (!isMapCharacter(c)) broken("grid character", static_cast<unsigned char>(c));
    }
}

// The written text: the map lines fit the grid, and whatever the map shows has its legend line:
// a "^" the line of unknown owners, each letter the line of its owner, none with -x. (A legend
// line may stand for a symbol that a later planet of the same cell covered.)
void checkText(const std::string& text)
{
    const AscView view = ascView();
    // No map character is a colon, so the first line with one is the legend's first symbol line,
    // behind the empty line that ends the map.
    const std::vector<std::string> all = lines(text);
    size_t legend = 0;
    while (legend < all.size() && all[legend].find(':') == std::string::npos) ++legend;
    if (legend == 0 || legend == all.size() || !all[legend - 1].empty())
        broken("no legend behind an empty line", static_cast<long>(legend));
    const size_t mapLines = legend - 1;
    if (mapLines > static_cast<size_t>(2 * view.side + 2))
        broken("map lines", static_cast<long>(mapLines), view.side);
    std::string shown;
    for (size_t i = 0; i < mapLines; ++i) {
        if (all[i].size() > static_cast<size_t>(2 * view.side + 4))
            broken("map line length", static_cast<long>(all[i].size()), view.side);
        shown += all[i];
    }
    // The symbol lines end with the one of unknown planets; every line behind it is an owner's.
    bool caretLine = false;
    size_t at = legend;
    for (; at < all.size() && all[at] != "?: Unbekannte Planeten"; ++at)
        if (all[at] == "^: feindliche Planeten") caretLine = true;
    if (at == all.size()) broken("no line of unknown planets");
    std::string letters;
    for (++at; at < all.size(); ++at) {
        const std::string& l = all[at];
        if (l.size() < 3 || l[1] != ':' || l[2] != ' ') broken("an owner line without a letter");
        if (!plotStatus) broken("an owner line with -x", l[0]);
        if (letters.find(l[0]) != std::string::npos) broken("a letter given twice", l[0]);
        letters += l[0];
    }
    for (const char c : shown) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && letters.find(c) == std::string::npos) broken("a letter without its line", c);
        if (c == '^' && !caretLine) broken("a caret without its line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = makeScratchDirectory("ascmap");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> sections = splitSections(data, size);
    const std::string& head = sections[0];
    resetGameModel();
    resetMapOptions();
    optQuiet = 1;

    const int switches = byteAt(head, 2);
    gameBase.maxMapSize = static_cast<uint8_t>(byteAt(head, 0));
    gameBase.nplayers = static_cast<int16_t>(byteAt(head, 1) % 64);
    gameBase.maxPlanets = 32767;
    plotStatus = (switches & 1) ? 0 : 1;
    optBoundaries = (switches & 2) ? 1 : 0;
    mapSize = word(head, 3);

    const std::vector<std::string> names = lines(sections.size() > 1 ? sections[1] : "");
    const int tableSize = gameBase.nplayers < maxPlayers ? gameBase.nplayers : maxPlayers;
    for (int n = 1; n <= tableSize; ++n) {
        auto p = std::make_unique<Player>();
        p->number = static_cast<int16_t>(n);
        if (static_cast<size_t>(n) <= names.size()) p->name = names[static_cast<size_t>(n - 1)];
        gameBase.players.push_back(std::move(p));
    }
    Player outside;
    outside.number = static_cast<int16_t>(byteAt(head, 5));
    const int drawn = byteAt(head, 5);
    Player* home = &outside;
    if (!(switches & 8) && drawn >= 1 && drawn <= tableSize)
        home = gameBase.players[static_cast<size_t>(drawn - 1)].get();
    if ((switches & 4) && tableSize > 0) {
        const size_t slot = static_cast<size_t>(byteAt(head, 6) % tableSize);
        if (gameBase.players[slot].get() != home) gameBase.players[slot].reset();
    }
    homePlayer = home;
    home->fileBase = scratch + "/home";

    std::vector<std::unique_ptr<PlanetData>> planetData;
    if (sections.size() > 2) {
        const std::string& e = sections[2];
        for (size_t at = 0; at + 11 <= e.size() && home->plotList.size() < maxEntries; at += 11) {
            auto entry = std::make_unique<MapPlanet>();
            entry->owner = word(e, at);
            entry->number = word(e, at + 2);
            entry->x = word(e, at + 4);
            entry->y = word(e, at + 6);
            entry->status = static_cast<uint16_t>(word(e, at + 8));
            if (byteAt(e, at + 10) != 0xFF) {
                planetData.push_back(std::make_unique<PlanetData>());
                planetData.back()->owner = static_cast<uint8_t>(byteAt(e, at + 10));
                entry->planetData = planetData.back().get();
            }
            home->plotList.entries.push_back(std::move(entry));
        }
    }
    if (sections.size() > 3) {
        const std::string& b = sections[3];
        for (size_t at = 0; at + 6 <= b.size() && home->limes.size() < maxPoints; at += 6)
            home->limes.push_back(
                Limes{0, word(b, at) / 4.0, word(b, at + 2) / 4.0, word(b, at + 4)});
    }
    if (sections.size() > 4) {
        const std::string& b = sections[4];
        for (size_t at = 0; at + 18 <= b.size() && home->limes.size() < maxPoints; at += 18) {
            Limes point;
            std::memcpy(&point.x, b.data() + at, sizeof point.x);
            std::memcpy(&point.y, b.data() + at + 8, sizeof point.y);
            point.line = word(b, at + 16);
            home->limes.push_back(point);
        }
    }

    checkGrid(*home);
    const std::string outName = scratch + ((switches & 16) ? "/map.asc" : "/map");
    if (writeAscMap(outName, home) != fsOk) broken("the map was not written");
    const std::string text = readBack(scratch + "/map.asc");
    if (text != formatAscMap(*home)) broken("the file differs from the map");
    checkText(text);

    for (auto& slot : gameBase.players) freePlayerData(slot.get());
    freePlayerData(&outside);
    resetGameModel();
    resetMapOptions();
    return 0;
}
