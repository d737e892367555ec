// pln2plb's conversion on any bytes, for the owner of the sample's game base. What it writes
// converts to text (empty records give no line), and that text converts to binary and back to
// the same text.
#include <cstddef>
#include <cstdint>

#include "fileio.h"
#include "listconversionfuzz.h"
#include "planetconversion.h"
#include "planetrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    auto toText = [p](FILE* in, FILE* out) {
        return planetsToText(fileLength(in) / static_cast<int32_t>(plbRecordSize), in, out, p);
    };
    auto toBinary = [p](FILE* in, FILE* out) { return planetsToBinary(out, in, p); };
    const FuzzConversion binary =
        convertBytes(std::string(reinterpret_cast<const char*>(data), size), toBinary);
    if (binary.status == fsOk) {
        const FuzzConversion text = convertBytes(binary.output, toText);
        requireRoundTrip(text.status == fsOk, "the written records do not convert");
        const FuzzConversion again = convertBytes(text.output, toBinary);
        requireRoundTrip(again.status == fsOk, "the text of the records does not convert");
        const FuzzConversion textAgain = convertBytes(again.output, toText);
        requireRoundTrip(textAgain.status == fsOk && textAgain.output == text.output,
                         "text to binary to text changes the text");
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
