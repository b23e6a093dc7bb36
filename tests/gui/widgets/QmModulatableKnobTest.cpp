/*
 * Checks a knob that carries two modulation slots, first standing alone and then bound to a
 * processor's parameter tree. A setting travels as a tuple of five: value, source 1, depth 1,
 * source 2, depth 2. Each slot passes its depth through a curve into the properties "Mod1" and
 * "Mod2" of the value knob, and its source decides whether the matching arc colour is visible. A
 * depth counts only while its slot has a source, so sources have to be set before depths. The
 * bound tests run the same path on to the parameters and back from the host.
 */
#include "plugin/PluginProcessor.h"
#include "gui/widgets/QmModulatableKnob.h"

#include "MouseEvents.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using R = juce::Rectangle<int>;

TEST (QmModulatableKnob, layoutsPlaceTheKnobAndItsSlots)
{
    // An empty slot1 stands for a case without slots: both slots must then have empty bounds and
    // slotBounds no rectangle.
    struct Case
    {
        const char* label;
        int w, h, slotLayout;
        bool noLabel;
        juce::Slider::SliderStyle style;
        R knob, slot1, slot2;
    };

    const auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;
    // In the first row the slots span x 3 to 26 and 34 to 57, which leaves 3 pixels free at either
    // side of the 60. In the side layout they are stacked instead: y 8 to 32 and 32 to 56, so they
    // touch without overlapping.
    const Case cases[] = {
        { "row 60 x 100", 60, 100, 0, false, rotary, { 0, 0, 60, 67 }, { 3, 72, 23, 23 }, { 34, 72, 23, 23 } },
        { "row 40 x 80", 40, 80, 0, false, rotary, { 0, 0, 40, 45 }, { 1, 53, 18, 18 }, { 21, 53, 18, 18 } },
        { "side 100 x 60", 100, 60, 1, false, rotary, { 0, 0, 68, 60 }, { 73, 8, 25, 24 }, { 73, 32, 25, 24 } },
        { "no label, rotary 60 x 60", 60, 60, 0, true, rotary, { 0, 0, 60, 60 }, {}, {} },
        { "no label, bar 60 x 100", 60, 100, 0, true, juce::Slider::LinearBarVertical, { 0, 0, 60, 78 },
          { 5, 79, 19, 19 }, { 36, 79, 19, 19 } },
        // Too small for slots: the shrinking stops at nothing instead of running on.
        { "row 2 x 40", 2, 40, 0, false, rotary, { 0, 0, 2, 2 }, {}, {} },
        { "side 30 x 3", 30, 3, 2, false, rotary, { 0, 0, 21, 3 }, {}, {} },
        { "empty", 0, 0, 0, false, rotary, { 0, 0, 0, 0 }, {}, {} },
    };

    for (const auto& c : cases)
    {
        QmModulatableKnob knob;
        // Layout, style and label type are set before the size, so that the layout pass caused by
        // setSize already sees them.
        knob.slotLayout = c.slotLayout;
        knob.valueKnob.setSliderStyle (c.style);
        knob.setNoLabelType (c.noLabel);
        knob.setSize (c.w, c.h);

        EXPECT_EQ (knob.valueKnob.getBounds(), c.knob) << c.label;
        EXPECT_EQ (knob.modSlot1.getBounds(), c.slot1) << c.label;
        EXPECT_EQ (knob.modSlot2.getBounds(), c.slot2) << c.label;
        EXPECT_EQ (knob.slotBounds.getNumRectangles(), c.slot1.isEmpty() ? 0 : 2) << c.label;
        EXPECT_EQ (knob.guiBounds, R (0, 0, c.w, c.h)) << c.label;
    }
}

TEST (QmModulatableKnob, aNewKnobIsInactiveWithTransparentArcsAndSlotsOneAndTwo)
{
    QmModulatableKnob knob;

    EXPECT_EQ (knob.valueKnob.getName(), "----");
    EXPECT_EQ (knob.valueKnob.getTooltip(), "FX Knob  :  ");
    // Compares addresses: the knob must use this very style object, not merely one of the same
    // kind.
    EXPECT_EQ (&knob.valueKnob.getLookAndFeel(), &knob.flatKnobStyle.get());
    // The value knob lends two colour ids to the arcs: textBoxHighlightColourId for slot 1 and
    // trackColourId for slot 2. Alpha 0 hides an arc while its slot has no source.
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId).getAlpha(), 0);
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::trackColourId).getAlpha(), 0);
    EXPECT_EQ (knob.modSlot1.slotIndex, 0);
    EXPECT_EQ (knob.modSlot2.slotIndex, 1);
    EXPECT_EQ (knob.modSlot1.getParentComponent(), &knob);
    // This is 1.2 pi, or 216 degrees clockwise from the top, so the travel starts at the lower
    // left.
    EXPECT_FLOAT_EQ (knob.valueKnob.getRotaryParameters().startAngleRadians, 3.7699115f);
}

TEST (QmModulatableKnob, depthsReachTheArcsThroughTheDepthCurve)
{
    QmModulatableKnob knob;
    // Both slots need a source other than 0 here, or the depths written below would be dropped.
    knob.modSlot1.setSrcVal (1);
    knob.modSlot2.setSrcVal (6);

    const auto mod = [&] (const char* key) { return (double) knob.valueKnob.getProperties()[key]; };
    // The curve is odd and bent: 0.5 gives about 0.41 and -0.5 the same amount negated. A straight
    // line would give 0.5, far outside the tolerance of 0.01. The ends and the middle stay where
    // they are.
    const std::pair<double, double> cases[] = { { 1.0, 1.0 }, { -1.0, -1.0 }, { 0.0, 0.0 }, { 0.5, 0.41 }, { -0.5, -0.41 } };

    for (const auto& [depth, amount] : cases)
    {
        knob.modSlot1.setValue (depth);
        knob.modSlot2.setValue (-depth);
        EXPECT_NEAR (mod ("Mod1"), amount, 0.01) << depth;
        EXPECT_NEAR (mod ("Mod2"), -amount, 0.01) << depth;
    }

    // The float curve of the engine gives the same amounts within float precision.
    juce::SharedResourcePointer<Scurve<float>> floatCurve;
    // Steps of 0.013 give 154 points from -1 to about 0.989. They pass zero at 0.001, so values
    // close to it on both sides are compared too.
    for (double depth = -1.0; depth <= 1.0; depth += 0.013)
        EXPECT_NEAR (knob.depthCurve->calcModDep (depth), floatCurve->calcModDep ((float) depth), 1.0e-5);

    // Slots count from 0 here, so 2 lies past both. The check asks contains because reading a
    // missing property would just give 0.
    knob.setModValProp (2, 1.0);
    EXPECT_FALSE (knob.valueKnob.getProperties().contains ("Mod3"));
}

TEST (QmModulatableKnob, tuplesMoveAWholeKnobAndASlotWithoutSourceKeepsNoDepth)
{
    QmModulatableKnob knob;
    QmModulatableKnob::Values out;

    // Slot 1 has source 0, so its 0.8 comes back as 0, while slot 2 keeps -0.4 thanks to source 3.
    // The next tuple swaps the roles, which also shows that a stored depth goes away when its
    // source does.
    knob.setAllVals ({ 0.3, 0.0, 0.8, 3.0, -0.4 });
    knob.getAllVal (out);
    EXPECT_EQ (out, QmModulatableKnob::Values (0.3, 0.0, 0.0, 3.0, -0.4));

    knob.setAllVals ({ 0.6, 7.0, 0.25, 0.0, 0.9 });
    knob.getAllVal (out);
    EXPECT_EQ (out, QmModulatableKnob::Values (0.6, 7.0, 0.25, 0.0, 0.0));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId), juce::Colour (0xffe74236));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::trackColourId).getAlpha(), 0);

    // setKnobVal writes a depth only where the slot has a source.
    knob.setKnobVal (1, -0.5f);
    // Index 2 means the depth of slot 2, whose source is 0 at this point, so the 0.5 is dropped.
    // Index 3 names nothing, and index 0 is the value itself.
    knob.setKnobVal (2, 0.5f);
    knob.setKnobVal (3, 0.5f);
    knob.setKnobVal (0, 0.1f);
    knob.getAllVal (out);
    // 0.1f is not exactly 0.1 once widened to double, hence the tolerance; -0.5 is exact in both
    // types and can be compared directly.
    EXPECT_NEAR (std::get<0> (out), 0.1, 1e-6);
    EXPECT_EQ (std::get<2> (out), -0.5);
    EXPECT_EQ (std::get<4> (out), 0.0);

    knob.setAllVals ({ 0.2, 2.0, 0.5, 4.0, 0.5 });
    // Only the value is passed in; sources, depths, arc colours and the stored arc amounts of both
    // slots must all fall back to nothing.
    knob.initKnobUnit (0.9);
    knob.getAllVal (out);
    EXPECT_EQ (out, QmModulatableKnob::Values (0.9, 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId).getAlpha(), 0);
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::trackColourId).getAlpha(), 0);
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod1"], 0.0);
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod2"], 0.0);
}

TEST (QmModulatableKnob, coloursGoToTheValueKnobAndTheSlots)
{
    QmModulatableKnob knob;
    const juce::Colour c (0xff123456);
    knob.setSize (60, 100);

    knob.setBgColor (c);
    knob.setTrkBgColor (juce::Colour (0xff010203));
    knob.setTextColor (juce::Colour (0xff040506));
    // The index counts from 0, so 1 reaches trackColourId, the colour of the second arc. The
    // following call with 2 must leave that colour alone.
    knob.setModTrackColor (1, juce::Colour (0xff070809));
    knob.setModTrackColor (2, juce::Colour (0xffffffff));
    knob.setKnobTHumbBgColor (juce::Colour (0xffff0000));

    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::backgroundColourId), c);
    EXPECT_EQ (knob.modSlot2.slotBg, c);
    EXPECT_EQ (knob.modSlot2.depthKnob.findColour (juce::Slider::backgroundColourId), c);
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff010203));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff040506));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::trackColourId), juce::Colour (0xff070809));
    // The thumb background has no colour id of its own here: it is kept as a property, in text
    // form with alpha first.
    EXPECT_EQ (knob.valueKnob.getProperties()["thumbbgcolor"].toString(), "ffff0000");

    // The value knob's bounds also start at this corner, so its own painting has to leave the
    // background visible there.
    const auto image = knob.createComponentSnapshot ({ 0, 0, 1, 1 });
    EXPECT_EQ (image.getPixelAt (0, 0), c);

    knob.setEnabled (false);
    // A JUCE component reports itself disabled while a parent is, so the slots follow the knob.
    EXPECT_FALSE (knob.modSlot1.isEnabled());
    knob.setEnabled (true);
    EXPECT_TRUE (knob.modSlot2.isEnabled());
}

// A knob bound to a processor's tree.
class BoundKnob : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the knob lets go of the tree before the processor
    // that owns it is gone.
    Qmpelorin2AudioProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getValueTreeState();
    QmModulatableKnob knob;

    // Gives the value in the parameter's own units, not 0 to 1. The id must exist, since the tree
    // returns a null pointer for an unknown one.
    float param (const juce::String& id) { return state.getRawParameterValue (id)->load(); }

    void SetUp() override
    {
        knob.valueKnob.setName ("TP");
        knob.setSize (60, 100);
        // One id binds five parameters: fx_tp and its companions ending in _modsrc1, _moddep1,
        // _modsrc2 and _moddep2.
        knob.setAttachments (state, "fx_tp");
    }
};

TEST_F (BoundKnob, theKnobAndBothSlotsFollowAndWriteTheirParameters)
{
    EXPECT_EQ (knob.valueKnob.paramId, "fx_tp");
    EXPECT_EQ (knob.valueKnob.getMinimum(), -12.0);

    knob.setAllVals ({ 5.0, 2.0, 0.5, 9.0, -1.0 });
    EXPECT_EQ (param ("fx_tp"), 5.0f);
    EXPECT_EQ (param ("fx_tp_modsrc1"), 2.0f);
    EXPECT_EQ (param ("fx_tp_moddep1"), 0.5f);
    EXPECT_EQ (param ("fx_tp_modsrc2"), 9.0f);
    EXPECT_EQ (param ("fx_tp_moddep2"), -1.0f);
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod2"], -1.0);

    // The host (or a preset) moves the companions: display and arcs follow.
    state.getParameter ("fx_tp_modsrc1")->setValueNotifyingHost (state.getParameter ("fx_tp_modsrc1")->convertTo0to1 (6.0f));
    // Source 6 is shown as 2, because the shown number starts again at 1 with source 5. No
    // messages are pumped in between, so the display has to follow within the call.
    EXPECT_EQ (knob.modSlot1.depthKnob.getTextValueSuffix(), "2");
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId), juce::Colour (0xffe74236));

    state.getParameter ("fx_tp_moddep1")->setValueNotifyingHost (state.getParameter ("fx_tp_moddep1")->convertTo0to1 (1.0f));
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod1"], 1.0);

    // A source cleared by the host clears the depth with it.
    state.getParameter ("fx_tp_modsrc2")->setValueNotifyingHost (0.0f);
    EXPECT_EQ (param ("fx_tp_moddep2"), 0.0f);
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod2"], 0.0);
}

TEST_F (BoundKnob, aDoubleClickReturnsValueAndDepthToTheirDefaults)
{
    knob.setAllVals ({ 7.0, 3.0, 0.7, 0.0, 0.0 });

    knob.valueKnob.mouseDoubleClick (qmtest::mouseEvent (knob.valueKnob, juce::ModifierKeys::leftButtonModifier));
    knob.modSlot1.depthKnob.mouseDoubleClick (qmtest::mouseEvent (knob.modSlot1.depthKnob, juce::ModifierKeys::leftButtonModifier));

    EXPECT_EQ (param ("fx_tp"), 0.0f);
    EXPECT_EQ (param ("fx_tp_moddep1"), 0.0f);
    // The double click on the depth knob resets the depth alone; the source stays selected.
    EXPECT_EQ (param ("fx_tp_modsrc1"), 3.0f);
}

TEST_F (BoundKnob, rebindingMovesToTheNewParameterAndAnUnknownIdBindsNothing)
{
    knob.setAllVals ({ 4.0, 1.0, 0.3, 0.0, 0.0 });
    knob.setAttachments (state, "seq_shuffle");
    // The knob takes over the value of the new parameter, and source 1 from the old binding is not
    // carried along.
    EXPECT_EQ (knob.valueKnob.getValue(), 0.5);
    EXPECT_EQ (knob.modSlot1.getModSrcVal(), 0.0);

    // The synchronous notification makes the write reach the parameter before the next line reads
    // it. The old parameter staying at 4 shows that its binding is gone.
    knob.valueKnob.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (param ("seq_shuffle"), 0.8f);
    EXPECT_EQ (param ("fx_tp"), 4.0f);

    knob.setAttachments (state, "no_such_parameter");
    // After an unknown id the knob still works by itself: slot 1 takes source 2, but 0.1 must not
    // reach the parameter bound before.
    knob.setAllVals ({ 0.1, 2.0, 0.2, 0.0, 0.0 });
    EXPECT_FLOAT_EQ (param ("seq_shuffle"), 0.8f);
    EXPECT_EQ (knob.modSlot1.getModSrcVal(), 2.0);
}
} // namespace
