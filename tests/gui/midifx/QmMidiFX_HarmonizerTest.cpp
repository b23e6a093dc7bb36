/*
 * Checks the harmonizer panel's six voice rows: the texts of their boxes, the reset and power
 * behaviour, and the row geometry. Values go in through the rig's parameters and are read from the
 * row widgets, or the other way round after initialize(). The voices array counts from zero and
 * the parameter ids from one, so voices[n - 1] belongs to the ids ending in n.
 */
#include "RackRig.h"

#include "gui/midifx/QmMidiFX_Harmonizer.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

QmMidiFX_Harmonizer& harmonizer (RackRig& rig) { return dynamic_cast<QmMidiFX_Harmonizer&> (rig.rack().getPanel (2)); }

TEST (HarmonizerPanel, boxesShowSemitonesAndWholePercent)
{
    RackRig rig;
    auto& voice = harmonizer (rig).voices[3];

    // A plus sign is expected for positive shifts, but zero stays bare.
    const std::pair<float, const char*> pitches[] = { { 36.0f, "+36st" }, { -36.0f, "-36st" }, { 0.0f, "0st" }, { 7.0f, "+7st" } };
    for (const auto& [value, text] : pitches)
    {
        rig.setParam ("fx_harm_pshift4", value);
        EXPECT_EQ (voice.pitchBox.valueKnob.getTextFromValue (voice.pitchBox.valueKnob.getValue()), text);
    }

    // 0.29f lies slightly below 0.29, so cutting the product with 100 in double precision would
    // give 28; the text has to be rounded.
    const std::pair<float, const char*> ratios[] = { { 0.01f, "1%" }, { 2.0f, "200%" }, { 1.0f, "100%" }, { 0.29f, "29%" } };
    for (const auto& [value, text] : ratios)
    {
        rig.setParam ("fx_harm_vel4", value);
        EXPECT_EQ (voice.veloBox.valueKnob.getTextFromValue (voice.veloBox.valueKnob.getValue()), text);
    }

    EXPECT_EQ (voice.voiceLabel.getText(), "4:");
}

TEST (HarmonizerPanel, initializeClearsEveryVoiceAndOffOnlyDisables)
{
    RackRig rig;
    auto& panel = harmonizer (rig);

    for (int n = 1; n <= 6; ++n)
    {
        rig.setParam ("fx_harm_pshift" + juce::String (n), (float) n);
        rig.setParam ("fx_harm_vel" + juce::String (n), 0.5f);
        rig.setParam ("fx_harm_vel" + juce::String (n) + "_modsrc2", 7.0f);
        rig.setParam ("fx_harm_vel" + juce::String (n) + "_moddep2", 0.5f);
    }

    rig.setParam ("fx_harm_onoff", 0.0f);
    for (auto& voice : panel.voices)
        EXPECT_FALSE (voice.isEnabled());
    EXPECT_EQ (rig.param ("fx_harm_pshift6"), 6.0f) << "off keeps the values";

    // Together with the power switched off above, this gives initialize() two panel states to undo
    // besides the values.
    panel.minimizeButton.setToggleState (true, juce::sendNotification);
    panel.initialize();

    EXPECT_TRUE (panel.isPowerOn());
    EXPECT_FALSE (panel.isMinimised());
    for (int n = 1; n <= 6; ++n)
    {
        const auto v = juce::String (n);
        EXPECT_EQ (rig.param ("fx_harm_pshift" + v), 0.0f);
        // The velocity ratio rests at 1.0, which is 100%, whereas pitch and modulation rest at 0.
        EXPECT_EQ (rig.param ("fx_harm_vel" + v), 1.0f);
        EXPECT_EQ (rig.param ("fx_harm_vel" + v + "_modsrc2"), 0.0f);
        EXPECT_EQ (rig.param ("fx_harm_vel" + v + "_moddep2"), 0.0f);
        EXPECT_TRUE (panel.voices[(size_t) n - 1].isEnabled());
    }
}

TEST (HarmonizerPanel, rowsFormACentredColumnAndStayWhileMinimised)
{
    RackRig rig;
    auto& panel = harmonizer (rig);
    panel.setBounds (0, 0, 317, 202);

    const auto c = panel.contentArea;
    // With a content height of 202, e is 26 and g is 5. Six rows and five gaps take 181 pixels and
    // leave 21, so the margins above and below are 10 and 11, hence the tolerance of one.
    const int e = (int) (0.131 * c.getHeight()), g = (int) (0.026 * c.getHeight());
    const auto first = panel.voices[0].getBounds();
    const auto last = panel.voices[5].getBounds();
    EXPECT_EQ (first.getHeight(), e);
    EXPECT_EQ (panel.voices[1].getY(), first.getBottom() + g);
    EXPECT_LE (std::abs ((first.getY() - c.getY()) - (c.getBottom() - last.getBottom())), 1) << "centred";
    EXPECT_EQ (first.getX() - c.getX(), c.getRight() - first.getRight()) << "equal side margins";

    // Each row: the pitch box left, the velocity box right, both inside the row.
    const auto& row = panel.voices[0];
    // The added 1 lets the box touch the letter without overlapping it.
    EXPECT_LT (row.pitchBox.getRight(), row.veloLetter.getX() + 1);
    EXPECT_LE (row.veloBox.getRight(), row.getWidth());
    EXPECT_GT (row.pitchBox.getWidth(), 0);

    panel.minimizeButton.setToggleState (true, juce::sendNotification);
    // The panel is marked minimised before it shrinks, so this resize must leave the rows as they
    // were; laid out for a width of 30 they would be squeezed.
    panel.setBounds (0, 0, 30, 202);
    EXPECT_EQ (panel.voices[0].getBounds(), first);
}
} // namespace
