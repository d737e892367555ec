// flb2fln on any bytes: the binary fleet list of the sample's owner to the text form, which
// converts back to the whole records of the input and to the same text again.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string flb(reinterpret_cast<const char*>(data), size);
    FileStatus status = fsOk;
    const std::string fln = convertFlbToFln(flb, status);
    if (status != fsOk) return 0;
    const std::string records = flb.substr(0, size / 26 * 26);
    checkFleetTextRoundTrip(fln, &records);
    return 0;
}
