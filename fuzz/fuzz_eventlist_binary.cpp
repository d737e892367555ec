// The binary event-list reader on any bytes, for the owner of the sample's game base.
#include <cstddef>
#include <cstdint>

#include "eventlist.h"
#include "extensions.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzEventList(data, size, parseEventListBinary, extEventsBinary);
    return 0;
}
