/*
 * Feeds one awkward value at a time into all the properties of the five row trees, loads the trees
 * into the host's components and reads the result back through the processor's parameters. The
 * fixture supplies the host and processor, and both outlast a single load, so each case starts
 * from what the previous one left. General limits are checked first, then exact results against a
 * table.
 */
#include "StepLfoFixture.h"

#include <cmath>

namespace
{
using qmtest::StepLfoFixture;

// Trees from preset files and clipboard text are outside input: whatever they hold, every
// parameter stays finite and in its range, and every bar shows the wave its parameter holds.
class OutsideTrees : public StepLfoFixture
{
protected:
    // The five row trees with every property set to value.
    void loadEverywhere (const juce::var& value)
    {
        // The same value goes in whatever a property normally holds, so a number meant for a level
        // also arrives as a lock, a menu choice or a rate mode.
        juce::ValueTree wave ("stepwave"), lock ("steplock"), rate ("steprate"), onOff ("steponoff"),
            strip ("numbsliders");

        for (int n = 1; n <= 16; ++n)
        {
            const juce::String s (n);
            wave.setProperty ("wf_step" + s, value, nullptr);
            wave.setProperty ("wf_wave" + s, value, nullptr);
            lock.setProperty ("lock_step" + s, value, nullptr);
            rate.setProperty ("rate_mode1_step" + s, value, nullptr);
            rate.setProperty ("rate_mode2_step" + s, value, nullptr);
            onOff.setProperty ("onoff_step" + s, value, nullptr);
        }

        for (const auto* name : { "spd", "start", "size", "stepratemode", "swing" })
            strip.setProperty (name, value, nullptr);

        host.stepPanel.setValueTreeState (wave);
        host.lockRow.setValueTreeState (lock);
        host.rateRow.setValueTreeState (rate);
        host.onOffRow.setValueTreeState (onOff);
        host.strip.setValueTreeState (strip);
    }

    void expectEveryParameterFiniteAndInRange (const juce::String& label)
    {
        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            // Parameters that have no range to compare with, or whose ID lacks this prefix, are
            // not written by the trees and are passed over.
            if (ranged == nullptr || ! ranged->getParameterID().startsWith (id ("_slfo")))
                continue;

            // getValue() is normalised to 0..1, so it is converted to the parameter's own units
            // before being compared with the range's ends.
            const auto value = ranged->convertFrom0to1 (ranged->getValue());
            const auto& range = ranged->getNormalisableRange();
            EXPECT_TRUE (std::isfinite (value)) << label << " " << ranged->getParameterID();
            EXPECT_GE (value, range.start) << label << " " << ranged->getParameterID();
            EXPECT_LE (value, range.end) << label << " " << ranged->getParameterID();
        }

        // Parameters count steps from 1 and sliders from 0, hence n - 1.
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ (host.stepPanel.getStepSlider (n - 1).getTextValueSuffix(), juce::String ((int) param ("_slfo_w", n)))
                << label << " step " << n;
    }
};

TEST_F (OutsideTrees, unusableNumbersReadAsFallbacksAndLargeOnesAreLimited)
{
    struct Case
    {
        juce::var value;
        float level, wave, lock, on, menu, knob, speed, start, size, rateMode, swing;
    };

    // Text that is not wholly a finite number takes the fallback: "4 steps" does not read as 4,
    // and "1e999" overflows, while "1e30" is finite and goes to the upper limit. The menu column
    // is the parameter, one below the item ID in the tree, so "3.7" reads as ID 3 and gives 2. For
    // locks and rate mode any nonzero number counts as 1, even "-4".
    const Case cases[] = {
        //                    level wave lock on menu knob   spd start size mode swing
        { "nan",              0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { "abc",              0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { "-inf",             0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { "1e999",            0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { "4 steps",          0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { std::nan (""),      0,    0,   0,   1,  0,   0.5f, 6,  0,    15,  0,   0 },
        { "1e30",             1,    12,  1,   1,  25,  1,    24, 15,   15,  1,   1 },
        { 1.0e30,             1,    12,  1,   1,  25,  1,    24, 15,   15,  1,   1 },
        { "-4",               0,    0,   1,   1,  0,   0,    0,  0,    0,   1,   0 },
        { "3.7",              1,    3,   1,   1,  2,   1,    3,  3.7f, 3.7f, 1,  1 },
    };

    for (const auto& c : cases)
    {
        const auto label = c.value.toString();
        loadEverywhere (c.value);
        expectEveryParameterFiniteAndInRange (label);

        // Visits steps 1, 6, 11 and 16, so both ends of the row are included.
        for (int n = 1; n <= 16; n += 5)
        {
            EXPECT_FLOAT_EQ (param ("_slfo_vl", n), c.level) << label;
            EXPECT_FLOAT_EQ (param ("_slfo_w", n), c.wave) << label;
            EXPECT_FLOAT_EQ (param ("_slfo_lk", n), c.lock) << label;
            EXPECT_FLOAT_EQ (param ("_slfo_on", n), c.on) << label;
            EXPECT_FLOAT_EQ (param ("_slfo_m1_r", n), c.menu) << label;
            EXPECT_FLOAT_EQ (param ("_slfo_m2_r", n), c.knob) << label;
        }

        EXPECT_FLOAT_EQ (param ("_slfo_spd"), c.speed) << label;
        // Start and size land on whole steps: the table's 3.7 is expected as 4, whereas speed
        // drops the fraction and gives 3.
        EXPECT_FLOAT_EQ (param ("_slfo_start"), std::round (c.start)) << label;
        EXPECT_FLOAT_EQ (param ("_slfo_size"), std::round (c.size)) << label;
        EXPECT_FLOAT_EQ (param ("_slfo_stepratemode"), c.rateMode) << label;
        EXPECT_FLOAT_EQ (param ("_slfo_swg"), c.swing) << label;
    }
}
} // namespace
