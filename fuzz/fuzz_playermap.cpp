// The player-map reader on any bytes, for the owner of the sample's game base. The first byte of
// the input sets the owner's tech level of area 1 (signed, so also levels outside 0 to 9) and
// whether the star date is tested strictly; the rest is the map.
#include <cstddef>
#include <cstdint>

#include "extensions.h"
#include "fuzzsupport.h"
#include "playermap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    int16_t strict = 0;
    if (size > 0) {
        p->techLevel[1] = static_cast<int8_t>(data[0] & 0xFE) / 2;
        strict = data[0] & 1;
        gameBase.starDate = (data[0] & 0x80) ? 1240 : 0;
        ++data;
        --size;
    }
    MemoryStream stream(data, size);
    int count = 0;
    parsePlayerMap(stream.get(), p, count, strict, sampleOwnerFile(extPlayerMap));
    checkPlayer(p);
    resetGameModel();
    return 0;
}
