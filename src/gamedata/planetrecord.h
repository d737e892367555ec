// The planet record: the 45 values from `number` to `planetWordD` of a PlanetData, which every
// planet and base list carries in the same order, in text form as decimal numbers and in binary
// form as fixed-width fields.
//
// Binary planet record (PlbRecord, 66 bytes, no padding). Words are 16-bit two's-complement
// values stored high byte first; bytes are unsigned except `bonus`.
//
//   no.  offset  width  field
//   1    0       2      number             planet number, 1 to maxPlanets
//   2    2       1      x                  x cell, 0 unknown
//   3    3       1      y                  y cell, 0 unknown
//   4    4       1      owner              owning player, 0 none
//   5    5       1      natDef             defence factor
//   6    6       2      productionUnits
//   7    8       1      minesMax
//   8    9       1      mines
//   9    10      1      farmsMax
//   10   11      1      farms
//   11   12      1      refineriesMax
//   12   13      1      refineries
//   13   14      2      factories
//   14   16      2      planetWordA        carried, not interpreted
//   15   18      2      minesXpe
//   16   20      2      farmsXpe
//   17   22      2      refineriesXpe
//   18   24      2      minesKits
//   19   26      2      farmsKits
//   20   28      2      refineriesKits
//   21   30      2      factoriesKits
//   22   32      2      population
//   23   34      2      forts              -1 unknown
//   24   36      2      loyalty
//   25   38      2      planetWordB        carried, not interpreted
//   26   40      2      shipsInSystem
//   27   42      1      shipyard 1 size
//   28   43      1      shipyard 1 yardByteB    carried, not interpreted
//   29   44      2      shipyard 1 productionUnits
//   30   46      1      shipyard 1 shipType
//   31   47      1      shipyard 1 yardByteE    carried, not interpreted
//   32-36  48-53        shipyard 2, the same five fields
//   37-41  54-59        shipyard 3, the same five fields
//   42   60      1      scouted            nonzero: the planet has been seen
//   43   61      1      bonus              signed
//   44   62      2      planetWordC        carried, not interpreted
//   45   64      2      planetWordD        carried, not interpreted
//
// Binary base record (BasRecord, 64 bytes): the same record without its planet number, every
// field at its planet-record offset less 2; record i of a base list belongs to planet i + 1.
//
// A binary record whose x, y and bonus bytes are all zero is empty: the player has no record of
// that planet. The text forms know no empty record.
//
// The description below is the only one: readers, writers, converters and the planet report take
// field order, widths and signedness from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "gamemodel.h"
#include "recordfield.h"

constexpr int planetFieldCount = 45;
constexpr size_t plbRecordSize = 66;
constexpr size_t basRecordSize = 64;

// Index (from 0) of each field of the planet record; field no. n of the table is index n - 1.
enum PlanetFieldIndex : int {
    pfNumber = 0,
    pfX,
    pfY,
    pfOwner,
    pfNatDef,
    pfProductionUnits,
    pfMinesMax,
    pfMines,
    pfFarmsMax,
    pfFarms,
    pfRefineriesMax,
    pfRefineries,
    pfFactories,
    pfPlanetWordA,
    pfMinesXpe,
    pfFarmsXpe,
    pfRefineriesXpe,
    pfMinesKits,
    pfFarmsKits,
    pfRefineriesKits,
    pfFactoriesKits,
    pfPopulation,
    pfForts,
    pfLoyalty,
    pfPlanetWordB,
    pfShipsInSystem,
    pfShipyard1,  // first of the 3 x 5 shipyard fields: size, yardByteB, productionUnits,
                  // shipType, yardByteE of shipyard 1, then shipyards 2 and 3
    pfScouted = pfShipyard1 + 15,
    pfBonus,
    pfPlanetWordC,
    pfPlanetWordD,
};
static_assert(pfPlanetWordD == planetFieldCount - 1);

// How one field of the planet record is stored (recordfield.h): its name as the game model
// calls it ("shipyards[1].productionUnits" for a shipyard field), its offset in the binary planet
// record, its width in bytes (1 or 2), whether its value is signed, and its place in PlanetData.
using PlanetField = RecordField<PlanetData>;

#define VX_PLANET_FIELD(kind, name, offset, member) \
    PlanetField::kind(name, offset, offsetof(PlanetData, member))
#define VX_SHIPYARD_FIELDS(n, offset)                                                             \
    VX_PLANET_FIELD(byte, "shipyards[" #n "].size", offset, shipyards[n].size),                   \
        VX_PLANET_FIELD(byte, "shipyards[" #n "].yardByteB", offset + 1, shipyards[n].yardByteB), \
        VX_PLANET_FIELD(word, "shipyards[" #n "].productionUnits", offset + 2,                    \
                        shipyards[n].productionUnits),                                            \
        VX_PLANET_FIELD(byte, "shipyards[" #n "].shipType", offset + 4, shipyards[n].shipType),   \
        VX_PLANET_FIELD(byte, "shipyards[" #n "].yardByteE", offset + 5, shipyards[n].yardByteE)

// The 45 fields in record order; field no. n of the table above is entry n - 1.
inline constexpr PlanetField planetFields[planetFieldCount] = {
    VX_PLANET_FIELD(word, "number", 0, number),
    VX_PLANET_FIELD(byte, "x", 2, x),
    VX_PLANET_FIELD(byte, "y", 3, y),
    VX_PLANET_FIELD(byte, "owner", 4, owner),
    VX_PLANET_FIELD(byte, "natDef", 5, natDef),
    VX_PLANET_FIELD(word, "productionUnits", 6, productionUnits),
    VX_PLANET_FIELD(byte, "minesMax", 8, minesMax),
    VX_PLANET_FIELD(byte, "mines", 9, mines),
    VX_PLANET_FIELD(byte, "farmsMax", 10, farmsMax),
    VX_PLANET_FIELD(byte, "farms", 11, farms),
    VX_PLANET_FIELD(byte, "refineriesMax", 12, refineriesMax),
    VX_PLANET_FIELD(byte, "refineries", 13, refineries),
    VX_PLANET_FIELD(word, "factories", 14, factories),
    VX_PLANET_FIELD(word, "planetWordA", 16, planetWordA),
    VX_PLANET_FIELD(word, "minesXpe", 18, minesXpe),
    VX_PLANET_FIELD(word, "farmsXpe", 20, farmsXpe),
    VX_PLANET_FIELD(word, "refineriesXpe", 22, refineriesXpe),
    VX_PLANET_FIELD(word, "minesKits", 24, minesKits),
    VX_PLANET_FIELD(word, "farmsKits", 26, farmsKits),
    VX_PLANET_FIELD(word, "refineriesKits", 28, refineriesKits),
    VX_PLANET_FIELD(word, "factoriesKits", 30, factoriesKits),
    VX_PLANET_FIELD(word, "population", 32, population),
    VX_PLANET_FIELD(word, "forts", 34, forts),
    VX_PLANET_FIELD(word, "loyalty", 36, loyalty),
    VX_PLANET_FIELD(word, "planetWordB", 38, planetWordB),
    VX_PLANET_FIELD(word, "shipsInSystem", 40, shipsInSystem),
    VX_SHIPYARD_FIELDS(0, 42),
    VX_SHIPYARD_FIELDS(1, 48),
    VX_SHIPYARD_FIELDS(2, 54),
    VX_PLANET_FIELD(byte, "scouted", 60, scouted),
    VX_PLANET_FIELD(signedByte, "bonus", 61, bonus),
    VX_PLANET_FIELD(word, "planetWordC", 62, planetWordC),
    VX_PLANET_FIELD(word, "planetWordD", 64, planetWordD),
};

#undef VX_SHIPYARD_FIELDS
#undef VX_PLANET_FIELD

// The description of field `index` (0 to 44); an index outside that range gives the description
// of `number`, so that no caller reads outside the table.
inline const PlanetField& planetField(int index)
{
    return planetFields[index >= 0 && index < planetFieldCount ? index : 0];
}

// Field `index` of a PlanetData as a number with the field's signedness: a byte gives 0 to 255
// (`bonus` -128 to 127), a word -32768 to 32767. An index outside 0 to 44 gives 0.
inline int32_t getPlanetField(const PlanetData& planet, int index)
{
    if (index < 0 || index >= planetFieldCount) return 0;
    return getField(planet, planetFields[index]);
}

// Stores the low 8 or 16 bits of `value` in field `index` (so -1 gives 255 in a byte field and
// -1 in a word field, 300 gives 44 in a byte field). An index outside 0 to 44 changes nothing.
inline void setPlanetField(PlanetData& planet, int index, int32_t value)
{
    if (index < 0 || index >= planetFieldCount) return;
    setField(planet, planetFields[index], value);
}

// Copies fields `first` to `last` (indexes, both included) from one PlanetData to another;
// every other field of the target is left as it was.
void copyPlanetFields(const PlanetData& from, PlanetData& to, int first, int last);

// True when the 45 fields of two records are alike.
bool samePlanetFields(const PlanetData& a, const PlanetData& b);

// One binary record as its bytes.
struct PlbRecord {
    uint8_t bytes[plbRecordSize] = {};
};
struct BasRecord {
    uint8_t bytes[basRecordSize] = {};
};

// Encode the 45 fields (the base record: the 44 without `number`) field by field, words high
// byte first.
void encodePlbRecord(const PlanetData& planet, PlbRecord& record);
void encodeBasRecord(const PlanetData& planet, BasRecord& record);

// Store every field of a record into a PlanetData: all 45 of a planet record, the 44 but
// `number` of a base record. Fields outside the record (inBaseList, the previous-turn part) are
// left as they were.
void decodePlbRecord(const PlbRecord& record, PlanetData& planet);
void decodeBasRecord(const BasRecord& record, PlanetData& planet);

// True for an empty binary record: its x, y and bonus bytes are all zero.
bool isEmptyRecord(const PlbRecord& record);
bool isEmptyRecord(const BasRecord& record);

// Reads the 45 fields of a text planet line, one number after the other from `line`, with the
// text lists' number scanner (parseListNumber: digits with an optional minus), and stores them
// into `planet`, each keeping its low 8 or 16 bits. A missing number reads as 0, numbers behind
// the 45th are ignored; there is no other check.
void parsePlanetFields(const char* line, PlanetData& planet);

// The text line of a planet record, as the planet and base lists carry it and the suite's
// writers (plb2pln, the .nas writer) print it: the 45 fields in record order as decimal numbers,
// one blank between two, and a line end. Words are printed signed, bytes unsigned but `bonus`
// signed, so the text lists' number scanner reads the line back to the same record. The line is
// the print of two parts, fields 1 to 22 each followed by a blank and fields 23 to 45 separated
// by blanks with the line end; the parts meet without a gap.
constexpr int planetLineFirstPart = 22;
constexpr size_t planetLineMaxLength = planetFieldCount * 7;

// Writes the line into `buffer` (room for planetLineMaxLength characters) and gives its length.
size_t formatPlanetLine(const PlanetData& planet, char* buffer);

// Prints the line on a stream. fsWriteError when the stream does not take it, else fsOk.
FileStatus writePlanetLine(FILE* stream, const PlanetData& planet);
