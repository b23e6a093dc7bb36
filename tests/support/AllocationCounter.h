#pragma once

#include <cstddef>

namespace qmtest
{
// Counts heap allocations made on the constructing thread while the counter lives.
// Used to prove that audio-thread code does not allocate in steady state.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t count() const;
    void reset();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    bool wasActive;
    std::size_t startCount;
};
} // namespace qmtest
