// The text fleet-list reader on any bytes, for the owner of the sample's game base: at most 200
// fleets, a count that matches them, and every line a fleet.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"
#include "fleetlist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    MemoryStream stream(data, size);
    const FileStatus status = parseFlnFile(p, stream.get());
    size_t lines = 0;
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '\n') ++lines;
    if (size > 0 && data[size - 1] != '\n') ++lines;
    if (status == fsOk && static_cast<size_t>(p->nfleets) < lines && lines <= 200)
        conversionBroken("fewer fleets than lines");
    if (status != fsOk && status != fsFormatError) conversionBroken("an unexpected status");
    if (p->nfleets > maxFleets || static_cast<size_t>(p->nfleets) != p->fleets.size())
        conversionBroken("the fleet count does not match the fleets");
    checkPlayer(p);
    resetGameModel();
    return 0;
}
