/*
 * Packs model records into the bytes and text that list readers take as input. The binary lists
 * pass through the record encoders one record at a time and differ in placement: events and the
 * planet list are appended in order, while the base list overwrites numbered slots. The text list
 * is built on writerLine.
 */
#include "turnlists.h"

#include <cstdio>

#include "planetrecord.h"

namespace vxtest {

std::string eventBytes(const std::vector<EventRecord>& events)
{
    std::string bytes;
    for (const EventRecord& e : events) {
        uint8_t record[eventRecordSize];
        encodeEventRecord(e, record);
        bytes.append(reinterpret_cast<const char*>(record), eventRecordSize);
    }
    return bytes;
}

std::string plbBytes(const std::vector<PlanetData>& records)
{
    std::string bytes;
    for (const PlanetData& p : records) {
        PlbRecord record;
        encodePlbRecord(p, record);
        bytes.append(reinterpret_cast<const char*>(record.bytes), plbRecordSize);
    }
    return bytes;
}

std::string basBytes(int maxPlanets, const std::vector<PlanetData>& planets)
{
    // Zeros fill the slots first, and the equal-length replace below never shifts them: with
    // maxPlanets 3, planet 2 fills bytes 64 to 127 of 192. A negative count gives an empty string.
    std::string bytes(static_cast<size_t>(maxPlanets < 0 ? 0 : maxPlanets) * basRecordSize, '\0');
    for (const PlanetData& p : planets) {
        if (p.number < 1 || p.number > maxPlanets) continue;
        BasRecord record;
        encodeBasRecord(p, record);
        bytes.replace(static_cast<size_t>(p.number - 1) * basRecordSize, basRecordSize,
                      reinterpret_cast<const char*>(record.bytes), basRecordSize);
    }
    return bytes;
}

std::string writerLine(const PlanetData& planet)
{
    std::string line;
    char number[16];
    for (int i = 0; i < planetFieldCount; ++i) {
        std::snprintf(number, sizeof number, "%d", static_cast<int>(getPlanetField(planet, i)));
        line += number;
        line += i + 1 < planetFieldCount ? " " : "\n";
    }
    return line;
}

std::string nasText(const std::vector<PlanetData>& planets)
{
    std::string text = std::to_string(planets.size()) + "\n";
    for (const PlanetData& p : planets) text += writerLine(p);
    return text;
}

}  // namespace vxtest
