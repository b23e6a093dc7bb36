/*
 * Checks the contrast measure first, then readableOn, which relies on a target for that measure.
 * Colours that miss the target must be moved just past it, and colours that already meet it must
 * come back untouched.
 */
#include "gui/base/QmReadableColour.h"

#include <gtest/gtest.h>

namespace
{
using namespace QmReadableColour;

TEST (QmReadableColour, contrastFollowsTheRelativeLuminanceOfBothColours)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white and black give 1.05 / 0.05 = 21.
    // The order of the arguments does not matter, and equal colours give 1.
    EXPECT_NEAR (contrast (juce::Colours::black, juce::Colours::white), 21.0, 1.0e-9);
    EXPECT_NEAR (contrast (juce::Colours::white, juce::Colours::black), 21.0, 1.0e-9);
    EXPECT_NEAR (contrast (juce::Colour (0xff777777), juce::Colours::white), 4.48, 0.01);
    EXPECT_NEAR (contrast (juce::Colour (0xffd8d8d8), juce::Colour (0xff979796)), 2.05, 0.01);
    EXPECT_NEAR (contrast (juce::Colour (0xff2a83f7), juce::Colour (0xff2a83f7)), 1.0, 1.0e-9);
}

TEST (QmReadableColour, aColourThatReadsComesBackAndOneThatDoesNotMovesJustFarEnough)
{
    struct Case
    {
        juce::uint32 text, ground;
        bool staysLighter;
    };

    // Near-white on light grey turns dark (white cannot reach the target there); grey on dark
    // grey gets lighter; dark on a dark ground gets lighter; a see-through grey keeps its alpha.
    const Case cases[] = { { 0xffd8d8d8, 0xff979796, false },
                           { 0xff5f5f6b, 0xff272738, true },
                           { 0xff1c1c29, 0xff272738, true },
                           { 0x80808080, 0xff303030, true },
                           { 0xff909090, 0xffd0d0cf, false } };

    for (const auto& c : cases)
    {
        const juce::Colour text (c.text), ground (c.ground);
        const auto made = readableOn (text, ground);
        // Contrast is measured on the blended result, because the half-transparent grey looks
        // different from its own RGB value once it lies on the ground.
        const auto seen = ground.overlaidWith (made);

        EXPECT_GE (contrast (seen, ground), targetContrast) << text.toString();
        EXPECT_LT (contrast (seen, ground), targetContrast + 0.3) << text.toString() << " moved further than needed";
        // The flag describes the result, not the start: the first text begins lighter than its
        // ground and must end darker, while 0xff1c1c29 begins darker and must end lighter.
        EXPECT_EQ (relativeLuminance (seen) > relativeLuminance (ground), c.staysLighter) << text.toString();
        EXPECT_EQ (made.getAlpha(), text.getAlpha()) << text.toString();
    }

    for (auto [text, ground] : { std::pair<juce::uint32, juce::uint32> { 0xffcccccc, 0xff202020 }, { 0xff000000, 0xffd0d0cf },
                                 { 0xff1c1c29, 0xff2a83f7 } })
        EXPECT_EQ (readableOn (juce::Colour (text), juce::Colour (ground)), juce::Colour (text));
}
} // namespace
