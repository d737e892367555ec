/*
 * Keeps the page's shared symbol table and replaces out-of-range owners and map sizes by usable
 * values.
 */
#include "psgeometry.h"

namespace {

constexpr std::array<int16_t, playerSymbolCount> initialPlayerSymbols = {
    77,  324, 247, 250, 251, 101, 102, 103, 104, 105,  //  0 to  9
    106, 107, 110, 112, 113, 114, 115, 116, 120, 121,  // 10 to 19
    122, 123, 124, 125, 126, 127, 130, 131, 132, 60,   // 20 to 29
    62,  63,  64,  65,  66,  67,  70,  71,  42,  43,   // 30 to 39
    44,  45,  46,  47,  245, 246, 252, 340, 321, 302,  // 40 to 49
    345, 306, 267, 141, 142, 143, 144, 145, 146, 147,  // 50 to 59
    150, 152, 153, 154, 155, 156, 160, 161, 162, 163,  // 60 to 69
    164, 165, 166, 167, 170, 171, 172, 322,            // 70 to 77
};

}  // namespace

// The working copy; the constant stays as it is for resetPlayerSymbols.
std::array<int16_t, playerSymbolCount> playerSymbols = initialPlayerSymbols;

void resetPlayerSymbols()
{
    playerSymbols = initialPlayerSymbols;
}

int16_t symbolForOwner(int owner)
{
    // The owner is signed, so both ends are tested: -1 and 78 give entry 0.
    if (owner < 0 || owner >= playerSymbolCount) return playerSymbols[0];
    return playerSymbols[owner];
}

int16_t shownMapSize()
{
    // A mapSize of 0 gives 1; mapSize itself stays unchanged.
    return mapSize < 1 ? int16_t{1} : mapSize;
}
