#pragma once

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace qm::qmdsp
{

// A table of points over the input 0..1, read at x * scale with optional linear
// interpolation. The entry after the last point (the guard) lets a read at x = 1
// interpolate without a bounds test.
//
// Storage never shrinks and always holds at least two values, so the interpolating
// read of entry i + 1 stays inside it even before initialise(); refilling a table of the
// same size (setTableFromArray) reuses the storage and does not allocate.
template <typename T>
class QmLookupTable
{
public:
    QmLookupTable();

    // Sizes the table for n points (n + 1 entries with the guard); allocates when the
    // table grows, so call it during setup. n below 1 counts as 1.
    void initialise (int n);

    // Out-of-range indices are ignored. The guard is not updated: call prepare() after.
    void setTableValues (int i, T value) noexcept;

    // The entries become the values followed by the first value again; the scale is
    // unchanged. Does not allocate while count + 1 fits the storage already made.
    void setTableFromArray (const juce::Array<T>& values);
    void setTableFromArray (const T* values, int count);

    void prepare() noexcept;

    void setInterp (bool shouldInterpolate) noexcept   { interp = shouldInterpolate; }
    bool getIterpState() const noexcept                 { return interp; }

    // x must lie in 0..1; nothing is tested.
    T getUnchecked (T x) const noexcept
    {
        const T pos = x * scale;
        const auto i = static_cast<int> (pos);
        const T* p = points.data();

        if (! interp)
            return p[i];

        return p[i] + (pos - static_cast<T> (i)) * (p[i + 1] - p[i]);
    }

    T operator[] (T x) const noexcept   { return getUnchecked (x); }

    // Any x, not-a-number included, is first limited to 0..1.
    T get (T x) const noexcept          { return getUnchecked (clampUnit (x)); }

    // Replaces the first numSamples samples of channel 0 by their table values. Inputs
    // are limited to 0..1 and numSamples to the block, so a stray sample cannot read
    // outside the table.
    void processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    // True when every interpolating read at a larger x in 0..1 returns a value at least as
    // large, in this type's rounding: the points never fall, and no cell's read overshoots
    // the point that ends it. A search for where a read crosses a level may then bisect.
    bool readsNonDecreasing() const noexcept;

    int getNumPoints() const noexcept   { return numEntries - 1; }
    int getGuardIndex() const noexcept  { return numEntries - 1; }
    bool isInitialised() const noexcept { return numEntries > 1; }
    T getScale() const noexcept         { return scale; }

    // Entry i (0..numEntries - 1, the guard included), for inspection.
    T getEntry (int i) const noexcept   { return points[static_cast<size_t> (i)]; }
    int getNumEntries() const noexcept  { return numEntries; }

    static int getRequiredBufferSize (int n) noexcept { return n + 1; }

    static T clampUnit (T x) noexcept   { return x > T (0) ? (x < T (1) ? x : T (1)) : T (0); }

private:
    void ensureStorage (int entries);

    bool interp = true;
    std::vector<T> points;   // physical storage; the table is its first numEntries values
    int numEntries = 1;
    T scale = 0;
};

} // namespace qm::qmdsp
