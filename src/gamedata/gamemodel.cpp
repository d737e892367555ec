/*
 * Holds the program's shared game state and constant tables, and supplies memory for two kinds of
 * record. Plot entries come from one process-wide pool and return to it when deleted, while planet
 * records are carved from blocks owned by their table. Resetting the model restores the variables
 * but keeps the pool's blocks for reuse.
 */
#include "gamemodel.h"

#include <cstdlib>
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
    // Level -3 gives the range of level 0, which is 5; level 12 gives that of level 9, which is
    // 28.
    if (techLevel < 0) techLevel = 0;
    if (techLevel >= techLevels) techLevel = techLevels - 1;
    return gameConstants.spyRangeByLevel[techLevel];
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define VX_POOLED_ENTRIES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_POOLED_ENTRIES 0
#endif
#endif
#ifndef VX_POOLED_ENTRIES
#define VX_POOLED_ENTRIES 1
#endif

// The pool of plot entries: blocks of entries, and the entries released, linked through their
// own memory. Blocks stay until the program ends.
class EntryPool {
public:
    void* take() noexcept
    {
        if (free_) {
            Slot* slot = free_;
            free_ = slot->next;
            return slot;
        }
        if (used_ == blockEntries) {
            // Slot 0 of a block links the block before it, so every block stays reachable.
            Slot* block = static_cast<Slot*>(std::malloc(sizeof(Slot) * (blockEntries + 1)));
            if (!block) return nullptr;
            block[0].next = block_;
            block_ = block;
            used_ = 0;
        }
        // Slot 0 holds the link, so used_ 0 hands out slot 1 and used_ 4095 the last, slot 4096.
        return &block_[1 + used_++];
    }
    void give(void* entry) noexcept
    {
        Slot* slot = static_cast<Slot*>(entry);
        slot->next = free_;
        free_ = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(MapPlanet) unsigned char bytes[sizeof(MapPlanet)];
    };
    static constexpr size_t blockEntries = 4096;
    Slot* block_ = nullptr;
    // Starting full makes the first take allocate a block.
    size_t used_ = blockEntries;
    Slot* free_ = nullptr;
};

EntryPool& entryPool()
{
    // Never destroyed: entries may still be released while the program ends.
    static EntryPool* pool = new EntryPool;
    return *pool;
}

}  // namespace

void* MapPlanet::operator new(size_t size)
{
    void* entry = operator new(size, std::nothrow);
    if (!entry) throw std::bad_alloc();
    return entry;
}

void* MapPlanet::operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (!VX_POOLED_ENTRIES) return std::malloc(size);
    // The size can be ignored: MapPlanet is final, so a single entry always fits one slot.
    return entryPool().take();
}

void MapPlanet::operator delete(void* entry) noexcept
{
    if (!entry) return;
    if (!VX_POOLED_ENTRIES) {
        std::free(entry);
        return;
    }
    entryPool().give(entry);
}

PlanetData* PlanetTable::create(size_t i)
{
    // A new block leaves earlier ones in place, so record addresses hold; the 513th record opens
    // the second block.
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
    // parseGameBase leaves an excessive nshiptypes stored when it fails, so the array bound is
    // tested too: with 45 stored, n = 40 still yields none.
    if (n < 1 || n > base.nshiptypes || n > maxShipTypes) return nullptr;
    return &base.shipTypes[n - 1];
}

void resetGameModel()
{
    // This releases the old players, so homePlayer must be cleared with it.
    gameBase = GameBase();
    homePlayer = nullptr;
    lastError = 0;
    optVerbose = 0;
    optQuiet = 0;
    debugLevel = 0;
    programName = "";
}
