// vlb2vln's conversion on any bytes, for the owner of the sample's game base. What it writes
// converts to binary and back to the same text, and the binary is the input's whole records.
#include <cstddef>
#include <cstdint>

#include "eventconversion.h"
#include "eventlist.h"
#include "listconversionfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto toText = [p](FILE* in, FILE* out) { return eventsToText(p, in, out); };
    auto toBinary = [p](FILE* in, FILE* out) { return eventsToBinary(p, in, out); };
    const FuzzConversion text = convertBytes(bytes, toText);
    if (text.status == fsOk) {
        const FuzzConversion binary = convertBytes(text.output, toBinary);
        requireRoundTrip(binary.status == fsOk, "the written text does not convert");
        requireRoundTrip(binary.output == bytes.substr(0, size / eventRecordSize * eventRecordSize),
                         "text to binary does not give the records back");
        const FuzzConversion again = convertBytes(binary.output, toText);
        requireRoundTrip(again.status == fsOk && again.output == text.output,
                         "text to binary to text changes the text");
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
