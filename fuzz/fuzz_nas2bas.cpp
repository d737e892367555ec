// nas2bas on any bytes: the text base list of the sample's owner to the binary form. What it
// writes holds one record per planet, and its text form converts back and forth unchanged.
#include <cstddef>
#include <cstdint>

#include "converterfuzz.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileStatus status = fsOk;
    const std::string bas =
        convertNasToBas(std::string(reinterpret_cast<const char*>(data), size), status);
    if (status != fsOk) return 0;
    loadSampleGameBase();
    const size_t records = static_cast<size_t>(gameBase.maxPlanets);
    resetGameModel();
    if (bas.size() != records * 64) conversionBroken("a binary base list of another length");
    const std::string nas = convertBasToNas(bas, status);
    if (status != fsOk) conversionBroken("a written binary base list does not read");
    checkBaseTextRoundTrip(nas);
    return 0;
}
