/*
 * Tests the table that describes a planet record and the code built on it: access to fields by
 * index, the big-endian byte records and the text line. The table tests come first, because the
 * later tests loop over planetField(i) and rely on its offsets, widths and signedness. Values go
 * in through setPlanetField or directly into PlanetData, pass through an encoder, decoder, parser
 * or formatter, and are compared as bytes, text or fields. Members outside the table, such as
 * inBaseList and the prev values, are checked by hand, since a loop over the table can't see them.
 */
#include "planetrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testsupport.h"

namespace {

// A record with every field 0 (a new PlanetData has forts -1).
PlanetData zeroRecord()
{
    PlanetData p;
    p.forts = 0;
    return p;
}

TEST(PlanetRecordTable, FieldsLieBackToBackAndFillTheRecord)
{
    // Running sum of the widths: a gap, an overlap or a swapped pair shows up at the first field
    // whose offset differs from it. The last field, planetWordD, starts at 64 and is 2 wide, so
    // the sum must end at 66.
    size_t offset = 0;
    for (int i = 0; i < planetFieldCount; ++i) {
        const PlanetField& f = planetField(i);
        EXPECT_EQ(f.offset, offset) << f.name;
        EXPECT_TRUE(f.width == 1 || f.width == 2) << f.name;
        offset += f.width;
    }
    EXPECT_EQ(offset, plbRecordSize);
    EXPECT_EQ(plbRecordSize - 2, basRecordSize);
}

TEST(PlanetRecordTable, NamesWidthsAndSignednessOfSelectedFields)
{
    struct Case {
        int index;
        const char* name;
        int offset;
        int width;
        bool isSigned;
    };
    // The shipyard rows check the stride: five table entries and six bytes per yard. For
    // shipyards[1].shipType the index is pfShipyard1 + 5 + 3 and the offset 42 + 6 + 4 = 52, as
    // productionUnits takes two bytes before it.
    const Case cases[] = {
        {pfNumber, "number", 0, 2, true},
        {pfX, "x", 2, 1, false},
        {pfOwner, "owner", 4, 1, false},
        {pfProductionUnits, "productionUnits", 6, 2, true},
        {pfRefineries, "refineries", 13, 1, false},
        {pfFactories, "factories", 14, 2, true},
        {pfPopulation, "population", 32, 2, true},
        {pfForts, "forts", 34, 2, true},
        {pfShipsInSystem, "shipsInSystem", 40, 2, true},
        {pfShipyard1, "shipyards[0].size", 42, 1, false},
        {pfShipyard1 + 2, "shipyards[0].productionUnits", 44, 2, true},
        {pfShipyard1 + 5 + 3, "shipyards[1].shipType", 52, 1, false},
        {pfShipyard1 + 10 + 4, "shipyards[2].yardByteE", 59, 1, false},
        {pfScouted, "scouted", 60, 1, false},
        {pfBonus, "bonus", 61, 1, true},
        {pfPlanetWordC, "planetWordC", 62, 2, true},
        {pfPlanetWordD, "planetWordD", 64, 2, true},
    };
    for (const Case& c : cases) {
        const PlanetField& f = planetField(c.index);
        EXPECT_STREQ(f.name, c.name) << c.index;
        EXPECT_EQ(f.offset, c.offset) << c.name;
        EXPECT_EQ(f.width, c.width) << c.name;
        EXPECT_EQ(f.isSigned, c.isSigned) << c.name;
    }
    // Every word is signed, every byte unsigned but the bonus.
    for (int i = 0; i < planetFieldCount; ++i) {
        const PlanetField& f = planetField(i);
        EXPECT_EQ(f.isSigned, f.width == 2 || i == pfBonus) << f.name;
    }
}

TEST(PlanetRecordTable, AnIndexOutsideTheTableReadsNothingAndWritesNothing)
{
    PlanetData p = zeroRecord();
    // Both indexes lie just outside the table, one below and one above. An unchecked write that
    // landed on some field would leave a 5 in the encoded bytes, which must all stay 0.
    setPlanetField(p, -1, 5);
    setPlanetField(p, planetFieldCount, 5);
    PlbRecord bytes;
    encodePlbRecord(p, bytes);
    for (uint8_t b : bytes.bytes) EXPECT_EQ(b, 0);
    // planetField answers a bad index with the entry of number, so a getter that trusted this
    // entry would return 9. The nonzero value makes that visible: the getter has to check the
    // index itself and give 0.
    p.number = 9;
    EXPECT_EQ(getPlanetField(p, -1), 0);
    EXPECT_EQ(getPlanetField(p, planetFieldCount), 0);
    EXPECT_STREQ(planetField(99).name, "number");
}

// Each field on its own: set to -1, it reads back with its signedness, touches no other field
// and encodes to 0xFF bytes at its own offset only.
TEST(PlanetRecordFields, EachFieldReachesItsOwnStorageAndBytesOnly)
{
    for (int i = 0; i < planetFieldCount; ++i) {
        const PlanetField& f = planetField(i);
        PlanetData p = zeroRecord();
        // -1 sets all bits of the field, so an unsigned byte reads back as 255, while a word or
        // the bonus reads back as -1.
        setPlanetField(p, i, -1);
        EXPECT_EQ(getPlanetField(p, i), f.isSigned ? -1 : 255) << f.name;
        for (int j = 0; j < planetFieldCount; ++j) {
            if (j == i) continue;
            EXPECT_EQ(getPlanetField(p, j), 0) << f.name << " spilled into " << j;
        }
        // These two members have no table entry, so the loop above would miss a write that ran
        // into them.
        EXPECT_EQ(p.inBaseList, 0) << f.name;
        EXPECT_EQ(p.prevProductionUnits, 0) << f.name;

        PlbRecord bytes;
        encodePlbRecord(p, bytes);
        for (size_t b = 0; b < plbRecordSize; ++b) {
            // The half-open range covers one or two bytes. For forts, at offset 34 with width 2,
            // bytes 34 and 35 must be 0xFF and the other 64 bytes 0.
            const bool inField = b >= f.offset && b < f.offset + f.width;
            EXPECT_EQ(bytes.bytes[b], inField ? 0xFF : 0x00) << f.name << " byte " << b;
        }
    }
}

TEST(PlanetRecordFields, SettingKeepsTheLowBitsOfTheNumber)
{
    struct Case {
        int index;
        int32_t value;
        int32_t stored;
    };
    // A byte keeps the value modulo 256 and a word modulo 65536, then the sign is applied: 300 -
    // 256 = 44, 70000 - 65536 = 4464, and 200 in the signed bonus becomes 200 - 256 = -56. Nothing
    // is clamped or refused.
    const Case cases[] = {
        {pfX, 300, 44},       {pfOwner, 200, 200},           {pfOwner, -56, 200},
        {pfBonus, 200, -56},  {pfBonus, -128, -128},         {pfPopulation, 70000, 4464},
        {pfForts, 65535, -1}, {pfForts, 0x8000, -32768},     {pfFactories, -70000, -4464},
        {pfScouted, 256, 0},  {pfPlanetWordD, 32767, 32767},
    };
    for (const Case& c : cases) {
        PlanetData p = zeroRecord();
        setPlanetField(p, c.index, c.value);
        EXPECT_EQ(getPlanetField(p, c.index), c.stored)
            << planetField(c.index).name << " " << c.value;
    }
}

TEST(PlanetRecordFields, CopyTakesOnlyTheFieldsOfTheRange)
{
    PlanetData from = zeroRecord();
    // Values of i + 1 differ from field to field and are never 0, so both a field copied to the
    // wrong place and one left out are noticed.
    for (int i = 0; i < planetFieldCount; ++i) setPlanetField(from, i, i + 1);
    from.inBaseList = 1;
    from.prevForts = 7;
    PlanetData to = zeroRecord();
    // Both ends of the range belong to it: natDef and planetWordD must arrive, while number, x, y
    // and owner before them stay 0.
    copyPlanetFields(from, to, pfNatDef, pfPlanetWordD);
    for (int i = 0; i < planetFieldCount; ++i)
        EXPECT_EQ(getPlanetField(to, i), i >= pfNatDef ? i + 1 : 0) << planetField(i).name;
    EXPECT_EQ(to.inBaseList, 0);
    EXPECT_EQ(to.prevForts, 0);
}

TEST(PlanetRecordEncoding, WordsGoHighByteFirst)
{
    PlanetData p = zeroRecord();
    // The two halves of a word differ here, so swapped bytes can't pass: 0x1234 gives 0x12 then
    // 0x34, and 300 = 0x012C gives 0x01 then 0x2C.
    p.number = 0x1234;
    p.x = 7;
    p.productionUnits = 300;
    p.forts = -1;
    p.population = -32768;
    p.shipyards[1].productionUnits = 0x0102;
    p.bonus = -3;
    p.planetWordD = 0x7F80;

    PlbRecord plb;
    encodePlbRecord(p, plb);
    const std::pair<size_t, uint8_t> expected[] = {
        {0, 0x12},  {1, 0x34},  {2, 7},     {6, 0x01},  {7, 0x2C},  {34, 0xFF}, {35, 0xFF},
        {32, 0x80}, {33, 0x00}, {50, 0x01}, {51, 0x02}, {61, 0xFD}, {64, 0x7F}, {65, 0x80},
    };
    for (const auto& [offset, byte] : expected) EXPECT_EQ(plb.bytes[offset], byte) << offset;

    // The base record is the planet record without its number.
    BasRecord bas;
    encodeBasRecord(p, bas);
    EXPECT_EQ(std::memcmp(bas.bytes, plb.bytes + 2, basRecordSize), 0);
}

TEST(PlanetRecordEncoding, AnyBytesDecodeAndEncodeBackToThemselves)
{
    PlbRecord plb;
    // The cast wraps at 256, so the bytes cover high and low values, many with the top bit set.
    // Bytes 0 and 1 are 0x80 and 0x87, which gives the number 0x8087, negative as an int16_t.
    for (size_t i = 0; i < plbRecordSize; ++i) plb.bytes[i] = static_cast<uint8_t>(0x80 + i * 7);
    PlanetData p;
    // Set before decoding to show that the decoder fills the table's fields in place and leaves
    // the other members of an existing PlanetData as they were.
    p.inBaseList = 1;
    p.prevMines = 5;
    decodePlbRecord(plb, p);
    EXPECT_EQ(p.number, static_cast<int16_t>(0x8087));
    EXPECT_EQ(p.inBaseList, 1);
    EXPECT_EQ(p.prevMines, 5);
    PlbRecord again;
    encodePlbRecord(p, again);
    EXPECT_EQ(std::memcmp(plb.bytes, again.bytes, plbRecordSize), 0);

    BasRecord bas;
    std::memcpy(bas.bytes, plb.bytes + 2, basRecordSize);
    PlanetData q;
    // A base record holds no number, so the caller has to supply it and decodeBasRecord must not
    // overwrite it.
    q.number = 42;
    decodeBasRecord(bas, q);
    EXPECT_EQ(q.number, 42);
    // Brings the number of p into line with q, so that the loop can compare all fields without
    // leaving out the one the base record lacks.
    p.number = 42;
    for (int i = 0; i < planetFieldCount; ++i)
        EXPECT_EQ(getPlanetField(q, i), getPlanetField(p, i)) << planetField(i).name;
}

TEST(PlanetRecordEncoding, DecodingReadsTheBytesAsTheyStand)
{
    PlbRecord plb;
    // Only fields fed by the four bytes set here are checked: 34 and 35 make forts, 61 the signed
    // bonus (0xFE is -2) and 4 the unsigned owner (0xC8 is 200).
    plb.bytes[34] = 0xFF;
    plb.bytes[35] = 0xFF;
    plb.bytes[61] = 0xFE;
    plb.bytes[4] = 0xC8;
    PlanetData p;
    decodePlbRecord(plb, p);
    EXPECT_EQ(p.forts, -1);
    EXPECT_EQ(p.bonus, -2);
    EXPECT_EQ(p.owner, 200);
}

TEST(PlanetRecordEncoding, EmptyWhenPositionAndBonusAreZero)
{
    PlbRecord plb;
    // Nonzero filler in number, owner and the rest shows that they don't count: a record is empty
    // as soon as x, y and bonus are 0.
    for (size_t i = 0; i < plbRecordSize; ++i) plb.bytes[i] = 9;
    plb.bytes[2] = plb.bytes[3] = plb.bytes[61] = 0;
    EXPECT_TRUE(isEmptyRecord(plb));
    // One nonzero byte among the three is enough to make the record non-empty. The base record
    // starts two bytes later, so there the same fields sit at 0, 1 and 59.
    for (size_t offset : {2, 3, 61}) {
        PlbRecord one = plb;
        one.bytes[offset] = 1;
        EXPECT_FALSE(isEmptyRecord(one)) << offset;
        BasRecord bas;
        std::memcpy(bas.bytes, one.bytes + 2, basRecordSize);
        EXPECT_FALSE(isEmptyRecord(bas)) << offset;
    }
    BasRecord bas;
    std::memcpy(bas.bytes, plb.bytes + 2, basRecordSize);
    EXPECT_TRUE(isEmptyRecord(bas));
}

TEST(PlanetRecordText, ReadsTheFieldsInOrderWithTheirSigns)
{
    PlanetData p;
    // Leading blanks and a tab separate numbers as well as single spaces do. Parsed values are cut
    // to the field's width like set ones, so 300 is stored in x as 44.
    parsePlanetFields("  7 300 4\t2 9 -1", p);
    EXPECT_EQ(p.number, 7);
    EXPECT_EQ(p.x, 44);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p.owner, 2);
    EXPECT_EQ(p.natDef, 9);
    EXPECT_EQ(p.productionUnits, -1);
    // A missing number reads as 0, forts included.
    EXPECT_EQ(p.forts, 0);
    EXPECT_EQ(p.planetWordD, 0);

    std::string line;
    // One number more than the 45 fields: the 46th is ignored and planetWordD, the last field,
    // gets 45. Parsing into the used p also shows that old values are replaced.
    for (int i = 1; i <= 46; ++i) line += std::to_string(i) + " ";
    parsePlanetFields(line.c_str(), p);
    EXPECT_EQ(p.planetWordD, 45);
    EXPECT_EQ(p.scouted, 42);
    EXPECT_EQ(p.bonus, 43);
}

TEST(PlanetRecordText, AMinusWithoutDigitsStopsTheLine)
{
    PlanetData p;
    // The lone minus ends the reading at owner. The 4 and 5 behind it are not moved up into later
    // fields, which become 0 as if the line had ended there.
    parsePlanetFields("3 1 2 - 4 5", p);
    EXPECT_EQ(p.number, 3);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.owner, 0);
    EXPECT_EQ(p.natDef, 0);
    EXPECT_EQ(p.productionUnits, 0);
}

}  // namespace

TEST(PlanetRecordText, TheWrittenLineIsTheTwoPartsAndReadsBackToTheRecord)
{
    PlanetData p;
    for (int i = 0; i < planetFieldCount; ++i) setPlanetField(p, i, i + 1);
    p.x = 200;     // a byte is written unsigned
    p.forts = -1;  // a word signed
    p.bonus = -3;  // and the bonus signed
    p.population = -32768;
    std::string expected;
    for (int i = 0; i < planetFieldCount; ++i) {
        const int value = i == pfX            ? 200
                          : i == pfForts      ? -1
                          : i == pfBonus      ? -3
                          : i == pfPopulation ? -32768
                                              : i + 1;
        expected += std::to_string(value) + (i + 1 < planetFieldCount ? " " : "\n");
    }
    char line[planetLineMaxLength];
    // The string is built from the returned length, so the test doesn't depend on a terminating
    // zero in the buffer.
    const size_t length = formatPlanetLine(p, line);
    EXPECT_EQ(std::string(line, length), expected);

    PlanetData back;
    parsePlanetFields(std::string(line, length).c_str(), back);
    for (int i = 0; i < planetFieldCount; ++i)
        EXPECT_EQ(getPlanetField(back, i), getPlanetField(p, i)) << planetField(i).name;

    EXPECT_EQ(vxtest::captureOutput([&](FILE* f) { EXPECT_EQ(writePlanetLine(f, p), fsOk); }),
              expected);
    // The line has 45 numbers with a separator each, at least 90 characters and far over the 10
    // given here, so the failed write has to be reported as fsWriteError.
    vxtest::FullDiskStream full(10);
    EXPECT_EQ(writePlanetLine(full.get(), p), fsWriteError);
}
