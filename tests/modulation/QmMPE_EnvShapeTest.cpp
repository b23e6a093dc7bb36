/*
 * Checks how envelope points are read from XML, how a single point is shifted sideways and how
 * random envelopes are drawn. Reading is expected to drop points that are not finite numbers,
 * limit the others, cap the list at maxPoints and fall back to one default point when nothing is
 * left. Shifting and drawing work on points alone, without XML.
 */
#include "modulation/QmMPE_EnvShape.h"

#include "EnvelopeXml.h"

#include <gtest/gtest.h>

namespace
{
using Shape = QmMPE_EnvShape;
using qmtest::envelope;

TEST (EnvelopeShape, storedPointsAreCleanedAndNeverEmpty)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<juce::XmlElement> xml;
        std::vector<Shape::Point> expected;
    };

    // The texts are x, y and the break flag, with null for a missing attribute. The lower limit of
    // x depends on the flag: a break point may sit at 0, so -3 becomes 0, while a curve point
    // stops at 0.005, so 0.001 becomes 0.005. A missing flag reads as a curve point, which is why
    // the missing x ends at 0.005 too.
    Case cases[] = {
        { "kept", envelope ({ { "0.25", "0.5", "1" }, { "0.5", "0.75", "0" } }), { { true, 0.25f, 0.5f }, { false, 0.5f, 0.75f } } },
        { "missing reads 0", envelope ({ { nullptr, nullptr, nullptr } }), { { false, 0.005f, 0.0f } } },
        { "limited", envelope ({ { "-3", "7", "1" }, { "0.001", "-1", "0" } }), { { true, 0.0f, 1.0f }, { false, 0.005f, 0.0f } } },
        { "not numbers dropped", envelope ({ { "nan", "0.5", "1" }, { "0.5", "inf", "1" }, { "abc", "0.1", "1" }, { "0.3", "0.4", "1" } }),
          { { true, 0.3f, 0.4f } } },
        { "nothing left gives the default", envelope ({ { "nan", "nan", "1" } }), { Shape::defaultPoint() } },
        { "no child gives the default", std::make_unique<juce::XmlElement> ("mpe2"), { Shape::defaultPoint() } },
    };

    for (const auto& c : cases)
    {
        const auto points = Shape::readPoints (*c.xml);
        // A wrong size ends the test here, before the loop could index past the expected points.
        ASSERT_EQ (points.size(), c.expected.size()) << c.name;

        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ (points[i].isBreak, c.expected[i].isBreak) << c.name << " " << i;
            EXPECT_FLOAT_EQ (points[i].x, c.expected[i].x) << c.name << " " << i;
            EXPECT_FLOAT_EQ (points[i].y, c.expected[i].y) << c.name << " " << i;
        }
    }

    // One attribute is enough for a point to be kept, since missing ones read as 0.
    juce::XmlElement many ("mpe1");
    for (int i = 0; i < 1000; ++i)
        many.createNewChildElement ("poinst" + juce::String (i + 1))->setAttribute ("xfactor", 0.5);

    EXPECT_EQ ((int) Shape::readPoints (many).size(), Shape::maxPoints);
}

TEST (EnvelopeShape, shiftWrapsAtTheEdgesAndKeepsHeightsInside)
{
    // A shift moves x by 0.01 and wraps: 0.005 - 0.01 = -0.005 becomes 0.995. Heights are limited
    // to 0.00001..0.9999, so 0 and 1 themselves do not survive a shift.
    const struct
    {
        Shape::Point in;
        bool left;
        float x, y;
    } cases[] = {
        { { true, 0.005f, 0.0f }, true, 0.995f, 0.00001f },
        { { false, 0.995f, 1.0f }, false, 0.005f, 0.9999f },
        { { true, 0.5f, 0.5f }, true, 0.49f, 0.5f },
        { { true, 0.0f, 0.5f }, false, 0.01f, 0.5f },
    };

    for (const auto& c : cases)
    {
        const auto p = Shape::shifted (c.in, c.left);
        EXPECT_NEAR (p.x, c.x, 1.0e-5f);
        EXPECT_NEAR (p.y, c.y, 1.0e-7f);
        EXPECT_EQ (p.isBreak, c.in.isBreak);
    }
}

TEST (EnvelopeShape, randomEnvelopesHaveTwoToElevenBreakPointsAndNoMoreCurvePoints)
{
    // The fixed seed repeats the same 400 envelopes on each run, so a failure can be reproduced.
    juce::Random random (7);

    for (int draw = 0; draw < 400; ++draw)
    {
        const auto points = Shape::randomPoints (random);
        const auto breaks = std::count_if (points.begin(), points.end(), [] (auto& p) { return p.isBreak; });
        const auto curves = (long) points.size() - breaks;
        EXPECT_GE (breaks, 2);
        EXPECT_LE (breaks, 11);
        EXPECT_GE (curves, 1);
        EXPECT_LE (curves, breaks);
    }
}
} // namespace
