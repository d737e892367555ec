// The sample game of examples/ is written by tools/mkgame, which knows the formats on its own.
// Here every planet line, base line, planet record, base record and event record of the sample
// comes back byte for byte from the suite's own description of its format: the two writers
// cannot drift apart unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "eventlist.h"
#include "extensions.h"
#include "planetrecord.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// The sample's files with this extension, sorted by name.
std::vector<fs::path> sampleFiles(const char* extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(VX_EXAMPLES_DIR))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The lines of a text, each with its line end; a last line without one is kept as it is.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, next - from));
        from = next;
    }
    return lines;
}

// A planet line as the suite's writers print it, from the record the suite's scanner reads.
std::string suitePlanetLine(const std::string& line)
{
    PlanetData planet;
    parsePlanetFields(line.c_str(), planet);
    char buffer[planetLineMaxLength];
    return std::string(buffer, formatPlanetLine(planet, buffer));
}

// Every line of every sample file with this extension, from line `first` on (counted from 0), is
// the suite's planet line; a base list's count line says how many follow.
void expectPlanetLines(const char* extension, size_t first)
{
    const std::vector<fs::path> files = sampleFiles(extension);
    ASSERT_FALSE(files.empty()) << extension;
    for (const fs::path& file : files) {
        const std::vector<std::string> lines = linesOf(vxtest::readWholeFile(file));
        ASSERT_GT(lines.size(), first) << file;
        if (first == 1) {
            EXPECT_EQ(lines[0], std::to_string(lines.size() - 1) + "\n") << file;
        }
        for (size_t i = first; i < lines.size(); ++i)
            EXPECT_EQ(suitePlanetLine(lines[i]), lines[i]) << file << " line " << i + 1;
    }
}

TEST(SampleFormats, EveryPlanetListLineIsTheSuitesPlanetLine)
{
    expectPlanetLines(extPlanetsText, 0);
}

TEST(SampleFormats, EveryBaseListLineAfterItsCountIsTheSuitesPlanetLine)
{
    expectPlanetLines(extBasesText, 1);
}

// Every record of a binary file of fixed-size records comes back from decode and encode.
template <typename Record>
void expectRecordsSurvive(const char* extension, size_t size,
                          void (*decode)(const Record&, PlanetData&),
                          void (*encode)(const PlanetData&, Record&))
{
    const std::vector<fs::path> files = sampleFiles(extension);
    ASSERT_FALSE(files.empty()) << extension;
    for (const fs::path& file : files) {
        const std::string bytes = vxtest::readWholeFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        ASSERT_EQ(bytes.size() % size, 0u) << file;
        for (size_t at = 0; at < bytes.size(); at += size) {
            Record record;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), size, record.bytes);
            PlanetData planet;
            decode(record, planet);
            Record again;
            encode(planet, again);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.bytes), size),
                      bytes.substr(at, size))
                << file << " record " << at / size + 1;
        }
    }
}

TEST(SampleFormats, EveryPlanetRecordIsTheEncodeOfItsDecode)
{
    expectRecordsSurvive<PlbRecord>(extPlanetsBinary, plbRecordSize, decodePlbRecord,
                                    encodePlbRecord);
}

TEST(SampleFormats, EveryBaseRecordIsTheEncodeOfItsDecode)
{
    expectRecordsSurvive<BasRecord>(extBasesBinary, basRecordSize, decodeBasRecord,
                                    encodeBasRecord);
}

TEST(SampleFormats, EveryEventRecordIsTheEncodeOfItsFourWords)
{
    const std::vector<fs::path> files = sampleFiles(extEventsBinary);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::string bytes = vxtest::readWholeFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        ASSERT_EQ(bytes.size() % eventRecordSize, 0u) << file;
        for (size_t at = 0; at < bytes.size(); at += eventRecordSize) {
            auto word = [&](size_t k) {
                return static_cast<int16_t>(static_cast<uint8_t>(bytes[at + 2 * k]) << 8 |
                                            static_cast<uint8_t>(bytes[at + 2 * k + 1]));
            };
            const EventRecord event = {word(0), word(1), word(2), word(3)};
            uint8_t encoded[eventRecordSize];
            encodeEventRecord(event, encoded);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(encoded), eventRecordSize),
                      bytes.substr(at, eventRecordSize))
                << file << " record " << at / eventRecordSize + 1;
        }
    }
}

}  // namespace
