// The binary planet-list reader on any bytes. The first byte picks the reading player (its
// number is the binary form's own owner number; 0xFF picks a record not yet identified, whose
// number is 0); the rest is the file, read as its whole 66-byte records.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "planetlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    Player stranger;
    if (size > 0) {
        if (data[0] == 0xFF) {
            p = &stranger;
        } else {
            p = gameBase.players[data[0] % gameBase.players.size()].get();
        }
        if (p != homePlayer) givePlanetTable(p);
        ++data;
        --size;
    }
    MemoryStream stream(data, size);
    parsePlanetListBinary(static_cast<int32_t>(size / 66), stream.get(), p);
    checkPlayer(p);
    resetGameModel();
    return 0;
}
