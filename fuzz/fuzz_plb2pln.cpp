// plb2pln's conversion on any bytes, for the owner of the sample's game base. What it writes
// converts to the input's non-empty records and back to the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fileio.h"
#include "listconversionfuzz.h"
#include "planetconversion.h"
#include "planetrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    // The integer division counts whole records only, so a partial record at the end is left out
    // here just as the loop below leaves it out.
    auto toText = [p](FILE* in, FILE* out) {
        return planetsToText(fileLength(in) / static_cast<int32_t>(plbRecordSize), in, out, p);
    };
    // planetsToBinary takes its output stream before its input, so the lambda puts them in the
    // order convertBytes uses.
    auto toBinary = [p](FILE* in, FILE* out) { return planetsToBinary(out, in, p); };
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const FuzzConversion text = convertBytes(bytes, toText);
    if (text.status == fsOk) {
        std::string kept;
        for (size_t at = 0; at + plbRecordSize <= size; at += plbRecordSize) {
            PlbRecord record;
            std::copy(data + at, data + at + plbRecordSize, record.bytes);
            // Empty records give no text line and so cannot come back from the text; the expected
            // bytes leave them out too.
            if (!isEmptyRecord(record)) kept.append(bytes, at, plbRecordSize);
        }
        const FuzzConversion binary = convertBytes(text.output, toBinary);
        requireRoundTrip(binary.status == fsOk, "the written text does not convert");
        requireRoundTrip(binary.output == kept, "text to binary does not give the records back");
        // This pass starts from the kept records alone, so equal text shows that the empty records
        // had no influence on the other lines.
        const FuzzConversion again = convertBytes(binary.output, toText);
        requireRoundTrip(again.status == fsOk && again.output == text.output,
                         "text to binary to text changes the text");
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
