#include "planetrecord.h"

#include "fileio.h"

void copyPlanetFields(const PlanetData& from, PlanetData& to, int first, int last)
{
    if (first < 0) first = 0;
    if (last > planetFieldCount - 1) last = planetFieldCount - 1;
    for (int i = first; i <= last; ++i)
        setField(to, planetFields[i], getField(from, planetFields[i]));
}

bool samePlanetFields(const PlanetData& a, const PlanetData& b)
{
    for (const PlanetField& field : planetFields)
        if (getField(a, field) != getField(b, field)) return false;
    return true;
}

void encodePlbRecord(const PlanetData& planet, PlbRecord& record)
{
    encodeFields(planet, planetFields, record.bytes);
}

void encodeBasRecord(const PlanetData& planet, BasRecord& record)
{
    encodeFields(planet, planetFields, record.bytes, pfX, pfPlanetWordD, 2);
}

void decodePlbRecord(const PlbRecord& record, PlanetData& planet)
{
    decodeFields(record.bytes, planet, planetFields);
}

void decodeBasRecord(const BasRecord& record, PlanetData& planet)
{
    decodeFields(record.bytes, planet, planetFields, pfX, pfPlanetWordD, 2);
}

bool isEmptyRecord(const PlbRecord& record)
{
    return record.bytes[planetField(pfX).offset] == 0 &&
           record.bytes[planetField(pfY).offset] == 0 &&
           record.bytes[planetField(pfBonus).offset] == 0;
}

bool isEmptyRecord(const BasRecord& record)
{
    return record.bytes[planetField(pfX).offset - 2] == 0 &&
           record.bytes[planetField(pfY).offset - 2] == 0 &&
           record.bytes[planetField(pfBonus).offset - 2] == 0;
}

void parsePlanetFields(const char* line, PlanetData& planet)
{
    const char* cursor = line;
    for (int i = 0; i < planetFieldCount; ++i)
        setField(planet, planetFields[i], static_cast<int32_t>(parseListNumber(cursor)));
}

size_t formatPlanetLine(const PlanetData& planet, char* buffer)
{
    return formatFieldLine(planet, planetFields, buffer);
}

FileStatus writePlanetLine(FILE* stream, const PlanetData& planet)
{
    char line[planetLineMaxLength];
    const size_t length = formatPlanetLine(planet, line);
    return std::fwrite(line, 1, length, stream) == length ? fsOk : fsWriteError;
}
