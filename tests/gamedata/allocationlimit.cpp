/*
 * Routes the replaced forms of operator new through one malloc call that first compares the size
 * with a shared threshold. AllocationLimit objects set that threshold and put back the one they
 * found, so nested limits must end in reverse order.
 */
#include "allocationlimit.h"

#include <cstdlib>
#include <new>

namespace {

// The smallest size that fails; 0 while no limit is set.
size_t failingSize = 0;

void* allocate(size_t size) noexcept
{
    // The bound itself fails: with 16384 set, 16383 bytes are served and 16384 are not.
    if (failingSize != 0 && size >= failingSize) return nullptr;
    // malloc(0) may return null, which the callers would take for a full memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(size_t size)
{
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace memorytest {

AllocationLimit::AllocationLimit(size_t bytes) : previous_(failingSize)
{
    failingSize = bytes;
}

AllocationLimit::~AllocationLimit()
{
    failingSize = previous_;
}

}  // namespace memorytest

void* operator new(size_t size)
{
    return allocateOrThrow(size);
}

void* operator new[](size_t size)
{
    return allocateOrThrow(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
