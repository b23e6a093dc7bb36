#include "core/dsp/QmLookupTable.h"

#include <algorithm>

namespace qm::qmdsp
{

template <typename T>
QmLookupTable<T>::QmLookupTable()
{
    points.assign (8, T (0));
}

template <typename T>
void QmLookupTable<T>::ensureStorage (int entries)
{
    // One more than the entries: the interpolating read may touch entry numEntries when
    // the table holds a single point.
    const auto needed = static_cast<size_t> (entries + 1);

    if (points.size() < needed)
        points.resize (needed, T (0));
}

template <typename T>
void QmLookupTable<T>::initialise (int n)
{
    n = std::max (1, n);
    const int entries = n + 1;
    ensureStorage (entries);

    // Entries that join the table start at 0; ones it already had keep their values.
    if (entries > numEntries)
        std::fill (points.begin() + numEntries, points.begin() + entries, T (0));

    numEntries = entries;
    scale = static_cast<T> (n - 1);
    points[static_cast<size_t> (n)] = points[static_cast<size_t> (n - 1)];
}

template <typename T>
void QmLookupTable<T>::setTableValues (int i, T value) noexcept
{
    if (i >= 0 && i < numEntries)
        points[static_cast<size_t> (i)] = value;
}

template <typename T>
void QmLookupTable<T>::setTableFromArray (const juce::Array<T>& values)
{
    setTableFromArray (values.begin(), values.size());
}

template <typename T>
void QmLookupTable<T>::setTableFromArray (const T* values, int count)
{
    if (values == nullptr || count <= 0)
        return;

    ensureStorage (count + 1);
    std::copy (values, values + count, points.begin());
    points[static_cast<size_t> (count)] = values[0];
    numEntries = count + 1;
}

template <typename T>
bool QmLookupTable<T>::readsNonDecreasing() const noexcept
{
    // x in 0..1 reads the cells below the scale; at x = 1 the read is the point itself.
    const int cells = std::min (static_cast<int> (scale), numEntries - 1);

    for (int i = 0; i < cells; ++i)
    {
        const T a = points[static_cast<size_t> (i)];
        const T b = points[static_cast<size_t> (i + 1)];

        // Within the cell the read is a + f * (b - a) with f below 1, never above a + (b - a).
        if (! (a <= b) || ! (a + (b - a) <= b))
            return false;
    }

    return true;
}

template <typename T>
void QmLookupTable<T>::prepare() noexcept
{
    if (numEntries > 1)
        points[static_cast<size_t> (numEntries - 1)] = points[static_cast<size_t> (numEntries - 2)];
}

template <typename T>
void QmLookupTable<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    if (block.getNumChannels() == 0)
        return;

    const int n = std::min (numSamples, static_cast<int> (block.getNumSamples()));
    T* data = block.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
        data[i] = getUnchecked (clampUnit (data[i]));
}

template class QmLookupTable<float>;
template class QmLookupTable<double>;

} // namespace qm::qmdsp
