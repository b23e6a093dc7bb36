/*
 * Replaces the program's global operator new and delete so that heap allocations can be counted
 * per thread. The replaced forms of new go through two helpers that raise a thread-local total
 * while a thread-local flag is set. A counter object sets the flag, remembers the total at its
 * start and reports the difference. Flag and total belong to one thread and take no lock, so a
 * counter has to be read, reset and destroyed on the thread that made it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingOnThisThread = false;
thread_local std::size_t allocationsOnThisThread = 0;

void* countedAlloc (std::size_t size)
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;

    // malloc may give null for 0 bytes, which would read as a failure here, so 0 asks for 1 byte.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* countedAlignedAlloc (std::size_t size, std::align_val_t align)
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;

    auto alignment = static_cast<std::size_t> (align);
    // aligned_alloc takes a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    auto rounded = (size + alignment - 1) / alignment * alignment;

    if (void* p = std::aligned_alloc (alignment, rounded == 0 ? alignment : rounded))
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAlloc (size); }
void* operator new[] (std::size_t size) { return countedAlloc (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAlloc (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAlloc (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return countedAlignedAlloc (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return countedAlignedAlloc (size, a); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

namespace qmtest
{
AllocationCounter::AllocationCounter()
    : wasActive (countingOnThisThread), startCount (allocationsOnThisThread)
{
    countingOnThisThread = true;
}

// An inner counter puts back the true it found, so an outer one goes on counting.
AllocationCounter::~AllocationCounter() { countingOnThisThread = wasActive; }

std::size_t AllocationCounter::count() const { return allocationsOnThisThread - startCount; }

void AllocationCounter::reset() { startCount = allocationsOnThisThread; }
} // namespace qmtest
