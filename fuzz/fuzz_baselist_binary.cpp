// The binary base-list reader on any bytes, for the owner of the sample's game base, read as
// its whole 64-byte records (the reader takes only exactly one record per planet).
#include <cstddef>
#include <cstdint>

#include "baselist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    MemoryStream stream(data, size);
    int count = 0;
    parseBasFile(static_cast<int32_t>(size / 64), stream.get(), p, count);
    checkPlayer(p);
    resetGameModel();
    return 0;
}
