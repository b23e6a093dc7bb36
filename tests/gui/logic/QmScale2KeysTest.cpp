#include "gui/logic/QmScale2Keys.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using Keys = QmScale2Keys::Keys;

Keys keysOf (std::initializer_list<int> pitchClasses)
{
    Keys keys {};
    for (const int pc : pitchClasses)
        keys[(size_t) pc] = true;
    return keys;
}

juce::ValueTree allOn()
{
    juce::ValueTree tree ("scale2");
    for (const char* name : MidiFxScale2Data::getKeyNames())
        tree.setProperty (name, 1, nullptr);
    return tree;
}
} // namespace

TEST (QmScale2Keys, keysAreStoredByIntervalAboveTheRoot)
{
    // Root D: key E is interval 2, key C interval 10.
    auto tree = allOn();
    QmScale2Keys::storeInTree (tree, keysOf ({ 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11 }), 2);   // E off
    EXPECT_EQ ((int) tree["scale_type1_wkey2"], 0);

    tree = allOn();
    QmScale2Keys::storeInTree (tree, keysOf ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), 2);   // C off
    EXPECT_EQ ((int) tree["scale_type1_bkey5"], 0);

    int off = 0;
    for (const char* name : MidiFxScale2Data::getKeyNames())
        off += (int) tree[name] == 0 ? 1 : 0;
    EXPECT_EQ (off, 1);

    // Root 0 leaves the keys in place; root 6 swaps the halves.
    const auto keys = keysOf ({ 0, 4, 7 });
    EXPECT_EQ (QmScale2Keys::toIntervals (keys, 0), keys);
    EXPECT_EQ (QmScale2Keys::toIntervals (keys, 6), keysOf ({ 1, 6, 10 }));
}

TEST (QmScale2Keys, theKeyTableShowsTheIntervalPatternFromTheRoot)
{
    // C major by interval, as the effect builds its table from it.
    const auto major = MidiFxScale2Data::buildKeyTable (keysOf ({ 0, 2, 4, 5, 7, 9, 11 }));

    EXPECT_EQ (QmScale2Keys::fromKeyTable (major, 0), keysOf ({ 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (QmScale2Keys::fromKeyTable (major, 2), keysOf ({ 2, 4, 6, 7, 9, 11, 1 }));   // D E F# G A B C#

    // The chromatic table (interval 0 off or nothing on) shows every key.
    std::array<int, 12> chromatic {};
    std::iota (chromatic.begin(), chromatic.end(), 0);
    EXPECT_EQ (QmScale2Keys::fromKeyTable (chromatic, 5), keysOf ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    // Storing what is shown gives back the same pattern for any root.
    for (int root = 0; root < 12; ++root)
    {
        const auto shown = QmScale2Keys::fromKeyTable (major, root);
        EXPECT_EQ (QmScale2Keys::toIntervals (shown, root), keysOf ({ 0, 2, 4, 5, 7, 9, 11 })) << root;
    }

    // A chooser without a selection counts as root C.
    EXPECT_EQ (QmScale2Keys::fromKeyTable (major, -1), keysOf ({ 0, 2, 4, 5, 7, 9, 11 }));
}
