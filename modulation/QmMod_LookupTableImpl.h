/*
 * Sizes and fills a table whose reads interpolate between an entry and the one after it. Storage
 * grows but never shrinks, and numEntries, guard included, tells how much of it is in use. Only
 * initialise sets the scale, so positions stay matched to the points when a refill brings the same
 * count.
 */
#pragma once

// The definitions of QmMod_LookupTable, for the files that instantiate it.
#include "modulation/QmMod_LookupTable.h"

#include <algorithm>

template <typename T>
QmMod_LookupTable<T>::QmMod_LookupTable()
    : values (2, T (0))
{
}

template <typename T>
void QmMod_LookupTable<T>::initialise (int n)
{
    n = juce::jmax (1, n);

    if (values.size() < (size_t) n + 1)
        values.resize ((size_t) n + 1, T (0));

    numEntries = n + 1;
    scale = static_cast<T> (n - 1);
    // With n = 1024, x = 1 lands on index 1023 and the read also touches entry 1024, so the guard
    // must exist.
    values[(size_t) n] = values[(size_t) n - 1];
}

template <typename T>
void QmMod_LookupTable<T>::setTableValues (int i, T v) noexcept
{
    if (juce::isPositiveAndBelow (i, numEntries))
        values[(size_t) i] = v;
}

template <typename T>
void QmMod_LookupTable<T>::setTableFromArray (const T* source, int count)
{
    if (source == nullptr || count < 1)
        return;

    // Grows only when the table is refilled with more points than it was sized for.
    if (values.size() < (size_t) count + 1)
        values.resize ((size_t) count + 1);

    std::copy (source, source + count, values.begin());
    values[(size_t) count] = source[0];
    numEntries = count + 1;
}

template <typename T>
void QmMod_LookupTable<T>::setTableFromArray (const juce::Array<T>& source)
{
    // An empty array arrives as count 0, which the pointer overload refuses, leaving the table as
    // it was.
    setTableFromArray (source.begin(), source.size());
}

template <typename T>
void QmMod_LookupTable<T>::prepare() noexcept
{
    if (numEntries > 1)
        values[(size_t) numEntries - 1] = values[(size_t) numEntries - 2];
}
