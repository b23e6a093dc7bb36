/*
 * Checks the number box with one or two modulation slots and the bare pair of slots, alone and
 * bound to a processor's tree. Values go in as a tuple or by index and are read back both from the
 * widgets and from the parameters. The two ways order them differently: the tuple runs value,
 * source 1, depth 1, source 2, depth 2, while the index runs value, depth 1, depth 2, source 1,
 * source 2. As with the knob, a depth needs a source first. A box with one slot still owns the
 * second slot object but neither shows nor binds it.
 */
#include "plugin/PluginProcessor.h"
#include "gui/widgets/QmModulatableKnob.h"
#include "gui/widgets/QmModulatableNumbBox.h"
#include "gui/widgets/QmPairOfModKnobs.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using Values = QmModulatableNumbBox::Values;

TEST (QmModulatableNumbBox, layoutsPlaceTheBoxAndItsSlots)
{
    struct Case
    {
        int w, h, slots;
        R box, slot1, slot2;
    };

    // Slots stand 1 pixel off the top and bottom, so a height of 30 gives 28. With two slots at
    // width 120 the box ends at 63 and the slots cover 65 to 89 and 90 to 114. At 2 x 2 nothing is
    // left for slots and their bounds are empty.
    const Case cases[] = {
        { 120, 30, 2, { 0, 0, 63, 30 }, { 65, 1, 24, 28 }, { 90, 1, 24, 28 } },
        { 100, 30, 1, { 0, 0, 66, 30 }, { 70, 1, 28, 28 }, {} },
        { 60, 20, 2, { 0, 0, 22, 20 }, { 24, 1, 16, 18 }, { 41, 1, 16, 18 } },
        { 2, 2, 2, { 0, 0, 0, 2 }, {}, {} },
        // A count outside 1..2 is limited to it.
        { 100, 30, 0, { 0, 0, 66, 30 }, { 70, 1, 28, 28 }, {} },
        { 120, 30, 3, { 0, 0, 63, 30 }, { 65, 1, 24, 28 }, { 90, 1, 24, 28 } },
    };

    for (const auto& c : cases)
    {
        QmModulatableNumbBox box ("Velo", false, c.slots);
        box.setSize (c.w, c.h);
        const auto label = testing::Message() << c.w << " x " << c.h << ", " << c.slots << " slots";

        EXPECT_EQ (box.valueKnob.getBounds(), c.box) << label;
        EXPECT_EQ (box.modSlot1.getBounds(), c.slot1) << label;
        EXPECT_EQ (box.modSlot2.getBounds(), c.slot2) << label;
        EXPECT_EQ (box.numSlots, c.slots > 1 ? 2 : 1) << label;
        // With one slot, modSlot2 exists as a member but is not a child of the box, which is why
        // its bounds stay empty above.
        EXPECT_EQ (box.modSlot2.getParentComponent() == &box, box.numSlots == 2) << label;
    }
}

TEST (QmPairOfModKnobs, layoutsSideBySideAndStacked)
{
    // The flag picks the direction. Each slot gets half the area less 2 pixels on every side: 80 x
    // 40 gives cells of 40 x 40 and slots of 36 x 36, the second starting at 40 + 2 = 42.
    QmPairOfModKnobs side (true);
    side.setSize (80, 40);
    EXPECT_EQ (side.modSlot1.getBounds(), R (2, 2, 36, 36));
    EXPECT_EQ (side.modSlot2.getBounds(), R (42, 2, 36, 36));

    QmPairOfModKnobs stacked (false);
    stacked.setSize (40, 80);
    EXPECT_EQ (stacked.modSlot1.getBounds(), R (2, 2, 36, 36));
    EXPECT_EQ (stacked.modSlot2.getBounds(), R (2, 42, 36, 36));

    // Half of a single pixel cannot hold the margins, so the bounds must end up empty rather than
    // negative.
    stacked.setSize (1, 1);
    EXPECT_TRUE (stacked.modSlot1.getBounds().isEmpty());
}

TEST (QmModulatableNumbBox, theBoxIsNamedStyledAndSwitchesItsStyle)
{
    QmModulatableNumbBox box ("Gate", true, 2);
    EXPECT_EQ (box.valueKnob.getName(), "Gate");
    EXPECT_TRUE (box.boxFlag);
    EXPECT_EQ (&box.valueKnob.getLookAndFeel(), &box.noLabelBoxStyle.get());
    // This is 1.3 pi, or 234 degrees, a different start from the 1.2 pi of the modulatable knob.
    EXPECT_FLOAT_EQ (box.valueKnob.getRotaryParameters().startAngleRadians, 4.0840702f);
    EXPECT_EQ (box.valueKnob.getTextBoxPosition(), juce::Slider::NoTextBox);

    box.changeLnf (1);
    EXPECT_EQ (&box.valueKnob.getLookAndFeel(), &box.minMaxBoxStyle.get());
    // An unknown number keeps the current style. It is tried while style 1 is on, so that falling
    // back to style 0 would be noticed.
    box.changeLnf (5);
    EXPECT_EQ (&box.valueKnob.getLookAndFeel(), &box.minMaxBoxStyle.get());
    box.changeLnf (0);
    EXPECT_EQ (&box.valueKnob.getLookAndFeel(), &box.noLabelBoxStyle.get());
}

class BoundBoxes : public ::testing::Test
{
protected:
    // The tests create their boxes as locals, so these are gone before the fixture destroys the
    // processor and its tree.
    Qmpelorin2AudioProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getValueTreeState();

    float param (const juce::String& id) { return state.getRawParameterValue (id)->load(); }
};

TEST_F (BoundBoxes, aOneSlotBoxLeavesTheSecondPairAloneAndResetsToTheParameterDefault)
{
    QmModulatableNumbBox box ("Velo", false, 1);
    box.setAttachments (state, "m5816_velo3");
    EXPECT_EQ (box.valueKnob.paramId, "m5816_velo3");

    // The last two entries are meant for a second slot, which this box does not use, so source 4
    // and depth 0.9 must be ignored.
    Values in { 0.2, 5.0, -0.3, 4.0, 0.9 };
    box.setAllVals (in);
    EXPECT_FLOAT_EQ (param ("m5816_velo3"), 0.2f);
    EXPECT_EQ (param ("m5816_velo3_modsrc1"), 5.0f);
    EXPECT_FLOAT_EQ (param ("m5816_velo3_moddep1"), -0.3f);
    EXPECT_EQ (box.modSlot2.getModSrcVal(), 0.0);

    // Marker values show which entries getAllVal writes. With one slot it leaves the last two
    // untouched, so a caller has to fill them beforehand if it reads them.
    Values out { -1.0, -1.0, -1.0, 42.0, 43.0 };
    box.getAllVal (out);
    EXPECT_NEAR (std::get<0> (out), 0.2, 1e-6);
    EXPECT_EQ (std::get<1> (out), 5.0);
    EXPECT_EQ (std::get<3> (out), 42.0);
    EXPECT_EQ (std::get<4> (out), 43.0);

    // The hidden second slot still takes direct writes.
    box.setValue (4, 3.0f);
    EXPECT_EQ (box.modSlot2.getModSrcVal(), 3.0);

    // The value returns to the parameter's default, 0.63 here, and not to zero; source and depth
    // of the first slot are cleared.
    box.reset();
    EXPECT_FLOAT_EQ ((float) box.valueKnob.getValue(), 0.63f);
    EXPECT_FLOAT_EQ (param ("m5816_velo3"), 0.63f);
    EXPECT_EQ (param ("m5816_velo3_modsrc1"), 0.0f);
    EXPECT_EQ (param ("m5816_velo3_moddep1"), 0.0f);
}

TEST_F (BoundBoxes, aTwoSlotBoxBindsBothPairsAndWritesByIndex)
{
    QmModulatableNumbBox box ("Velo", false, 2);
    box.setAttachments (state, "seq_velo");

    // Each source (3, 4) is written before its depth (1, 2), because a depth sent to a slot
    // without a source would be lost. Index 9 names nothing and must change nothing.
    box.setValue (0, 0.75f);
    box.setValue (3, 2.0f);
    box.setValue (1, 0.4f);
    box.setValue (4, 12.0f);
    box.setValue (2, -0.6f);
    box.setValue (9, 1.0f);

    EXPECT_FLOAT_EQ (param ("seq_velo"), 0.75f);
    EXPECT_EQ (param ("seq_velo_modsrc1"), 2.0f);
    EXPECT_FLOAT_EQ (param ("seq_velo_moddep1"), 0.4f);
    EXPECT_EQ (param ("seq_velo_modsrc2"), 12.0f);
    EXPECT_FLOAT_EQ (param ("seq_velo_moddep2"), -0.6f);
    // Source 12 is shown as 8, since the shown number starts again at 1 with source 5: 12 - 4 = 8.
    EXPECT_EQ (box.modSlot2.depthKnob.getTextValueSuffix(), "8");

    box.setAllVals ({ 0.1, 0.0, 0.5, 1.0, 0.5 });
    Values out;
    box.getAllVal (out);
    // The first entry is compared with the knob's own value, because 0.1 passes through a float
    // parameter and need not come back exactly. Depth 1 comes back as 0 since its source is 0.
    EXPECT_EQ (out, Values (box.valueKnob.getValue(), 0.0, 0.0, 1.0, 0.5));

    box.initKnobUnit (0.3f);
    EXPECT_FLOAT_EQ (param ("seq_velo"), 0.3f);
    EXPECT_EQ (param ("seq_velo_modsrc2"), 0.0f);
}

TEST_F (BoundBoxes, slotsOfABoxOrPairChangeNoKnobArc)
{
    // The panel is declared first and so destroyed last, after its children have left it. All
    // three widgets share it as parent, the arrangement in which a slot could reach a neighbouring
    // knob.
    juce::Component panel;
    QmModulatableKnob knob;
    QmModulatableNumbBox box ("Velo", false, 2);
    QmPairOfModKnobs pair (true);

    for (auto* c : std::initializer_list<juce::Component*> { &knob, &box, &pair })
        panel.addAndMakeVisible (c);

    knob.setAttachments (state, "fx_tp");
    box.setAttachments (state, "seq_velo");
    pair.setAttachments (state, "seq_gate");

    // A drop picks the source by the text of its description: "Macro1" stores 5 and "Mod3" stores
    // 3. The depth follows afterwards, once the slot has a source to hold it.
    box.modSlot1.itemDropped ({ "Macro1", nullptr, {} });
    box.modSlot1.setValue (0.8);
    pair.modSlot2.itemDropped ({ "Mod3", nullptr, {} });
    pair.modSlot2.setValue (-0.8);

    EXPECT_EQ (param ("seq_velo_modsrc1"), 5.0f);
    EXPECT_EQ (param ("seq_gate_modsrc2"), 3.0f);
    EXPECT_FLOAT_EQ (param ("seq_gate_moddep2"), -0.8f);
    // Asks whether the property exists at all: an amount of 0 would already mean that something
    // had written to this knob.
    EXPECT_FALSE (knob.valueKnob.getProperties().contains ("Mod1"));
    EXPECT_FALSE (knob.valueKnob.getProperties().contains ("Mod2"));
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId).getAlpha(), 0);
    EXPECT_EQ (knob.valueKnob.findColour (juce::Slider::trackColourId).getAlpha(), 0);
}

TEST (QmModulatableNumbBox, coloursOfBoxesAndPairs)
{
    QmModulatableNumbBox box ("Velo", false, 2);
    box.setBgColor (juce::Colour (0xff102030));
    // The box has a background of its own, apart from the colour behind it and the slots, so this
    // later call changes the value knob but neither bgColour nor slotBg.
    box.setBoxBgColor (juce::Colour (0xff405060));
    box.setNumbBoxTextColor (juce::Colour (0xff708090));
    box.setNumbBoxOutlineColor (juce::Colour (0xffa0b0c0));
    box.setModknobOutlineColor (juce::Colour (0xffd0e0f0));

    EXPECT_EQ (box.bgColour, juce::Colour (0xff102030));
    EXPECT_EQ (box.modSlot2.slotBg, juce::Colour (0xff102030));
    EXPECT_EQ (box.valueKnob.findColour (juce::Slider::backgroundColourId), juce::Colour (0xff405060));
    EXPECT_EQ (box.valueKnob.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff708090));
    EXPECT_EQ (box.valueKnob.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0xffa0b0c0));
    EXPECT_EQ (box.modSlot2.outlineColour, juce::Colour (0xffd0e0f0));

    QmPairOfModKnobs pair (false);
    pair.setBgColor (juce::Colour (0xff010101));
    pair.setThumbColor (juce::Colour (0xff020202));
    EXPECT_EQ (pair.modSlot1.slotBg, juce::Colour (0xff010101));
    // The thumb colour of a slot is kept under rotarySliderOutlineColourId, so that is the id to
    // look up.
    EXPECT_EQ (pair.modSlot2.depthKnob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff020202));
}
} // namespace
