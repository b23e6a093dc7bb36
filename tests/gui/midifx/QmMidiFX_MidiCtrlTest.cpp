/*
 * Checks the three units of the MIDI control panel, mw, pb and at: the value texts, what
 * initialize() and the power button change, and the unit layout. The texts combine several
 * parameters, so a case sets a unit's minimum and range before its value and then asks the slider
 * for its text. The pb unit is the exception throughout: it is signed and has no minimum.
 */
#include "RackRig.h"

#include "gui/midifx/QmMidiFX_MidiCtrl.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

QmMidiFX_MidiCtrl& midiCtrl (RackRig& rig) { return dynamic_cast<QmMidiFX_MidiCtrl&> (rig.rack().getPanel (7)); }

juce::String knobText (MidiCtrlUnit& unit) { return unit.knob.valueKnob.getTextFromValue (unit.knob.valueKnob.getValue()); }

TEST (MidiCtrlPanel, knobsShowTheValueSentFromTheirBoxes)
{
    RackRig rig;
    auto& panel = midiCtrl (rig);

    // For mw and at, value and range scale the span above the minimum: 0.5 + 0.5 * 0.5 * 1.0 =
    // 0.75, times 127 is 95.25, shown as 95. For pb the text is value * range * 8192 with a sign,
    // so 1.0 at range 0.5 gives +4096.
    struct Case { const char* unit; float min, range, value; const char* text; };
    const Case cases[] = {
        { "mw", 0.0f, 1.0f, 0.0f, "0" },     { "mw", 0.0f, 1.0f, 0.5f, "63" },  { "mw", 0.0f, 1.0f, 1.0f, "127" },
        { "at", 0.5f, 0.5f, 0.0f, "63" },    { "at", 0.5f, 0.5f, 1.0f, "95" },
        { "pb", 0.0f, 1.0f, 1.0f, "+8192" }, { "pb", 0.0f, 1.0f, 0.5f, "+4096" }, { "pb", 0.0f, 1.0f, 0.0f, "0" },
        { "pb", 0.0f, 1.0f, -0.5f, "-4096" }, { "pb", 0.0f, 1.0f, -1.0f, "-8192" }, { "pb", 0.0f, 0.5f, 1.0f, "+4096" },
    };

    for (const auto& c : cases)
    {
        const juce::String id = juce::String ("fx_midictrl_") + c.unit;
        // Only mw and at take a minimum; the pb rows carry 0.0 as a filler.
        if (juce::String (c.unit) != "pb")
            rig.setParam (id + "min", c.min);
        // Set afresh for each row, so a range left by an earlier case cannot leak into the next.
        rig.setParam (id + "max", c.range);
        rig.setParam (id, c.value);
        // A unit name other than "mw" or "at" falls through to pb.
        auto& unit = juce::String (c.unit) == "mw" ? panel.mw : juce::String (c.unit) == "at" ? panel.at : panel.pb;
        EXPECT_EQ (knobText (unit), c.text) << c.unit << " " << c.value;
    }

    const std::pair<float, const char*> ranges[] = { { 1.0f, "RNG 100%" }, { 0.5f, "RNG 50%" }, { 0.0f, "RNG 0%" } };
    for (const auto& [v, text] : ranges)
    {
        rig.setParam ("fx_midictrl_mwmax", v);
        EXPECT_EQ (panel.mw.rangeBox.getTextFromValue (panel.mw.rangeBox.getValue()), text);
    }

    const std::pair<float, const char*> minima[] = { { 1.0f, "Min  127" }, { 0.5f, "Min  63" }, { 0.0f, "Min  0" } };
    for (const auto& [v, text] : minima)
    {
        rig.setParam ("fx_midictrl_atmin", v);
        EXPECT_EQ (panel.at.minBox.getTextFromValue (panel.at.minBox.getValue()), text);
    }

    EXPECT_FALSE (panel.pb.minBox.isVisible()) << "pitch bend has no floor";
    // A drag that comes close to the middle is pulled to exactly 0.5.
    EXPECT_EQ (panel.pb.knob.valueKnob.snapValue (0.495, juce::Slider::absoluteDrag), 0.5);
}

TEST (MidiCtrlPanel, initializeAndPowerKeepToTheirShare)
{
    RackRig rig;
    auto& panel = midiCtrl (rig);
    rig.setParam ("fx_midictrl_mw", 0.7f);
    rig.setParam ("fx_midictrl_pb_modsrc1", 2.0f);
    rig.setParam ("fx_midictrl_pbmax", 0.3f);
    rig.setParam ("fx_midictrl_atmin", 0.3f);

    rig.setParam ("fx_midictrl_onoff", 0.0f);
    for (auto* unit : { &panel.mw, &panel.pb, &panel.at })
        EXPECT_FALSE (unit->isEnabled());
    // Compared with a float tolerance, as 0.7 has no exact binary form; the end values 0 and 1
    // below are compared exactly.
    EXPECT_FLOAT_EQ (rig.param ("fx_midictrl_mw"), 0.7f);

    panel.minimizeButton.setToggleState (true, juce::sendNotification);
    panel.initialize();
    EXPECT_TRUE (panel.isPowerOn());
    EXPECT_FALSE (panel.isMinimised());
    // The mw minimum was not changed above; it must still read 0 after the reset.
    for (const char* id : { "fx_midictrl_mw", "fx_midictrl_pb_modsrc1", "fx_midictrl_atmin", "fx_midictrl_mwmin" })
        EXPECT_EQ (rig.param (id), 0.0f) << id;
    // Ranges go back to full, not to 0, which would hold the output at the minimum.
    for (const char* id : { "fx_midictrl_mwmax", "fx_midictrl_pbmax", "fx_midictrl_atmax" })
        EXPECT_EQ (rig.param (id), 1.0f) << id;
}

TEST (MidiCtrlPanel, unitsSitCentredOnTheirPlates)
{
    RackRig rig;
    auto& panel = midiCtrl (rig);
    panel.setBounds (0, 0, 264, 202);

    const auto c = panel.contentArea;
    // Three units and two gaps take about 91.5% of the width. At a content width of 238 that is 3
    // * 63 + 2 * 14 = 217, leaving 21 pixels to split into 10 and 11.
    const int uw = (int) (0.265 * c.getWidth()), g = (int) (0.06 * c.getWidth());
    EXPECT_EQ (panel.mw.getWidth(), uw);
    EXPECT_EQ (panel.pb.getX(), panel.mw.getRight() + g);
    EXPECT_EQ (panel.at.getX(), panel.pb.getRight() + g);
    EXPECT_LE (std::abs ((panel.mw.getX() - c.getX()) - (c.getRight() - panel.at.getRight())), 1);

    // The range band below the knob, the minimum band below that; the pitch bend's stays empty.
    EXPECT_GE (panel.mw.rangeBox.getY(), panel.mw.knob.getBottom());
    EXPECT_GE (panel.mw.minBox.getY(), panel.mw.rangeBox.getBottom());
    EXPECT_TRUE (panel.pb.minBox.getBounds().isEmpty());
}
} // namespace
