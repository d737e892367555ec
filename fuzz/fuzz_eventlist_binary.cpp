// The binary event-list reader on any bytes, for the owner of the sample's game base, whose planet
// table already holds the sample's base list (so that events meet existing records as well as
// new ones).
#include <cstddef>
#include <cstdint>

#include "baselist.h"
#include "eventlist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    {
        MemoryStream bases(sampleFile("mira_bel.nas"));
        int count = 0;
        parseNasFile(bases.get(), p, count);
    }
    MemoryStream stream(data, size);
    parseEventListBinary(p, stream.get(), "mira_bel.vlb");
    checkPlayer(p);
    for (const auto& q : gameBase.players) checkPlayer(q.get());
    resetGameModel();
    return 0;
}
