/*
 * Checks which note map, root and root shift the display takes from a scale effect. An inactive
 * scale gives the plain display, whatever its own settings are. The first scale's map is taken
 * over unchanged, while the second scale's table is wrapped into 0..11.
 */
#include "gui/logic/QmScaleDisplay.h"

#include <gtest/gtest.h>

namespace
{
using Map = std::array<int, 12>;
const Map dropC { -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 };
} // namespace

TEST (QmScaleDisplay, aScaleLendsItsMapOnlyWhileActive)
{
    const auto plain = QmScaleDisplay::plain();
    // The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ (plain.map, (Map { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (plain.root, 0);
    EXPECT_FALSE (plain.rootShift);

    const auto active = QmScaleDisplay::forScale (dropC, 4.7, true, true);
    EXPECT_EQ (active.map, dropC);
    // The root is cut to a whole number and limited to 0..11.
    EXPECT_EQ (active.root, 4);
    EXPECT_TRUE (active.rootShift);

    EXPECT_EQ (QmScaleDisplay::forScale (dropC, 4.0, true, false), plain);
    EXPECT_EQ (QmScaleDisplay::forScale (dropC, 30.0, false, true).root, 11);
    EXPECT_EQ (QmScaleDisplay::forScale (dropC, -2.0, false, true).root, 0);
}

TEST (QmScaleDisplay, theSecondScalesTableIsWrappedIntoOneOctave)
{
    // Wrapping is modulo 12 with a result that is not negative: -1 becomes 11 and 12 becomes 0.
    const Map table { -1, -1, 2, 2, 4, 5, 5, 7, 7, 9, 9, 12 };
    const auto active = QmScaleDisplay::forScale2 (table, 2, false, true);
    EXPECT_EQ (active.map, (Map { 11, 11, 2, 2, 4, 5, 5, 7, 7, 9, 9, 0 }));
    EXPECT_EQ (active.root, 2);

    EXPECT_EQ (QmScaleDisplay::forScale2 ({ -5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17 }, 0, true, true).map,
               (Map { 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5 }));
    EXPECT_EQ (QmScaleDisplay::forScale2 (table, 2, true, false), QmScaleDisplay::plain());
}
