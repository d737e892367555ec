// bas2nas on any bytes: the binary base list of the sample's owner to the text form, which
// converts back and forth unchanged.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileStatus status = fsOk;
    const std::string nas =
        convertBasToNas(std::string(reinterpret_cast<const char*>(data), size), status);
    if (status == fsOk) checkBaseTextRoundTrip(nas);
    return 0;
}
