#include "planetrecord.h"

#include "fileio.h"

#include <cstring>
#include <utility>

namespace {

// The fields of the planet record lie in PlanetData as in the binary record, back to back from
// byte 0 (in the machine's byte order): a range of fields is one block of bytes, copied and
// compared at once.
constexpr bool fieldsLieAsInTheRecord()
{
    for (const PlanetField& field : planetFields)
        if (field.member != field.offset) return false;
    return true;
}
static_assert(fieldsLieAsInTheRecord());

}  // namespace

void copyPlanetFields(const PlanetData& from, PlanetData& to, int first, int last)
{
    if (first < 0) first = 0;
    if (last > planetFieldCount - 1) last = planetFieldCount - 1;
    if (first > last) return;
    const size_t begin = planetFields[first].member;
    const size_t end = planetFields[last].member + planetFields[last].width;
    std::memcpy(reinterpret_cast<unsigned char*>(&to) + begin,
                reinterpret_cast<const unsigned char*>(&from) + begin, end - begin);
}

bool samePlanetFields(const PlanetData& a, const PlanetData& b)
{
    return std::memcmp(&a, &b, plbRecordSize) == 0;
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

namespace {

// The fields in order, each with its place and width known where the code is compiled: the text
// lists hold millions of these numbers.
template <size_t... I>
void parseFieldsInOrder(const char*& cursor, PlanetData& planet, std::index_sequence<I...>)
{
    (setField(planet, planetFields[I], static_cast<int32_t>(parseListNumber(cursor))), ...);
}

}  // namespace

void parsePlanetFields(const char* line, PlanetData& planet)
{
    const char* cursor = line;
    parseFieldsInOrder(cursor, planet, std::make_index_sequence<planetFieldCount>());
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
