// Memory that runs out on request. The game-data test program replaces the global operator new
// and delete (serving them with malloc and free), so that a test can make an allocation inside
// a reader fail as it does when the memory is full.
#pragma once

#include <cstddef>

namespace memorytest {

// While it lives, every allocation through operator new (every form, arrays and nothrow
// included) of at least `bytes` bytes fails: the throwing forms throw std::bad_alloc, the
// nothrow forms give none. Smaller allocations are served as always, so the test's own work
// goes on. Allocations made with malloc (the pool of plot entries) are not limited.
class AllocationLimit {
public:
    explicit AllocationLimit(size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    size_t previous_;
};

}  // namespace memorytest
