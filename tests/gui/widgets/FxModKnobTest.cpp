/*
 * Drives the two modulation slots of a knob the way a user would, by dropped tiles, right clicks
 * and menu answers, and also through their setters. Each action is checked at both ends: in the
 * parameters "fx_tp_modsrc" and "fx_tp_moddep" with the slot's number added, and in the colours
 * and suffix the knobs show. A source is one number throughout: 0 for empty, 1 to 4 for the units
 * and 5 to 12 for the macros. The knob has to sit inside an editor and be attached to the state
 * before its slots can open a menu or write parameters.
 */
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/widgets/QmModulatableKnob.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Details = juce::DragAndDropTarget::SourceDetails;

// The slots are tested on the description alone, so the source component is null and the position
// is the origin.
Details drag (const juce::String& description)
{
    return Details (description, nullptr, {});
}

const juce::Colour macro (0xffe74236);
// The arc uses this colour as it is. The slot's background while a tile hovers and its text use
// lighter versions.
const juce::Colour unit2 (0xff00885a);

// A knob bound to "fx_tp" inside an open editor.
class Slots : public ::testing::Test
{
protected:
    // The order of the members matters: the editor and the state come from the processor, and the
    // knob, declared after them, is destroyed before the editor that holds it and the state it is
    // attached to.
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor { processor };
    juce::AudioProcessorValueTreeState& state = processor.getValueTreeState();
    QmModulatableKnob knob;
    // Aliases for the knob's own slots, not separate objects.
    FxModKnob& slot1 = knob.modSlot1;
    FxModKnob& slot2 = knob.modSlot2;

    // Gives the plain value, not one scaled to 0 to 1, so a source number compares directly. JUCE
    // returns null for an unknown ID, so the ID must exist.
    float param (const juce::String& id) { return state.getRawParameterValue (id)->load(); }

    // The value knob keeps its arc colours under two slider colour IDs: the text box highlight for
    // the first slot and the track for the second. The slot index counts from 0, whereas the
    // parameter names count from 1.
    juce::Colour arc (int slot) const
    {
        return knob.valueKnob.findColour (slot == 0 ? juce::Slider::textBoxHighlightColourId : juce::Slider::trackColourId);
    }

    juce::Colour depthKnobColour (FxModKnob& slot, int id) const { return slot.depthKnob.findColour (id); }

    void SetUp() override
    {
        editor.addAndMakeVisible (knob);
        knob.setBounds (10, 10, 60, 100);
        knob.valueKnob.setName ("TP");
        knob.setAttachments (state, "fx_tp");
    }
};

TEST_F (Slots, droppingAMacroTileAssignsItsSourceNumberAndColour)
{
    ASSERT_TRUE (slot1.isInterestedInDragSource (drag ("Macro3")));
    slot1.itemDropped (drag ("Macro3"));

    // Macro n is source 4 + n, so "Macro3" stores 7, while the suffix shows the macro's own
    // number.
    EXPECT_EQ (param ("fx_tp_modsrc1"), 7.0f);
    EXPECT_EQ (slot1.depthKnob.getTextValueSuffix(), "3");
    EXPECT_EQ (depthKnobColour (slot1, juce::Slider::textBoxTextColourId), macro);
    EXPECT_EQ (depthKnobColour (slot1, juce::Slider::trackColourId), macro);
    EXPECT_EQ (arc (0), macro);
    EXPECT_EQ (arc (1).getAlpha(), 0);
}

TEST_F (Slots, aUnitTileLightsTheSlotWhileOverItAndAssignsItsUnitOnDrop)
{
    const auto slotBg = slot2.slotBg;

    slot2.itemDragEnter (drag ("Mod2"));
    // The hover colour is the unit colour made brighter by 0.3. For red: 255 - 255 / 1.3 = 58.8,
    // cut to 58, which is 3a.
    EXPECT_EQ (depthKnobColour (slot2, juce::Slider::backgroundColourId), juce::Colour (0xff3aa380));
    EXPECT_EQ (unit2.brighter (0.3f), juce::Colour (0xff3aa380));
    slot2.itemDragExit (drag ("Mod2"));
    EXPECT_EQ (depthKnobColour (slot2, juce::Slider::backgroundColourId), slotBg);

    slot2.itemDragEnter (drag ("Mod2"));
    // No exit call follows the drop, so the drop itself has to put the background back.
    slot2.itemDropped (drag ("Mod2"));
    EXPECT_EQ (param ("fx_tp_modsrc2"), 2.0f);
    EXPECT_EQ (slot2.depthKnob.getTextValueSuffix(), "2");
    // The unit colour made brighter by 0.35; for red, 255 - 255 / 1.35 = 66, which is 42. The
    // macro above keeps its text colour unchanged.
    EXPECT_EQ (depthKnobColour (slot2, juce::Slider::textBoxTextColourId), juce::Colour (0xff42a684));
    EXPECT_EQ (depthKnobColour (slot2, juce::Slider::backgroundColourId), slotBg);
    EXPECT_EQ (arc (1), unit2);
    EXPECT_EQ (arc (0).getAlpha(), 0);
}

TEST_F (Slots, onlyTheTwelveSourceNamesAreAcceptedAndNotByADisabledSlot)
{
    // Near misses: numbers just outside 1 to 4 and 1 to 8, another case, a missing number, an
    // empty name and an inner space.
    for (const char* name : { "Mod5", "Macro9", "Mod0", "mod1", "Macro", "", "Macro 3" })
    {
        EXPECT_FALSE (slot1.isInterestedInDragSource (drag (name))) << name;
        // Enter and drop are called although the slot has refused the tile, so both must check the
        // name themselves.
        slot1.itemDragEnter (drag (name));
        slot1.itemDropped (drag (name));
        EXPECT_EQ (param ("fx_tp_modsrc1"), 0.0f) << name;
        EXPECT_EQ (depthKnobColour (slot1, juce::Slider::backgroundColourId), slot1.slotBg) << name;
    }

    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (FxModKnob::sourceForDescription ("Mod" + juce::String (n)), n);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (FxModKnob::sourceForDescription ("Macro" + juce::String (n)), 4 + n);

    // Disabling the whole knob reaches its slots, and a drop called directly is still ignored.
    knob.setEnabled (false);
    EXPECT_FALSE (slot1.isInterestedInDragSource (drag ("Mod1")));
    slot1.itemDropped (drag ("Mod1"));
    EXPECT_EQ (param ("fx_tp_modsrc1"), 0.0f);
}

TEST_F (Slots, theSourceMenuListsClearTheUnitsAndTheMacrosSizedFromTheSlot)
{
    const auto menu = FxModKnob::buildSourceMenu();
    std::vector<std::pair<int, juce::String>> items;
    // The iterator starts before the first item, so next() has to run before getItem().
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        EXPECT_TRUE (it.getItem().isEnabled);
        EXPECT_FALSE (it.getItem().isTicked);
        items.emplace_back (it.getItem().itemID, it.getItem().text);
    }

    // Clear, four units and eight macros make 13. An item's index is its source and its ID is one
    // more, because JUCE reports a dismissed menu as 0.
    ASSERT_EQ (items.size(), 13u);
    EXPECT_EQ (items[0], std::make_pair (1, juce::String ("Clear")));
    EXPECT_EQ (items[1], std::make_pair (2, juce::String ("Mod Unit 1")));
    EXPECT_EQ (items[4], std::make_pair (5, juce::String ("Mod Unit 4")));
    EXPECT_EQ (items[5], std::make_pair (6, juce::String ("Macro 1")));
    EXPECT_EQ (items[12], std::make_pair (13, juce::String ("Macro 8")));

    // Created before the click, so that it records the menu the click opens and can answer it.
    qmtest::MenuRecorder menus;
    slot1.depthKnob.mouseDown (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.count(), 1);
    const int w = slot1.getWidth();
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 3 * w);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), w);
    EXPECT_EQ (menus.lastOptions().getMaximumNumColumns(), 8);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &slot1.depthKnob);

    // Item r sets source r - 1.
    menus.choose (8);
    // Item 8 is "Macro 3", source 7.
    EXPECT_EQ (param ("fx_tp_modsrc1"), 7.0f);
    EXPECT_EQ (arc (0), macro);
}

TEST_F (Slots, clearEmptiesTheSlotAndItsArc)
{
    slot1.setSrcVal (3);
    slot1.setValue (0.6);
    // Makes sure there is a depth to clear; otherwise the zero expected at the end would prove
    // nothing.
    ASSERT_NE ((double) knob.valueKnob.getProperties()["Mod1"], 0.0);

    qmtest::MenuRecorder menus;
    slot1.depthKnob.mouseDown (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::rightButtonModifier));
    // Item 1 is "Clear". It resets the depth along with the source, and the arc's depth in the
    // value knob's "Mod1" property follows.
    menus.choose (1);

    EXPECT_EQ (param ("fx_tp_modsrc1"), 0.0f);
    EXPECT_EQ (param ("fx_tp_moddep1"), 0.0f);
    EXPECT_EQ (slot1.depthKnob.getTextValueSuffix(), "");
    EXPECT_EQ (arc (0), juce::Colour (0x00000000));
    EXPECT_EQ ((double) knob.valueKnob.getProperties()["Mod1"], 0.0);
}

TEST_F (Slots, theMenuOpensOnlyForAnEnabledSlotInAnEditorAndALateAnswerForAGoneSlotDoesNothing)
{
    qmtest::MenuRecorder menus;

    // A dismissed menu changes nothing; a left click drags the depth as usual.
    slot1.setSrcVal (2);
    slot1.depthKnob.mouseDown (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::rightButtonModifier));
    menus.choose (0);
    EXPECT_EQ (param ("fx_tp_modsrc1"), 2.0f);
    slot1.depthKnob.mouseDown (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::leftButtonModifier));
    slot1.depthKnob.mouseUp (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::leftButtonModifier));
    // Still the one menu from the right click; the left click opened none.
    EXPECT_EQ (menus.count(), 1);

    knob.setEnabled (false);
    slot1.depthKnob.mouseDown (qmtest::mouseEvent (slot1.depthKnob, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (menus.count(), 1);
    knob.setEnabled (true);

    // This knob has no editor above it, so its right click leaves the count at 1.
    QmModulatableKnob outside;
    outside.modSlot1.depthKnob.mouseDown (qmtest::mouseEvent (outside.modSlot1.depthKnob, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (menus.count(), 1);

    // The host reloads meanwhile and the panel is rebuilt: the answer finds no slot.
    auto rebuilt = std::make_unique<QmModulatableKnob>();
    editor.addAndMakeVisible (*rebuilt);
    rebuilt->setBounds (100, 10, 60, 100);
    rebuilt->setAttachments (state, "fx_tp");
    rebuilt->modSlot2.depthKnob.mouseDown (qmtest::mouseEvent (rebuilt->modSlot2.depthKnob, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.count(), 2);
    rebuilt.reset();
    // Item 5 would store source 4. The fixture's knob keeps the parameter in use, so a late write
    // would show up in it.
    menus.choose (5);
    EXPECT_EQ (param ("fx_tp_modsrc2"), 0.0f);
}

TEST_F (Slots, depthsSnapToTheMiddleOnlyStrictlyInsideItsBand)
{
    // The lower edge 0.495 itself stays as it is, while 0.4951 snaps. The band lies around +0.5
    // alone: -0.5003 is not drawn to -0.5.
    const std::pair<double, double> cases[] = {
        { 0.5003, 0.5 }, { 0.4951, 0.5 }, { 0.5049, 0.5 }, { 0.495, 0.495 }, { 0.506, 0.506 }, { -0.5003, -0.5003 },
    };

    for (const auto& [attempt, result] : cases)
        EXPECT_EQ (slot1.depthKnob.snapValue (attempt, juce::Slider::absoluteDrag), result) << attempt;
}

TEST_F (Slots, sourcesOutsideTheTableAreLimitedBeforeTheyPickLabelAndColour)
{
    // Fractions are cut off, so 4.99 gives 4, and finite values are limited to 0 to 12. NaN and
    // infinity give 0, whereas the large but finite 1.0e9 gives 12.
    const std::pair<double, int> cases[] = { { -3.0, 0 }, { 0.9, 0 }, { 4.99, 4 }, { 12.0, 12 },
                                             { 13.0, 12 }, { 1.0e9, 12 }, { std::nan (""), 0 }, { INFINITY, 0 } };

    for (const auto& [value, source] : cases)
        EXPECT_EQ (FxModKnob::validSource (value), source) << value;

    // An unbound slot whose holder was given a wider range still shows a macro.
    FxModKnob loose;
    loose.sourceSlider.setRange (0.0, 40.0, 1.0);
    // The synchronous notification runs the slot's update before the next line. 33 is limited to
    // 12, which is macro 12 - 4 = 8.
    loose.sourceSlider.setValue (33.0, juce::sendNotificationSync);
    EXPECT_EQ (loose.depthKnob.getTextValueSuffix(), "8");
    EXPECT_EQ (loose.depthKnob.findColour (juce::Slider::trackColourId), macro);
    EXPECT_TRUE (loose.isModAssignActive());
}

TEST_F (Slots, theColourSetAndStyleChoicesOfASlot)
{
    slot1.setSrcVal (4);
    EXPECT_EQ (arc (0), juce::Colour (0xffb20c87));

    // Each set is chosen first and then shown by updateModTargetDisp. Set 7 gives source 4 the
    // same colour as set 1.
    slot1.setModTrkColorSet (1);
    slot1.updateModTargetDisp();
    EXPECT_EQ (arc (0), juce::Colour (0xffaf0082));
    slot1.setModTrkColorSet (7);
    slot1.updateModTargetDisp();
    EXPECT_EQ (arc (0), juce::Colour (0xffaf0082));

    // Addresses are compared because the slot must use the very style object it holds, not one
    // that merely looks the same.
    EXPECT_EQ (&slot1.depthKnob.getLookAndFeel(), &slot1.modKnob3Style.get());
    slot1.setLnf (1);
    EXPECT_EQ (&slot1.depthKnob.getLookAndFeel(), &slot1.modKnob2Style.get());
    slot1.setLnf (0);
    EXPECT_EQ (&slot1.depthKnob.getLookAndFeel(), &slot1.modKnob3Style.get());

    slot1.setOutlineColor (juce::Colour (0xff112233));
    EXPECT_EQ (depthKnobColour (slot1, juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff112233));
    slot1.setDispBgColor (juce::Colour (0xff445566));
    EXPECT_EQ (depthKnobColour (slot1, juce::Slider::textBoxBackgroundColourId), juce::Colour (0xff445566));
}
} // namespace
