// vln2vlb's conversion on any bytes, for the owner of the sample's game base. When vlb2vln takes
// the records it wrote, the text of vlb2vln converts to the same records and back to the same
// text.
#include <cstddef>
#include <cstdint>

#include "eventconversion.h"
#include "listconversionfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    auto toText = [p](FILE* in, FILE* out) { return eventsToText(p, in, out); };
    auto toBinary = [p](FILE* in, FILE* out) { return eventsToBinary(p, in, out); };
    const FuzzConversion binary =
        convertBytes(std::string(reinterpret_cast<const char*>(data), size), toBinary);
    requireRoundTrip(binary.status == fsOk, "a text list does not convert");
    const FuzzConversion text = convertBytes(binary.output, toText);
    if (text.status == fsOk) {
        const FuzzConversion again = convertBytes(text.output, toBinary);
        requireRoundTrip(again.status == fsOk && again.output == binary.output,
                         "binary to text to binary changes the records");
        const FuzzConversion textAgain = convertBytes(again.output, toText);
        requireRoundTrip(textAgain.status == fsOk && textAgain.output == text.output,
                         "text to binary to text changes the text");
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
