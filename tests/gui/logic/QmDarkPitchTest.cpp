#include "gui/logic/QmDarkPitch.h"

#include <gtest/gtest.h>

#include <limits>

TEST (QmDarkPitch, pitchClassOfAKnobValueAtARange)
{
    struct Case { double v; int range; int pitchClass; };
    const Case cases[] = {
        { 0.5, 0, 6 },      // floor(6 + 0.9999): "F#" without a scale
        { 1.0, 4, 0 },      // semitone 60
        { 0.0, 0, 0 },
        { 1.0, 0, 0 },      // semitone 12
        { 1.0 / 12.0, 0, 1 },
        { 0.01, 0, 1 },     // any value above a semitone rounds up to the next
        { 1.0 / 60.0, 4, 1 },
        { 0.5, 2, 6 },      // semitone 18
        { 1.0, 9, 0 },      // ranges above 4 count as 4
        { 1.5, 0, 6 },      // semitone 18 is still within 0..60
        { 6.0, 0, 0 },      // beyond 60
        { std::numeric_limits<double>::quiet_NaN(), 0, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmDarkPitch::pitchClass ((double) (float) c.v, c.range), c.pitchClass) << c.v << " at " << c.range;
}

TEST (QmDarkPitch, wheelStepsAreSemitonesOfTheKnobRange)
{
    EXPECT_EQ (QmDarkPitch::wheelStepCount (0), 12);
    EXPECT_EQ (QmDarkPitch::wheelStepCount (2), 36);
    EXPECT_EQ (QmDarkPitch::wheelStepCount (4), 60);
    EXPECT_EQ (QmDarkPitch::wheelStepCount (-3), 12);
}
