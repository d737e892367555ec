// The planet record that the planet lists and the base lists carry, as the generator writes it:
// 45 fields in list order, in the text forms as one line of decimal numbers, in the binary forms
// as bytes and words (high byte first). A base record in binary form leaves out the number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The 45 fields of a planet record in list order (number, x, y, owner, natDef, ...). Byte
// fields hold 0 to 255 (bonus -128 to 127), word fields -32768 to 32767.
constexpr int planetRecordFields = 45;
using PlanetRecord = std::array<int32_t, planetRecordFields>;

enum PlanetRecordField {
    rfNumber = 0,
    rfX = 1,
    rfY = 2,
    rfOwner = 3,
    rfNatDef = 4,
    rfProductionUnits = 5,
    rfMinesMax = 6,
    rfMines = 7,
    rfFarmsMax = 8,
    rfFarms = 9,
    rfRefineriesMax = 10,
    rfRefineries = 11,
    rfFactories = 12,
    rfPlanetWordA = 13,
    rfMinesXpe = 14,
    rfFarmsXpe = 15,
    rfRefineriesXpe = 16,
    rfMinesKits = 17,
    rfFarmsKits = 18,
    rfRefineriesKits = 19,
    rfFactoriesKits = 20,
    rfPopulation = 21,
    rfForts = 22,
    rfLoyalty = 23,
    rfPlanetWordB = 24,
    rfShipsInSystem = 25,
    rfYard1 = 26,  // size, yardByteB, productionUnits, shipType, yardByteE; yard 2 at 31, 3 at 36
    rfScouted = 41,
    rfBonus = 42,
    rfPlanetWordC = 43,
    rfPlanetWordD = 44,
};

// Width of a record field in the binary forms: 1 or 2 bytes.
int recordFieldWidth(int field);

// Appends the fields from `first` on in the binary form: bytes as bytes, words high byte first
// (`first` 0 for a planet record, 1 for a base record).
void putRecord(std::string& out, const PlanetRecord& r, int first);

// One line of the planet or base list in text form: the 45 fields separated by one blank, words
// signed, bytes unsigned except the bonus, and a line end.
std::string recordLine(const PlanetRecord& r);
