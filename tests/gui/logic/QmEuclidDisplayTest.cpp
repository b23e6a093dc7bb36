/*
 * Checks the rhythm patterns computed from three knob values: steps, pulses and rotation. Patterns
 * are turned into strings of x and dots, so a failing case prints its rhythm. Fixed cases pin
 * known rhythms and the track defaults, and a sweep over the knob values checks length and pulse
 * count.
 */
#include "gui/logic/QmEuclidDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string asText (const EuclidPattern& p)
{
    std::string text;
    for (int i = 0; i < p.length; ++i)
        text += p.isPulse (i) ? 'x' : '.';
    return text;
}

// Knob values are one less than the counts they stand for.
std::string patternFor (int steps, int pulses, int rotation)
{
    // Rows can be written in counts this way: 8 steps and 3 pulses go in as 7 and 2, while the
    // rotation goes in unchanged.
    return asText (QmEuclidDisplay::pattern ((float) (steps - 1), (float) (pulses - 1), (float) rotation));
}
} // namespace

TEST (QmEuclidDisplay, patternsOfStepsPulsesAndRotation)
{
    struct Case { int steps, pulses, rotation; const char* pattern; };
    // Rotation moves pulses to later steps and wraps: 3 pulses in 8 steps fall on 0, 3 and 6, and
    // a rotation of 2 takes them to 2, 5 and 0.
    const Case cases[] = {
        { 8, 3, 0, "x..x..x." },
        { 8, 5, 0, "x.xx.xx." },
        { 16, 5, 0, "x..x..x..x..x..." },
        { 13, 5, 0, "x..x.x..x.x.." },
        { 16, 4, 0, "x...x...x...x..." },
        { 8, 3, 2, "x.x..x.." },
        { 12, 3, 6, "..x...x...x." },
        { 8, 3, 10, "x.x..x.." },        // rotation wraps at the step count
        { 8, 8, 0, "xxxxxxxx" },
        { 8, 12, 0, "xxxxxxxx" },        // more pulses than steps: every step
        { 8, 1, 3, "...x...." },
        { 8, 7, 0, "xxxxxxx." },
        { 1, 5, 7, "x" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patternFor (c.steps, c.pulses, c.rotation), c.pattern)
            << c.steps << "/" << c.pulses << "/" << c.rotation;
}

TEST (QmEuclidDisplay, defaultTracks)
{
    // Knob defaults of tracks 1 to 4: steps, pulse and rotate values.
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (15, 3, 0)), "x...x...x...x...");
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (7, 1, 2)), "..x...x.");
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (11, 2, 6)), "..x...x...x.");
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (7, 5, 0)), "xxx.xxx.");
}

TEST (QmEuclidDisplay, everyKnobCombinationGivesOneEntryPerStepAndAPulse)
{
    for (int s = 0; s < 16; ++s)
        for (int p = 0; p < 16; ++p)
            for (int r = 0; r < 16; ++r)
            {
                const auto pattern = QmEuclidDisplay::pattern (s, p, r);
                // ASSERT ends the test at the first mismatch, so one broken rule does not report
                // up to 4096 combinations.
                ASSERT_EQ (pattern.length, s + 1) << s << "/" << p << "/" << r;

                int pulses = 0;
                for (int i = 0; i < pattern.length; ++i)
                    pulses += pattern.isPulse (i) ? 1 : 0;
                // Pulses cannot outnumber steps: s = 3 and p = 9 ask for 10 pulses in 4 steps, so
                // 4 are expected.
                ASSERT_EQ (pulses, std::min (p + 1, s + 1)) << s << "/" << p << "/" << r;
            }

    // The lowest pulse value means one pulse, on the rotation's step.
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (7, -1, 0)), "x.......");
    // A step value past the knob's end is limited to 16 steps.
    EXPECT_EQ (asText (QmEuclidDisplay::pattern (99, 0, -1)).size(), 16u);
}
