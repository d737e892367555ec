// fln2flb on any bytes: the text fleet list of the sample's owner to the binary form, which
// converts to text and back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileStatus status = fsOk;
    const std::string flb =
        convertFlnToFlb(std::string(reinterpret_cast<const char*>(data), size), status);
    if (status != fsOk) return 0;
    if (flb.size() % 26 != 0 || flb.size() > 200 * 26)
        conversionBroken("a binary fleet list of another length");
    const std::string fln = convertFlbToFln(flb, status);
    if (status != fsOk) conversionBroken("a written binary fleet list does not read");
    checkFleetTextRoundTrip(fln, &flb);
    return 0;
}
