/*
 * Tests the right-click menu that ties MIDI controllers to controls, the two modes of
 * MomentaryButton, and how FxKnob snaps and steps its value. The LearnMenu tests run an editor on
 * its processor: a synthetic right press opens the menu, MenuRecorder keeps the offered items, and
 * choose() plays the user's answer. The effect is then read from the processor's ccParamMap,
 * midiLearnArmed and midiLearnTarget. A control must be inside the editor and have its paramId
 * before the click for this to work. The remaining tests call the button's or knob's own handlers
 * without an editor.
 */
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/MomentaryButton.h"
#include "gui/widgets/QmMidiLearnMenu.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "SameAddress.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace
{
using Item = qmtest::MenuRecorder::Item;

using qmtest::mouseEvent;

// Sends the press alone, without a release, so the menu has to open on mouse down.
void rightClick (juce::Component& c)
{
    c.mouseDown (mouseEvent (c, juce::ModifierKeys::rightButtonModifier));
}

// Reduces a menu to pairs that one EXPECT_EQ can compare whole, order included. A separator has no
// useful text, so a dash marks its place.
std::vector<std::pair<juce::String, bool>> textsAndEnabled (const std::vector<Item>& items)
{
    std::vector<std::pair<juce::String, bool>> result;
    for (const auto& i : items)
        result.emplace_back (i.separator ? "—" : i.text, i.enabled);
    return result;
}

// The editor is built on the processor, so the processor is declared before it and destroyed after
// it. Two controllers carry the same parameter, which lets the tests see which one is shown and
// which one an unlearn clears.
class LearnMenu : public ::testing::Test
{
protected:
    qmtest::TempHome home; // scales stored by earlier editors stay out
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor { processor };
    qmtest::MenuRecorder menus;

    void SetUp() override
    {
        processor.ccParamMap[74] = "fx_oct_onoff";
        processor.ccParamMap[100] = "fx_oct_onoff";
    }
};

// Every learnable control offers the same menu on a right click and learns through it.
TEST_F (LearnMenu, everyControlShowsItsControllerAndLearnsAndUnlearnsOnTheProcessor)
{
    MappableButton button;
    MappableSlider slider;
    FxKnob knob;
    MomentaryButton clockButton (0);
    // With the mode menu on, this button would offer seven entries instead of the four that all
    // controls share here.
    clockButton.modeMenu = false;

    std::vector<std::pair<juce::Component*, juce::String*>> controls {
        { &button, &button.paramId }, { &slider, &slider.paramId }, { &knob, &knob.paramId },
        { &clockButton, &clockButton.paramId } };

    for (auto [control, paramId] : controls)
    {
        editor.addAndMakeVisible (*control);
        control->setBounds (10, 10, 40, 40);
        // The previous control's unlearn emptied this entry, so each pass has to fill it again.
        processor.ccParamMap[74] = "fx_oct_onoff";

        *paramId = "fx_oct_onoff";
        rightClick (*control);
        EXPECT_EQ (textsAndEnabled (menus.items()),
                   (std::vector<std::pair<juce::String, bool>> {
                       { "Midi Learn", true }, { "Midi UnLearn", true }, { "—", true }, { "Assigned CC: 74", false } }));
        EXPECT_EQ (menus.items()[0].id, 1);
        EXPECT_EQ (menus.items()[1].id, 2);
        EXPECT_EQ (menus.items()[3].id, 3);
        EXPECT_EQ (menus.lastOptions().getTargetComponent(), control);
        EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 85);
        EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 29);

        // Only the controller shown in the menu is released; 100 keeps the same parameter.
        menus.choose (2);
        EXPECT_EQ (processor.ccParamMap[74], "");
        EXPECT_EQ (processor.ccParamMap[100], "fx_oct_onoff");

        *paramId = "seq1set_goct";
        // No controller holds this parameter, so the label shows dashes. Learning then only arms
        // the processor and names the target, and the flag is lowered again so that the later
        // check starts from false.
        rightClick (*control);
        EXPECT_EQ (menus.items()[3].text, "Assigned CC: --");
        menus.choose (1);
        EXPECT_TRUE (processor.midiLearnArmed.load());
        EXPECT_EQ (processor.midiLearnTarget, "seq1set_goct");
        processor.midiLearnArmed = false;

        // Without an identifier nothing can be learnt or unlearnt, and no table entry shows.
        processor.ccParamMap[5] = "";
        // Controller 5 now holds an empty string as well, so a lookup that merely compared the
        // strings would show CC 5.
        paramId->clear();
        rightClick (*control);
        EXPECT_EQ (textsAndEnabled (menus.items()),
                   (std::vector<std::pair<juce::String, bool>> {
                       { "Midi Learn", false }, { "Midi UnLearn", false }, { "—", true }, { "Assigned CC: --", false } }));
        // The recorder can give the answer of a disabled item, so this checks that the handler
        // itself refuses an empty identifier.
        menus.choose (1);
        EXPECT_FALSE (processor.midiLearnArmed.load());

        // All four controls use the same bounds, so just one is in the editor at a time.
        editor.removeChildComponent (control);
    }
}

TEST_F (LearnMenu, theLowerOfTwoControllersShowsAndOtherAnswersChangeNothing)
{
    MappableButton button;
    button.paramId = "fx_oct_onoff";
    editor.addAndMakeVisible (button);
    // With 74 emptied the search has to go on to 100. The test above covers the case where both
    // are set and 74 is shown.
    processor.ccParamMap[74].clear();

    rightClick (button);
    EXPECT_EQ (menus.items()[3].text, "Assigned CC: 100");

    // 0 is a dismissed menu and 3 is the disabled label with the controller number. The menu is
    // opened again after each answer, so the next one has a menu to answer.
    for (const int answer : { 0, 3 })
    {
        menus.choose (answer);
        EXPECT_FALSE (processor.midiLearnArmed.load());
        EXPECT_EQ (processor.ccParamMap[100], "fx_oct_onoff");
        rightClick (button);
    }
}

TEST_F (LearnMenu, aLeftClickIsTheControlsOwnAndAControlOutsideTheEditorShowsNothing)
{
    MappableSlider slider;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // With snapping, a press at x = 190 of 200 would throw the value close to 1. A right click
    // that got through to the slider would therefore show plainly.
    slider.setSliderSnapsToMousePosition (true);
    slider.setRange (0.0, 1.0);
    slider.setBounds (0, 0, 200, 20);
    editor.addAndMakeVisible (slider);

    // A right click never moves the slider, nor does the drag that follows it.
    const juce::Point<float> farRight (190.0f, 10.0f);
    slider.mouseDown (mouseEvent (slider, juce::ModifierKeys::rightButtonModifier, farRight));
    slider.mouseDrag (mouseEvent (slider, juce::ModifierKeys::rightButtonModifier, farRight));
    slider.mouseUp (mouseEvent (slider, juce::ModifierKeys::rightButtonModifier, farRight));
    EXPECT_EQ (slider.getValue(), 0.0);
    // The press, drag and release together open one menu, not one each.
    EXPECT_EQ (menus.count(), 1);

    slider.mouseDown (mouseEvent (slider, juce::ModifierKeys::leftButtonModifier, farRight));
    slider.mouseUp (mouseEvent (slider, juce::ModifierKeys::leftButtonModifier, farRight));
    EXPECT_GT (slider.getValue(), 0.9);
    EXPECT_EQ (menus.count(), 1);

    // This button is not added to the editor, so the count stays at 1 from the slider. The right
    // press must not pass as a click either.
    MappableButton outside;
    outside.paramId = "fx_oct_onoff";
    int clicks = 0;
    outside.onClick = [&] { ++clicks; };
    rightClick (outside);
    EXPECT_EQ (menus.count(), 1);
    EXPECT_EQ (clicks, 0);
}

// The panel is rebuilt while the menu is open, its new knob standing where the old one stood:
// the old knob's answer must not reach the new one.
TEST_F (LearnMenu, anAnswerForAControlThatHasGoneDoesNothing)
{
    qmtest::SameAddress<FxKnob> room;
    auto& gone = room.make();
    gone.paramId = "fx_oct_onoff";
    editor.addAndMakeVisible (gone);
    rightClick (gone);
    ASSERT_EQ (menus.count(), 1);
    room.destroy();

    auto& successor = room.make();
    // The identifier matches the old knob's on purpose: with an empty one a misdirected answer
    // would arm nothing, and the test would pass without proving anything.
    successor.paramId = "fx_oct_onoff";
    editor.addAndMakeVisible (successor);

    menus.choose (1);
    EXPECT_FALSE (processor.midiLearnArmed.load()) << "the answer for the gone knob armed the learning through the knob built in its place";
}

TEST_F (LearnMenu, menusAimedIntoAScaledPanelKeepTheirSizeOnScreen)
{
    editor.setSize (2280, 1300);
    juce::Component mainPanel;
    editor.addAndMakeVisible (mainPanel);
    mainPanel.setBounds (0, 0, 1140, 650);
    // The panel's 1140 x 650 doubled fill the editor's 2280 x 1300. A menu aimed at a control
    // inside is scaled by the panel too, so its sizes are halved beforehand to look the same on
    // screen.
    mainPanel.setTransform (juce::AffineTransform::scale (2.0f));

    MappableButton inside, outside;
    inside.paramId = outside.paramId = "fx_oct_onoff";
    mainPanel.addAndMakeVisible (inside);
    editor.addAndMakeVisible (outside);

    rightClick (inside);
    // 29.5 and 85.5 both round up here, giving one more than the 29 and 85 that the first
    // LearnMenu test expects.
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 30); // 59 / 2, rounded
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 86);       // 171 / 2

    rightClick (outside);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 59);
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 171);
}

TEST (MomentaryButton, momentaryIsOnWhileHeldAndToggleFlipsPerClick)
{
    MomentaryButton button (2);
    EXPECT_TRUE (button.momentary);
    EXPECT_TRUE (button.modeMenu);
    EXPECT_EQ (button.buttonIndex, 2);

    std::vector<bool> seen;
    button.onStateChange = [] {};
    button.onClick = [&] { seen.push_back (button.getToggleState()); };

    const auto left = juce::ModifierKeys::leftButtonModifier;
    button.mouseDown (mouseEvent (button, left));
    EXPECT_TRUE (button.getToggleState());
    button.mouseUp (mouseEvent (button, left));
    EXPECT_FALSE (button.getToggleState());
    // A momentary button clicks twice per press: on going down with the state on, and on release
    // with the state off.
    EXPECT_EQ (seen, (std::vector<bool> { true, false }));

    button.momentary = false;
    seen.clear();
    for (int i = 0; i < 2; ++i)
    {
        button.mouseDown (mouseEvent (button, left));
        button.mouseUp (mouseEvent (button, left));
    }
    // The same list as above, but from two full presses: in toggle mode each press and release
    // gives one click and one flip.
    EXPECT_EQ (seen, (std::vector<bool> { true, false }));
}

TEST_F (LearnMenu, macroButtonMenuChoosesTheModeAndSwitchesAnOnToggleOff)
{
    MomentaryButton button (0);
    button.paramId = "fx_oct_onoff";
    editor.addAndMakeVisible (button);
    // Starts as a toggle that is on, set without notification, so that the switch to momentary has
    // a state to turn off.
    button.momentary = false;
    button.setToggleState (true, juce::dontSendNotification);

    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    rightClick (button);
    EXPECT_TRUE (button.getToggleState()); // the right click itself presses nothing
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 7u);
    EXPECT_EQ (items[3].text, "Assigned CC:  --");
    // The label has id 5 here, since 3 and 4 are the answers for the two modes. In the four-entry
    // menu it has id 3.
    EXPECT_EQ (items[3].id, 5);
    EXPECT_FALSE (items[3].enabled);
    EXPECT_EQ (items[5].text, "Momentary");
    EXPECT_FALSE (items[5].ticked);
    EXPECT_EQ (items[6].text, "Toggle");
    EXPECT_TRUE (items[6].ticked);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 29);

    // Going to momentary while on must also switch the button off, as no release would follow to
    // do it. That change is reported through onClick once.
    menus.choose (3);
    EXPECT_TRUE (button.momentary);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (clicks, 1);

    rightClick (button);
    EXPECT_TRUE (menus.items()[5].ticked);
    menus.choose (4);
    EXPECT_FALSE (button.momentary);
    EXPECT_FALSE (button.getToggleState());

    rightClick (button);
    menus.choose (1);
    EXPECT_EQ (processor.midiLearnTarget, "fx_oct_onoff");
}

// A name on the snapping list pulls values near 0.5 to exactly 0.5. The pull reaches below to
// 0.495 but not to 0.49, and above to 0.5099 but not to 0.52.
TEST (FxKnob, namedKnobsSnapToTheCentreAndOthersDoNot)
{
    FxKnob knob;
    knob.setName ("TP");
    EXPECT_EQ (knob.snapValue (0.495, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (knob.snapValue (0.5099, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (knob.snapValue (0.49, juce::Slider::absoluteDrag), 0.49);
    EXPECT_EQ (knob.snapValue (0.52, juce::Slider::absoluteDrag), 0.52);

    knob.setName ("Velo");
    EXPECT_EQ (knob.snapValue (0.495, juce::Slider::absoluteDrag), 0.495);
}

TEST (FxKnob, steppedWheelModeMovesOneStepPerNotchWithinTheKnobsRange)
{
    struct Case
    {
        // Selects the scale: 0 has twelve steps from 0 to 1, 1 has whole numbers from 0 to 127,
        // and 2 has whole numbers from -60 to 60. The unknown kind 7 yields 0.
        int kind;
        double from, attempt, expected;
    };

    // The attempt gives only the direction, not the distance: from 0.5, which is 6/12, an attempt
    // at 0.2 still lands on 5/12. An attempt equal to the start counts as down.
    const Case cases[] = {
        { 0, 0.5, 0.51, 7.0 / 12 },  { 0, 0.5, 0.2, 5.0 / 12 },   { 0, 0.0, -0.3, 0.0 },
        { 0, 1.0, 1.2, 1.0 },        { 0, 1.0, 0.99, 11.0 / 12 }, { 0, 0.5, 0.5, 5.0 / 12 },
        { 1, 64.0, 70.0, 65.0 },     { 1, 127.0, 128.0, 127.0 },  { 1, 0.0, -1.0, 0.0 },
        { 2, -60.0, -61.0, -60.0 },  { 2, 60.0, 61.0, 60.0 },     { 2, 3.0, 2.5, 2.0 },
        { 7, 0.5, 0.6, 0.0 },
    };

    for (const auto& c : cases)
    {
        FxKnob knob;
        // This name would snap 0.5 to the centre. The case from 0.5 to 0.5 still expects 5/12, so
        // stepping goes before snapping.
        knob.setName ("TP");
        knob.wheelStepMode = true;
        knob.stepKind = c.kind;
        // Steps start from this field, not from the knob's value, which these cases leave unset.
        // The result is written back to it, so successive notches add up.
        knob.lastStepValue = c.from;
        EXPECT_DOUBLE_EQ (knob.snapValue (c.attempt, juce::Slider::notDragging), c.expected)
            << "kind " << c.kind << " from " << c.from;
        EXPECT_DOUBLE_EQ (knob.lastStepValue, c.expected);
    }

    // One notch at a time through the wheel: up at the top stays at 1, the next notch down shows.
    FxKnob knob;
    knob.setRange (0.0, 1.0);
    knob.setValue (1.0);
    knob.wheelStepMode = true;
    knob.lastStepValue = 1.0;
    const juce::MouseWheelDetails up { 0.0f, 0.2f, false, false, false };
    const juce::MouseWheelDetails down { 0.0f, -0.2f, false, false, false };
    knob.mouseWheelMove (mouseEvent (knob, juce::ModifierKeys::noModifiers), up);
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
    // The notch up must have stored the limited 1.0. Had 13/12 been kept, this notch would only
    // come back to 1.0 and seem to do nothing.
    knob.mouseWheelMove (mouseEvent (knob, juce::ModifierKeys::noModifiers), down);
    EXPECT_DOUBLE_EQ (knob.getValue(), 11.0 / 12);
}

} // namespace
