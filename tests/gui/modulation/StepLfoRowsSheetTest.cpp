#include "StepLfoFixture.h"

#include "ContactSheet.h"
#include "MessagePump.h"

#include <cmath>

namespace
{
// Contact sheets of the rows and the control strip stacked in the test host, one per unit
// colour: mixed waves and levels, locks, steps switched off, rate choices, the LED on a step,
// in both rate modes, at 1x and 2x.
class StepLfoRowsSheet : public qmtest::StepLfoFixture, public ::testing::WithParamInterface<int>
{
protected:
    StepLfoRowsSheet() : StepLfoFixture (GetParam()) {}

    void showAMixedPattern()
    {
        for (int n = 1; n <= 16; ++n)
        {
            setParam ("_slfo_vl", n, 0.15f + 0.85f * (float) std::abs (std::sin (n * 0.45)));
            setParam ("_slfo_w", n, (float) ((n - 1) % 13));
            setParam ("_slfo_lk", n, (n == 3 || n == 8) ? 1.0f : 0.0f);
            setParam ("_slfo_on", n, (n == 5 || n == 12) ? 0.0f : 1.0f);
            setParam ("_slfo_m1_r", n, (float) ((n * 7) % 26));
            setParam ("_slfo_m2_r", n, (float) (n - 1) / 15.0f);
        }

        setParam ("_slfo_vl", 16, 0.0f);   // a step at level 0: the flat line
        setParam ("_slfo_start", 0, 2.0f);
        setParam ("_slfo_size", 0, 11.0f);
        setParam ("_slfo_swg", 0, 0.65f);
        setParam ("_slfo_spd", 0, 10.0f);
        setParam ("_slfo_wave", 0, 4.0f);

        runningStep = 5;
        host.stepPanel.bindRunningStep (runningStep);
        qmtest::pumpMessagesUntil ([this] { return host.stepPanel.getLed().getBounds()
                                                   == host.stepPanel.getStepRects().getRectangle (5); }, 1000);
    }

    juce::Value runningStep { juce::var (0) };
};

TEST_P (StepLfoRowsSheet, rowsStackedInBothRateModes)
{
    showAMixedPattern();
    EXPECT_EQ (host.stepPanel.getLedStep(), 5);

    const juce::String unit (unitIndex + 1);
    qmtest::ContactSheet sheet ("step-lfo-rows-unit" + unit);
    sheet.section ("Unit " + unit);
    sheet.add ("rate mode 1 (menus)", host);

    setParam ("_slfo_stepratemode", 0, 1.0f);
    ASSERT_TRUE (host.rateRow.getKnob (0).isVisible());
    sheet.add ("rate mode 2 (knobs)", host);

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("rate mode 1 (menus)", "rate mode 2 (knobs)"));
}

INSTANTIATE_TEST_SUITE_P (Units, StepLfoRowsSheet, ::testing::Values (0, 1, 2, 3));
} // namespace
