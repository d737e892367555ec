#include "planetrecord.h"

#include "fileio.h"

namespace {

// One row of the field table: the public description and where the field lives in a PlanetData.
// The storage type follows from the description: a word is int16_t, a signed byte int8_t, an
// unsigned byte uint8_t.
struct FieldEntry {
    PlanetField field;
    void* (*storage)(PlanetData&);
};

#define VX_WORD(name, offset, member)                                             \
    {                                                                             \
        {name, offset, 2, true}, [](PlanetData& p) -> void* { return &p.member; } \
    }
#define VX_BYTE(name, offset, member)                                              \
    {                                                                              \
        {name, offset, 1, false}, [](PlanetData& p) -> void* { return &p.member; } \
    }
#define VX_SBYTE(name, offset, member)                                            \
    {                                                                             \
        {name, offset, 1, true}, [](PlanetData& p) -> void* { return &p.member; } \
    }
#define VX_YARD(n, offset)                                                                      \
    VX_BYTE("shipyards[" #n "].size", offset, shipyards[n].size),                               \
        VX_BYTE("shipyards[" #n "].yardByteB", offset + 1, shipyards[n].yardByteB),             \
        VX_WORD("shipyards[" #n "].productionUnits", offset + 2, shipyards[n].productionUnits), \
        VX_BYTE("shipyards[" #n "].shipType", offset + 4, shipyards[n].shipType),               \
        VX_BYTE("shipyards[" #n "].yardByteE", offset + 5, shipyards[n].yardByteE)

const FieldEntry fieldTable[planetFieldCount] = {
    VX_WORD("number", 0, number),
    VX_BYTE("x", 2, x),
    VX_BYTE("y", 3, y),
    VX_BYTE("owner", 4, owner),
    VX_BYTE("natDef", 5, natDef),
    VX_WORD("productionUnits", 6, productionUnits),
    VX_BYTE("minesMax", 8, minesMax),
    VX_BYTE("mines", 9, mines),
    VX_BYTE("farmsMax", 10, farmsMax),
    VX_BYTE("farms", 11, farms),
    VX_BYTE("refineriesMax", 12, refineriesMax),
    VX_BYTE("refineries", 13, refineries),
    VX_WORD("factories", 14, factories),
    VX_WORD("planetWordA", 16, planetWordA),
    VX_WORD("minesXpe", 18, minesXpe),
    VX_WORD("farmsXpe", 20, farmsXpe),
    VX_WORD("refineriesXpe", 22, refineriesXpe),
    VX_WORD("minesKits", 24, minesKits),
    VX_WORD("farmsKits", 26, farmsKits),
    VX_WORD("refineriesKits", 28, refineriesKits),
    VX_WORD("factoriesKits", 30, factoriesKits),
    VX_WORD("population", 32, population),
    VX_WORD("forts", 34, forts),
    VX_WORD("loyalty", 36, loyalty),
    VX_WORD("planetWordB", 38, planetWordB),
    VX_WORD("shipsInSystem", 40, shipsInSystem),
    VX_YARD(0, 42),
    VX_YARD(1, 48),
    VX_YARD(2, 54),
    VX_BYTE("scouted", 60, scouted),
    VX_SBYTE("bonus", 61, bonus),
    VX_WORD("planetWordC", 62, planetWordC),
    VX_WORD("planetWordD", 64, planetWordD),
};

#undef VX_YARD
#undef VX_SBYTE
#undef VX_BYTE
#undef VX_WORD

bool validIndex(int index)
{
    return index >= 0 && index < planetFieldCount;
}

// The field's value from its bytes in a record, `base` being the record offset of byte 0.
int32_t readField(const uint8_t* bytes, const PlanetField& field, size_t base)
{
    const uint8_t* at = bytes + (field.offset - base);
    if (field.width == 1) return at[0];
    return static_cast<int32_t>(at[0]) << 8 | at[1];
}

void writeField(uint8_t* bytes, const PlanetField& field, size_t base, int32_t value)
{
    uint8_t* at = bytes + (field.offset - base);
    if (field.width == 1) {
        at[0] = static_cast<uint8_t>(value & 0xFF);
    } else {
        at[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
        at[1] = static_cast<uint8_t>(value & 0xFF);
    }
}

}  // namespace

const PlanetField& planetField(int index)
{
    return fieldTable[validIndex(index) ? index : 0].field;
}

int32_t getPlanetField(const PlanetData& planet, int index)
{
    if (!validIndex(index)) return 0;
    const FieldEntry& entry = fieldTable[index];
    // The table's accessors take a mutable record; reading through them changes nothing.
    void* at = entry.storage(const_cast<PlanetData&>(planet));
    if (entry.field.width == 2) return *static_cast<int16_t*>(at);
    if (entry.field.isSigned) return *static_cast<int8_t*>(at);
    return *static_cast<uint8_t*>(at);
}

void setPlanetField(PlanetData& planet, int index, int32_t value)
{
    if (!validIndex(index)) return;
    const FieldEntry& entry = fieldTable[index];
    void* at = entry.storage(planet);
    if (entry.field.width == 2)
        *static_cast<int16_t*>(at) = static_cast<int16_t>(value);
    else if (entry.field.isSigned)
        *static_cast<int8_t*>(at) = static_cast<int8_t>(value);
    else
        *static_cast<uint8_t*>(at) = static_cast<uint8_t>(value);
}

void copyPlanetFields(const PlanetData& from, PlanetData& to, int first, int last)
{
    if (first < 0) first = 0;
    if (last > planetFieldCount - 1) last = planetFieldCount - 1;
    for (int i = first; i <= last; ++i) setPlanetField(to, i, getPlanetField(from, i));
}

void encodePlbRecord(const PlanetData& planet, PlbRecord& record)
{
    for (int i = 0; i < planetFieldCount; ++i)
        writeField(record.bytes, fieldTable[i].field, 0, getPlanetField(planet, i));
}

void encodeBasRecord(const PlanetData& planet, BasRecord& record)
{
    for (int i = pfX; i < planetFieldCount; ++i)
        writeField(record.bytes, fieldTable[i].field, 2, getPlanetField(planet, i));
}

void decodePlbRecord(const PlbRecord& record, PlanetData& planet)
{
    for (int i = 0; i < planetFieldCount; ++i)
        setPlanetField(planet, i, readField(record.bytes, fieldTable[i].field, 0));
}

void decodeBasRecord(const BasRecord& record, PlanetData& planet)
{
    for (int i = pfX; i < planetFieldCount; ++i)
        setPlanetField(planet, i, readField(record.bytes, fieldTable[i].field, 2));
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
        setPlanetField(planet, i, static_cast<int32_t>(parseListNumber(cursor)));
}
