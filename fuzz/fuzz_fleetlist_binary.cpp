// The binary fleet-list reader on any bytes, for the owner of the sample's game base: the fleet
// count follows from the length, and what it read is the bytes it was given.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"
#include "fleetlist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    MemoryStream stream(data, size);
    const FileStatus status = parseFlbFile(p, stream.get());
    const size_t records = size / flbRecordSize;
    if ((status == fsFormatError) != (records > 200)) conversionBroken("the 200-fleet limit");
    if (status == fsOk) {
        if (static_cast<size_t>(p->nfleets) != records) conversionBroken("a fleet count");
        for (size_t i = 0; i < records; ++i) {
            FlbRecord record;
            encodeFlbRecord(*p->fleets[i], record);
            for (size_t b = 0; b < flbRecordSize; ++b)
                if (record.bytes[b] != data[i * flbRecordSize + b])
                    conversionBroken("a fleet of other bytes");
        }
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
