// The text planet-list reader on any bytes. The first byte picks the reading player: the owner
// of the sample's game base (whose number is the text form's own owner number) or another player
// of it (whose own planets then go through the pending images).
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "planetlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    if (size > 0) {
        const size_t pick = data[0] % gameBase.players.size();
        p = gameBase.players[pick].get();
        if (p != homePlayer) givePlanetTable(p);
        ++data;
        --size;
    }
    MemoryStream stream(data, size);
    parsePlanetListText(stream.get(), p);
    checkPlayer(p);
    resetGameModel();
    return 0;
}
