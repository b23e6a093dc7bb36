/*
 * Points, editor values and stored text are three ways to a new envelope table, and they all end
 * in clean() and storeTable(), which hands the table to the engine and keeps the saved copy. The
 * engine collects it with takeEnvTable(). The point tree has its own lock, and the two locks are
 * taken one after the other, never nested. createParamMap() must run before a point tree is
 * loaded, because it creates the tree that loading fills.
 */
#pragma once

// The definitions of MpeData, for the files that instantiate it.
#include "modulation/MpeData.h"

#include "core/dsp/QmSafeNumber.h"
#include "params/QmFloatTableText.h"

#include <algorithm>
#include <cmath>

template <typename T>
MpeData<T>::MpeData()
{
    positionValue = 0.0;
}

template <typename T>
void MpeData<T>::createParamMap (int unitIndex)
{
    const auto prefix = this->unitPrefix (unitIndex);

    // The order of the ids is the index that setParamValAt() receives: 0 free rate, 1 synced rate,
    // 2 sync switch.
    ids.clearQuick();
    ids.add (prefix + "_mpenv_frate");
    ids.add (prefix + "_mpenv_srate");
    ids.add (prefix + "_mpenv_sync");

    {
        const juce::ScopedLock sl (treeLock);

        // A unit that already has an envelope keeps both its tree and its table when the map is
        // built again.
        if (pointTree.isValid())
            return;

        pointTree = defaultPointTree (unitIndex);
    }

    // Runs after treeLock is released, since storing the table takes tableLock.
    setEnvTableFromPoints ({ QmMPE_EnvShape::defaultPoint() });
}

template <typename T>
juce::ValueTree MpeData<T>::pointTreeFor (const std::vector<Point>& points, int unitIndex)
{
    juce::ValueTree tree ("mpe" + juce::String (unitIndex + 1));
    int k = 1;

    for (const auto& p : points)
    {
        juce::ValueTree child ("poinst" + juce::String (k++));
        child.setProperty ("xfactor", (double) p.x, nullptr);
        child.setProperty ("yfactor", (double) p.y, nullptr);
        child.setProperty ("breakflag", p.isBreak, nullptr);
        tree.appendChild (child, nullptr);
    }

    return tree;
}

template <typename T>
juce::ValueTree MpeData<T>::defaultPointTree (int unitIndex)
{
    return pointTreeFor ({ QmMPE_EnvShape::defaultPoint() }, unitIndex);
}

template <typename T>
std::vector<typename MpeData<T>::Point> MpeData<T>::pointsOf (const juce::ValueTree& tree)
{
    // An invalid tree yields no XML and so falls through to the default point.
    if (const auto xml = tree.createXml())
        return QmMPE_EnvShape::readPoints (*xml);

    return { QmMPE_EnvShape::defaultPoint() };
}

template <typename T>
void MpeData<T>::setEnvTableFromPoints (const std::vector<Point>& points)
{
    std::array<float, (size_t) tableSize> sampled {};
    QmMPE_EnvShape::tableFor (points, sampled.data(), tableSize);

    Table table {};
    std::transform (sampled.begin(), sampled.end(), table.begin(), [] (float v) { return static_cast<T> (v); });
    clean (table.data(), tableSize);
    storeTable (table);
}

template <typename T>
void MpeData<T>::clearToDefault (int unitIndex)
{
    auto cleared = defaultPointTree (unitIndex);
    cleared.setProperty ("presetname", "init*", nullptr);
    cleared.setProperty ("loadedpresetpath", juce::String(), nullptr);
    // Copies into the existing tree, which keeps its type and identity; properties and children
    // that the source lacks are removed.
    loadPointTreeFrom (cleared);
    setEnvTableFromPoints ({ QmMPE_EnvShape::defaultPoint() });
}

template <typename T>
void MpeData<T>::setParamValAt (int index, T value) noexcept
{
    if (index == 0)
        freeRate.exchange (qm::qmdsp::clampTo (value, T (0), T (1)));
    else if (index == 1)
        syncRate.exchange (static_cast<T> (qm::qmdsp::truncWithin (value, 0, numSyncRates - 1)));
    else
        syncOn.exchange (value > T (0.5));
}

template <typename T>
void MpeData<T>::clean (T* values, int count) noexcept
{
    // The finite test has to come first: NaN fails both comparisons of jlimit and would pass
    // through unchanged. Infinity becomes 0 as well, not 1.
    for (int i = 0; i < count; ++i)
        values[i] = std::isfinite (values[i]) ? juce::jlimit (T (0), T (1), values[i]) : T (0);
}

template <typename T>
void MpeData<T>::storeTable (const Table& table)
{
    const juce::SpinLock::ScopedLockType sl (tableLock);
    envTable = table;
    envTableState = table;
    // Raised while the lock is still held, so the flag and the pending table change together.
    tableChanged.store (true, std::memory_order_release);
}

template <typename T>
void MpeData<T>::setEnvTable (const T* values, int count)
{
    Table table {};
    // A count of 2000 reads the first 1024 values and a negative one reads none. A null pointer
    // stores a table of zeros.
    const int n = juce::jlimit (0, tableSize, count);

    if (values != nullptr)
        std::copy (values, values + n, table.begin());

    clean (table.data(), tableSize);
    storeTable (table);
}

template <typename T>
void MpeData<T>::setEnvTable (const juce::Array<T>& values)
{
    setEnvTable (values.begin(), values.size());
}

template <typename T>
typename MpeData<T>::Table MpeData<T>::getEnvTableState() const
{
    const juce::SpinLock::ScopedLockType sl (tableLock);
    return envTableState;
}

template <typename T>
juce::String MpeData<T>::getMpEnvTabelStateAsString() const
{
    // Works on a copy, so the lock is not held during the encoding.
    return tableToText (getEnvTableState());
}

template <typename T>
juce::String MpeData<T>::tableToText (const Table& table)
{
    // Single precision in every instance; a value beyond its range becomes 0 there.
    std::array<float, tableSize> asFloat {};
    std::transform (table.begin(), table.end(), asFloat.begin(), [] (T v) { return static_cast<float> (v); });
    return QmFloatTableText::encode (asFloat.data(), tableSize);
}

template <typename T>
bool MpeData<T>::setMpEnvTableStateFromString (const juce::String& text)
{
    if (text.isEmpty())
        return true;

    std::array<float, tableSize> decoded {};

    // Decoding goes to a local buffer, so a rejected text leaves both stored tables as they were.
    if (QmFloatTableText::decode (text, decoded.data(), tableSize) < 0)
        return false;

    Table table {};
    std::transform (decoded.begin(), decoded.end(), table.begin(), [] (float v) { return static_cast<T> (v); });
    clean (table.data(), tableSize);
    storeTable (table);
    return true;
}

template <typename T>
bool MpeData<T>::takeEnvTable (Table& dest) noexcept
{
    // The flag is tested before the lock, so a block without a new table costs one atomic load.
    if (! tableChanged.load (std::memory_order_acquire))
        return false;

    const juce::SpinLock::ScopedTryLockType sl (tableLock);

    if (! sl.isLocked())
        return false;

    dest = envTable;
    // Cleared under the lock: if this came after unlocking, a table stored in between would lose
    // its flag and never reach the engine. The lock already orders the write, so relaxed is
    // enough.
    tableChanged.store (false, std::memory_order_relaxed);
    return true;
}

template <typename T>
juce::ValueTree MpeData<T>::getPointTreeCopy() const
{
    const juce::ScopedLock sl (treeLock);
    return pointTree.createCopy();
}

template <typename T>
void MpeData<T>::loadPointTreeFrom (const juce::ValueTree& source)
{
    const juce::ScopedLock sl (treeLock);
    pointTree.copyPropertiesAndChildrenFrom (source, nullptr);
}

template <typename T>
void MpeData<T>::updateDisplayValues()
{
    positionValue = static_cast<double> (position.load (std::memory_order_relaxed));
}
