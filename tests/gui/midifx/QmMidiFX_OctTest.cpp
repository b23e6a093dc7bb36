/*
 * Exercises the octave panel: reset, power, restoring from a ValueTree, and layout in both the
 * expanded and the minimised state. Changes are made from the parameter side and from the button
 * side, and the opposite side is then checked. The readout label holds a plain number, which the
 * tests pass through QmValueTexts::octaveReadout to get the text with its unit.
 */
#include "RackRig.h"

#include "gui/logic/QmValueTexts.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

TEST (OctavePanel, initializeGivesAnExpandedSwitchedOnPanelAtZeroWithoutSources)
{
    RackRig rig;
    auto& oct = rig.octave();

    // Both modulation slots are filled, the second without a depth, so the reset has to clear a
    // source on its own as well.
    rig.setParam ("fx_oct", 2.0f);
    rig.setParam ("fx_oct_modsrc1", 3.0f);
    rig.setParam ("fx_oct_moddep1", 0.5f);
    rig.setParam ("fx_oct_modsrc2", 9.0f);
    // The notification makes the change reach the panel's listeners; without it just the button
    // would look different.
    oct.powerButton.setToggleState (false, juce::sendNotification);
    oct.minimizeButton.setToggleState (true, juce::sendNotification);

    oct.initialize();

    EXPECT_FALSE (oct.isMinimised());
    EXPECT_TRUE (oct.isPowerOn());
    EXPECT_EQ (rig.param ("fx_oct_onoff"), 1.0f);
    EXPECT_EQ (QmValueTexts::octaveReadout (oct.readout.getText().getDoubleValue()), "0 oct");

    for (const char* id : { "fx_oct", "fx_oct_modsrc1", "fx_oct_moddep1", "fx_oct_modsrc2", "fx_oct_moddep2" })
        EXPECT_EQ (rig.param (id), 0.0f) << id;
}

TEST (OctavePanel, offDisablesTheKnobAndHidesTheReadoutKeepingTheValue)
{
    RackRig rig;
    auto& oct = rig.octave();
    rig.setParam ("fx_oct", -1.0f);

    // Switched off through the parameter here and on again through the button below, which covers
    // both directions of the link.
    rig.setParam ("fx_oct_onoff", 0.0f);
    EXPECT_FALSE (oct.isPowerOn());
    EXPECT_FALSE (oct.knob.isEnabled());
    EXPECT_FALSE (oct.readout.isVisible());
    EXPECT_EQ (rig.param ("fx_oct"), -1.0f);

    oct.powerButton.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (oct.knob.isEnabled());
    EXPECT_TRUE (oct.readout.isVisible());
    EXPECT_EQ (rig.param ("fx_oct_onoff"), 1.0f);
    EXPECT_EQ (QmValueTexts::octaveReadout (oct.readout.getText().getDoubleValue()), "-1 oct");
}

TEST (OctavePanel, restoresWhatTheTreeHoldsSourcesBeforeDepths)
{
    RackRig rig;
    auto& oct = rig.octave();

    juce::ValueTree full ("MidiFX_Octave");
    full.setProperty ("fx_oct", -2, nullptr)
        .setProperty ("fx_oct_modsrc1", 4, nullptr)
        .setProperty ("fx_oct_moddep1", -0.25, nullptr)
        .setProperty ("fx_oct_modsrc2", 0, nullptr)
        .setProperty ("fx_oct_moddep2", 0.5, nullptr)
        .setProperty ("fx_harm_onoff", 0, nullptr)
        .setProperty ("minimized", 1, nullptr);
    // The tree holds its power state under "fx_harm_onoff", and the panel must accept that name.
    // The second slot has source 0 and depth 0.5: writing a source after its depth could disturb
    // the depth, so the order counts.
    oct.updateFxStateFromVt (full);

    EXPECT_EQ (rig.param ("fx_oct"), -2.0f);
    EXPECT_EQ (rig.param ("fx_oct_modsrc1"), 4.0f);
    EXPECT_NEAR (rig.param ("fx_oct_moddep1"), -0.25f, 1e-6);
    EXPECT_NEAR (rig.param ("fx_oct_moddep2"), 0.5f, 1e-6) << "a depth without a source is the tree's too";
    EXPECT_FALSE (oct.isPowerOn());
    EXPECT_TRUE (oct.isMinimised());

    // Neither power nor minimise nor the value: all three stay.
    juce::ValueTree sparse ("MidiFX_Octave");
    // Properties missing from this tree must not be read as 0, which would reset the octave to 0
    // and expand the panel.
    sparse.setProperty ("fx_oct_modsrc1", 2, nullptr);
    oct.updateFxStateFromVt (sparse);
    EXPECT_EQ (rig.param ("fx_oct"), -2.0f);
    EXPECT_EQ (rig.param ("fx_oct_modsrc1"), 2.0f);
    EXPECT_FALSE (oct.isPowerOn());
    EXPECT_TRUE (oct.isMinimised());
}

TEST (OctavePanel, expandedLayoutAndMinimisedPanelKeepsItsControls)
{
    RackRig rig;
    auto& oct = rig.octave();
    oct.setSize (124, 186);

    EXPECT_EQ (oct.contentArea, juce::Rectangle<int> (24, 0, 100, 186));
    // Centred in the content area: 11 pixels remain left of the knob (24 to 35) and right of it
    // (113 to 124).
    EXPECT_EQ (oct.knob.getBounds(), juce::Rectangle<int> (35, 22, 78, 114));
    EXPECT_EQ (oct.menuButton.getBounds(), juce::Rectangle<int> (1, 160, 22, 22));

    const auto knob = oct.knob.getBounds();
    // Set without notification, so the resize that follows is made by the test itself, with the
    // minimised state already in place.
    oct.minimizeButton.setToggleState (true, juce::dontSendNotification);
    oct.setSize (28, 186);
    EXPECT_EQ (oct.knob.getBounds(), knob);
}
} // namespace
