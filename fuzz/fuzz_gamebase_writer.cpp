// The game-base writer against its reader: any bytes the reader takes as a game base are written
// for the game base's own player and read back, and every field that the format carries must
// come back as it was (the second names, which the writer leaves out, come back empty; the
// version is always 2.50). The written text must not differ when it is written a second time from
// what was read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzsupport.h"
#include "gamebase.h"
#include "gamebasewriter.h"
#include "mapoptions.h"

namespace {

[[noreturn]] void mismatch(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: the written game base reads back another %s\n", what);
    std::abort();
}

std::string written(const GameBase& base)
{
    char* buffer = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    if (!stream) std::abort();
    const Player& own = *base.players[static_cast<size_t>(base.ownPlayer - 1)];
    if (formatGameBase(stream, own, base) != fsOk) mismatch("status of the writer");
    std::fclose(stream);
    std::string text(buffer, length);
    std::free(buffer);
    return text;
}

bool sameShipType(const ShipType& a, const ShipType& b)
{
    return a.base1 == b.base1 && a.base2 == b.base2 && a.base3 == b.base3 &&
           std::memcmp(a.cost, b.cost, sizeof a.cost) == 0 &&
           std::memcmp(a.value, b.value, sizeof a.value) == 0;
}

void compare(const GameBase& was, const GameBase& is)
{
    if (is.versionMajor != 2 || is.versionMinor != 50) mismatch("version");
    // A game base without a game id is written with nothing before the label, whose first word
    // then reads as the id: the one field the format cannot carry empty.
    if (!was.gameId.empty() && is.gameId != was.gameId) mismatch("game id");
    if (is.ownPlayer != was.ownPlayer || is.maxMapSize != was.maxMapSize ||
        is.maxPlanets != was.maxPlanets || is.maxTF != was.maxTF || is.nplayers != was.nplayers)
        mismatch("header");
    for (int i = 0; i < was.nplayers; ++i) {
        const Player& a = *was.players[static_cast<size_t>(i)];
        const Player& b = *is.players[static_cast<size_t>(i)];
        if (a.name != b.name || b.number != a.number || !b.realName.empty())
            mismatch("player line");
        if (b.homePL != (a.number == was.ownPlayer ? a.homePL : 0)) mismatch("home planet");
    }
    if (is.nshiptypes != was.nshiptypes) mismatch("number of ship types");
    for (int i = 0; i < was.nshiptypes; ++i)
        if (!sameShipType(was.shipTypes[i], is.shipTypes[i])) mismatch("ship type");
    if (std::memcmp(was.costTable, is.costTable, sizeof was.costTable) != 0 ||
        std::memcmp(was.volumeTable, is.volumeTable, sizeof was.volumeTable) != 0 ||
        std::memcmp(was.techLevelTable, is.techLevelTable, sizeof was.techLevelTable) != 0)
        mismatch("table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetGameModel();
    resetMapOptions();
    {
        GameBase read;
        MemoryStream input(data, size);
        if (parseGameBase(input.get(), read) == fsOk) {
            const std::string text = written(read);
            GameBase back;
            MemoryStream output(text);
            if (parseGameBase(output.get(), back) != fsOk) mismatch("status of the reader");
            compare(read, back);
            if (!read.gameId.empty() && written(back) != text) mismatch("text");
        }
    }
    resetGameModel();
    return 0;
}
