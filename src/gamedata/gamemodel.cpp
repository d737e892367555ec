#include "gamemodel.h"

#include <new>

const GameConstants gameConstants = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {5, 6, 7, 8, 10, 12, 14, 18, 22, 28},
    {0, 4, 10, 18, 28, 40, 54, 70, 88, 108},
    10,
};

GameBase gameBase;
Player* homePlayer = nullptr;
uint16_t lastError = 0;
int optVerbose = 0;
int optQuiet = 0;
int debugLevel = 0;
const char* programName = "";

int16_t spyRangeForLevel(int techLevel)
{
    if (techLevel < 0) techLevel = 0;
    if (techLevel >= techLevels) techLevel = techLevels - 1;
    return gameConstants.spyRangeByLevel[techLevel];
}

PlanetData* PlanetTable::create(size_t i)
{
    if (used_ == blockSize) {
        std::unique_ptr<PlanetData[]> block(new (std::nothrow) PlanetData[blockSize]);
        if (!block) return nullptr;
        blocks_.push_back(std::move(block));
        used_ = 0;
    }
    PlanetData* record = &blocks_.back()[used_++];
    slots_[i] = record;
    return record;
}

const ShipType* findShipType(const GameBase& base, int n)
{
    if (n < 1 || n > base.nshiptypes || n > maxShipTypes) return nullptr;
    return &base.shipTypes[n - 1];
}

void resetGameModel()
{
    gameBase = GameBase();
    homePlayer = nullptr;
    lastError = 0;
    optVerbose = 0;
    optQuiet = 0;
    debugLevel = 0;
    programName = "";
}
