// The text base-list reader on any bytes, for the owner of the sample's game base.
#include <cstddef>
#include <cstdint>

#include "baselist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    MemoryStream stream(data, size);
    int count = 0;
    parseNasFile(stream.get(), p, count);
    checkPlayer(p);
    resetGameModel();
    return 0;
}
