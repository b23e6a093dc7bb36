/*
 * Converts between keys by pitch class, as shown, and keys by interval above the root, as stored.
 * Both conversions wrap within the twelve keys and treat an invalid root the same way, so showing
 * and storing agree.
 */
#include "gui/logic/QmScale2Keys.h"

namespace
{
    constexpr int numKeys = MidiFxScale2Data::tableSize;

    // A root outside 0..11 (a chooser without a selection) counts as C.
    int rootIndex (int root) noexcept
    {
        return root >= 0 && root < numKeys ? root : 0;
    }
}

QmScale2Keys::Keys QmScale2Keys::toIntervals (const Keys& byPitchClass, int root) noexcept
{
    const int r = rootIndex (root);
    Keys byInterval {};

    // With root 2, interval 0 reads key 2 and interval 11 reads key 13 mod 12 = 1.
    for (int i = 0; i < numKeys; ++i)
        byInterval[static_cast<size_t> (i)] = byPitchClass[static_cast<size_t> ((i + r) % numKeys)];

    return byInterval;
}

QmScale2Keys::Keys QmScale2Keys::fromKeyTable (const std::array<int, MidiFxScale2Data::tableSize>& keyTable, int root) noexcept
{
    const int r = rootIndex (root);
    Keys byPitchClass {};

    for (int k = 0; k < numKeys; ++k)
    {
        // Adding numKeys avoids a negative remainder: key 0 under root 2 is interval 10.
        const int interval = (k - r + numKeys) % numKeys;
        // An entry that points to another interval means the key is off.
        byPitchClass[static_cast<size_t> (k)] = keyTable[static_cast<size_t> (interval)] == interval;
    }

    return byPitchClass;
}

void QmScale2Keys::storeInTree (juce::ValueTree& scale2Tree, const Keys& byPitchClass, int root)
{
    const auto byInterval = toIntervals (byPitchClass, root);
    const auto& names = MidiFxScale2Data::getKeyNames();

    for (size_t i = 0; i < names.size(); ++i)
        scale2Tree.setProperty (names[i], byInterval[i] ? 1 : 0, nullptr);
}
