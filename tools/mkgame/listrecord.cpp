/*
 * Lays out planet records for the list files: recordFieldWidth decides between byte and word, and
 * both the binary and the text writer follow it, so the two forms carry the same values.
 */
#include "listrecord.h"

#include "generatorkit.h"

int recordFieldWidth(int field)
{
    switch (field) {
    case rfNumber:
    case rfProductionUnits:
    case rfPlanetWordC:
    case rfPlanetWordD:
        return 2;
    default:
        break;
    }
    if (field >= rfFactories && field <= rfShipsInSystem) return 2;
    // Each yard takes five fields and its third is a word: 28, 33 and 38. That makes 21 words and
    // 24 bytes, 66 bytes in all.
    if (field >= rfYard1 && field < rfScouted) return (field - rfYard1) % 5 == 2 ? 2 : 1;
    return 1;
}

void putRecord(std::string& out, const PlanetRecord& r, int first)
{
    for (int f = first; f < planetRecordFields; ++f) {
        if (recordFieldWidth(f) == 2)
            putWord(out, r[f]);
        else
            out.push_back(static_cast<char>(static_cast<uint8_t>(r[f])));
    }
}

std::string recordLine(const PlanetRecord& r)
{
    std::string line;
    for (int f = 0; f < planetRecordFields; ++f) {
        int v = r[f];
        // Narrowing first prints what the binary form would hold: 40000 in a word field comes out
        // as -25536.
        if (recordFieldWidth(f) == 2)
            v = static_cast<int16_t>(v);
        else if (f == rfBonus)
            v = static_cast<int8_t>(v);
        else
            v = static_cast<uint8_t>(v);
        if (f > 0) line.push_back(' ');
        line += std::to_string(v);
    }
    line.push_back('\n');
    return line;
}
