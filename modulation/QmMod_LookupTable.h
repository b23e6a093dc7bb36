#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A table of points over the input 0..1 with a guard point after the last, read at
// position scale x x with linear interpolation. The envelope engine keeps its 1024-point
// shape in one.
//
// Refilling a table with setTableFromArray never allocates once initialise() has sized
// it for at least that many points, so the audio thread may refill it.
template <typename T>
class QmMod_LookupTable
{
public:
    QmMod_LookupTable();

    // n + 1 entries (new ones 0, existing ones kept), scale n - 1, guard = entry n - 1.
    // n below 1 counts as 1. Allocates: call during setup.
    void initialise (int n);

    // Entry i = v when i is an entry; the guard is not updated.
    void setTableValues (int i, T v) noexcept;

    // The entries become the count values followed by the first one again (the guard
    // wraps round to the start); the scale is unchanged.
    void setTableFromArray (const T* values, int count);
    void setTableFromArray (const juce::Array<T>& values);

    // x must lie in 0..1 (more precisely 0 <= scale x x < number of entries - 1).
    T getUnchecked (T x) const noexcept
    {
        const T p = scale * x;
        const auto i = static_cast<size_t> (p);
        return values[i] + (p - static_cast<T> (i)) * (values[i + 1] - values[i]);
    }

    T operator[] (T x) const noexcept    { return getUnchecked (x); }

    // x limited to 0..1 first (not-a-number reads as 0).
    T get (T x) const noexcept           { return getUnchecked (x > T (0) ? (x < T (1) ? x : T (1)) : T (0)); }

    int getNumPoints() const noexcept    { return numEntries - 1; }
    int getGuardIndex() const noexcept   { return numEntries - 1; }
    bool isInitialised() const noexcept  { return numEntries > 1; }
    T getScale() const noexcept          { return scale; }
    T getEntry (int i) const noexcept    { return values[static_cast<size_t> (i)]; }

    static int getRequiredBufferSize (int n) noexcept   { return n + 1; }

    // Guard = the entry before it.
    void prepare() noexcept;

private:
    // Physical storage; the table is its first numEntries values. It always holds at
    // least two, so the interpolating read stays inside it even before initialise().
    std::vector<T> values;
    int numEntries = 1;
    T scale = T (0);
};
