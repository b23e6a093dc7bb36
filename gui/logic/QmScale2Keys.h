#pragma once

#include "midifx/MidiFxScale2Data.h"

#include <array>

// The second scale effect's key switches. The keyboard shows keys by pitch class (0 = C);
// the "scale2" tree stores them by interval above the root, so a root change moves the
// same interval pattern to the new root.
struct QmScale2Keys
{
    using Keys = std::array<bool, MidiFxScale2Data::tableSize>;

    // Keys by pitch class to keys by interval: interval i is the key (root + i) mod 12.
    static Keys toIntervals (const Keys& byPitchClass, int root) noexcept;

    // The keys to show, from the effect's key table (interval i is on when entry i is i):
    // key k is interval (k - root) mod 12.
    static Keys fromKeyTable (const std::array<int, MidiFxScale2Data::tableSize>& keyTable, int root) noexcept;

    // Writes keys by pitch class into the "scale2" tree by interval, as integers 0 or 1,
    // without undo (the key properties of MidiFxScale2Data::getKeyNames).
    static void storeInTree (juce::ValueTree& scale2Tree, const Keys& byPitchClass, int root);
};
