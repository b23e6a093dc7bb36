/*
 * Drives the modulation strip on real processors and checks both directions: parameter writes and
 * levels that change what the strip shows, and control gestures that change parameters, stored
 * modes or the notes played. The fixture tests use a bare strip outside any editor, with a
 * processor of their own. The mode menu and the floating window need an editor, so those tests
 * open one and either put a strip in it or use the frame's own. Meters move only when a test calls
 * the strip's timer callback, while triggered clicks are posted and need messages pumped before
 * their effect can be checked.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"

#include "../../plugin/PlayingHost.h"
#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "../base/EditorRig.h"
#include "ModParams.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmPelo2_ModMainPanel.h"

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// A processor with the strip built and attached as the sequencer frame does it, laid out at
// the frame's bottom-page size.
struct StripRig
{
    // The strip is built directly on the processor's state tree and signal state, and the rig
    // keeps only a reference to the processor, so the processor must outlive the rig.
    explicit StripRig (Proc& p) : processor (p), strip (p.uiStateTree, p.modSigState)
    {
        strip.setAttachments (p.getValueTreeState());
        strip.setSize (1100, 160);
    }

    void setParam (const juce::String& id, float value) { qmtest::setModParam (processor, id, value); }
    float param (const juce::String& id) { return qmtest::modParam (processor, id); }

    // Members are built in the order declared and destroyed in reverse, so the holder exists
    // before the strip and outlives it.
    QmDefaultLookAndFeelHolder look;
    Proc& processor;
    QmPelo2_ModMainPanel strip;
};

// GoogleTest builds a new fixture for each test, so levels and parameters set in one do not leak
// into the next. The processor is declared before the rig that refers to it, which makes the rig
// go first on destruction.
struct ModStrip : ::testing::Test
{
    Proc processor;
    StripRig rig { processor };
};

juce::MouseEvent left (juce::Component& c) { return qmtest::mouseEvent (c, juce::ModifierKeys::leftButtonModifier); }
juce::MouseEvent right (juce::Component& c) { return qmtest::mouseEvent (c, juce::ModifierKeys::rightButtonModifier); }
} // namespace

TEST_F (ModStrip, aUnitSwitchedOffShowsOnlyItsPowerToggleWhereverTheChangeComesFrom)
{
    // Panels count from 0 but parameter ids from 1, so panel 1 is the tile of mod_unit2_onoff.
    auto& tile = rig.strip.getUnitPanel (1);
    // Reads the flags afresh at each call, in the order meter, drag handle, editor button, power
    // button. isVisible gives a component's own flag and not whether it is on screen, so this
    // works for a strip without a window.
    auto shown = [&] { return std::array<bool, 4> { tile.meter.isVisible(), tile.dragHandle.isVisible(),
                                                    tile.editorButton.isVisible(), tile.powerButton.isVisible() }; };
    EXPECT_EQ (shown(), (std::array<bool, 4> { false, false, false, true })) << "units 2 to 4 start off";
    EXPECT_TRUE (rig.strip.getUnitPanel (0).meter.isVisible()) << "unit 1 starts on";

    rig.setParam ("mod_unit2_onoff", 1.0f);
    EXPECT_EQ (shown(), (std::array<bool, 4> { true, true, true, true }));

    rig.setParam ("mod_unit2_onoff", 0.0f);
    EXPECT_EQ (shown(), (std::array<bool, 4> { false, false, false, true }));
    EXPECT_TRUE (rig.strip.getUnitPanel (0).meter.isVisible()) << "other tiles stay";

    rig.setParam ("mod_unit2_onoff", 1.0f);
    EXPECT_EQ (shown(), (std::array<bool, 4> { true, true, true, true }));

    // A click on the toggle does the same and reaches the parameter.
    tile.powerButton.triggerClick();
    // triggerClick only posts the click, so nothing has changed yet when it returns. Waiting for
    // the meter's flag ends as soon as the tile has reacted.
    qmtest::pumpMessagesUntil ([&] { return ! tile.meter.isVisible(); });
    EXPECT_EQ (rig.param ("mod_unit2_onoff"), 0.0f);
    EXPECT_FALSE (tile.meter.isVisible());
}

TEST_F (ModStrip, metersFollowTheUnitLevelsLimitedAndRebuildOnlyOnChange)
{
    auto& meter = rig.strip.getUnitPanel (0).meter;
    const float width = (float) meter.getWidth();
    // On a very narrow meter all the expected widths would fall together within the 0.01
    // tolerance, and the cases below would prove nothing.
    ASSERT_GT (width, 20.0f);

    struct Case { float level, barFraction; };
    // 1.5 is limited to the full width and -1 to an empty bar. The last case follows the empty
    // one, so it also shows that the bar grows again from nothing.
    for (auto c : { Case { 0.7f, 0.7f }, Case { 1.5f, 1.0f }, Case { -1.0f, 0.0f }, Case { 0.25f, 0.25f } })
    {
        processor.modSigState.setLevel (0, c.level);
        // setLevel only stores the level; the strip takes it over in its timer callback. Calling
        // that by hand makes one tick per check, independent of real time.
        rig.strip.timerCallback (0);
        EXPECT_NEAR (meter.barPath.getDrawableBounds().getWidth(), c.barFraction * width, 0.01f) << c.level;

        // Read after the first tick with this level, so only a rebuild caused by the repeated tick
        // can change the count.
        const int rebuilds = meter.getRebuildCount();
        rig.strip.timerCallback (0);
        EXPECT_EQ (meter.getRebuildCount(), rebuilds) << "the same level again rebuilds nothing";
    }

    // A level past 1 twice in a row: the second is the same shown value, so nothing happens.
    processor.modSigState.setLevel (0, 1.5f);
    rig.strip.timerCallback (0);
    // The comparison has to use the limited value. If the raw 1.5 were compared with the shown 1,
    // every tick would look like a change and rebuild the bar.
    const int rebuilds = meter.getRebuildCount();
    rig.strip.timerCallback (0);
    EXPECT_EQ (meter.getRebuildCount(), rebuilds);
}

TEST_F (ModStrip, aResizedMeterKeepsItsLevelAtTheNewWidth)
{
    auto& meter = rig.strip.getUnitPanel (2).meter;
    processor.modSigState.setLevel (2, 0.5f);
    rig.strip.timerCallback (0);

    // Twice the size in both directions, with no timer callback afterwards: the bar can only have
    // the right width if the resize itself rebuilds it from the level the meter kept.
    rig.strip.setSize (2200, 320);
    EXPECT_NEAR (meter.barPath.getDrawableBounds().getWidth(), 0.5f * (float) meter.getWidth(), 0.01f);
}

TEST_F (ModStrip, handlesCarryTheSourcesTheSlotsAccept)
{
    // Collected in a fixed order: the four units, the four knobs, then the four buttons. The knobs
    // carry Macro1 to Macro4, so button i carries Macro(i + 5). Comparing one joined string shows
    // the whole list when a single name is wrong.
    juce::StringArray descriptions;
    for (int u = 0; u < 4; ++u)
        descriptions.add (rig.strip.getUnitPanel (u).dragHandle.getDescription());
    for (int i = 0; i < 4; ++i)
        descriptions.add (rig.strip.getMacroKnobPanel().getUnit (i).dragHandle.getDescription());
    for (int i = 0; i < 4; ++i)
        descriptions.add (rig.strip.getMacroButtonPanel().getUnit (i).dragHandle.getDescription());

    EXPECT_EQ (descriptions.joinIntoString (" "), "Mod1 Mod2 Mod3 Mod4 Macro1 Macro2 Macro3 Macro4 Macro5 Macro6 Macro7 Macro8");
}

TEST_F (ModStrip, macroControlsWriteTheirParametersAndLearnUnderTheirIdentifiers)
{
    auto& knob = rig.strip.getMacroKnobPanel().getUnit (2).knob;
    EXPECT_EQ (knob.paramId, "mod_macro3");
    // The synchronous notification runs the listeners before setValue returns, so the parameter
    // can be read at once without pumping messages.
    knob.setValue (0.75, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.param ("mod_macro3"), 0.75f);

    auto& button = rig.strip.getMacroButtonPanel().getUnit (3).button;
    EXPECT_EQ (button.paramId, "mod_macro8");
    // Button index 3 is macro 3 + 5 = 8. In momentary mode the parameter is 1 only between press
    // and release, so it is read after each of the two calls.
    button.mouseDown (left (button));
    EXPECT_EQ (rig.param ("mod_macro8"), 1.0f);
    button.mouseUp (left (button));
    EXPECT_EQ (rig.param ("mod_macro8"), 0.0f);
}

TEST (ModStripModes, aButtonModeTravelsWithThePluginStateAndIsMomentaryWhenMissing)
{
    // The mode menu opens inside an editor; the strip stands in it as the frame's page does.
    qmtest::EditorRig editorRig;
    auto& processor = editorRig.processor;
    StripRig rig (processor);
    editorRig.open().addAndMakeVisible (rig.strip);
    auto& button = rig.strip.getMacroButtonPanel().getUnit (1).button;   // macro 6
    {
        // The right press opens the mode menu instead of playing the macro. The count of 1
        // confirms that it opened before an item is chosen from it.
        qmtest::MenuRecorder menus;
        button.mouseDown (right (button));
        ASSERT_EQ (menus.count(), 1);
        menus.choose (MomentaryButton::toggleItem);
    }
    // The property name counts the buttons from 1, so unit index 1, which is macro 6, keeps its
    // mode in macrobutton_mode2.
    EXPECT_EQ ((int) processor.uiStateTree.getProperty ("macrobutton_mode2"), 1);
    EXPECT_FALSE (button.momentary);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    Proc reloaded;
    StripRig other (reloaded);
    // The second strip already exists when the state is loaded, so presetChanged is called
    // afterwards to make it take up the stored modes.
    reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
    other.strip.presetChanged();
    EXPECT_FALSE (other.strip.getMacroButtonPanel().getUnit (1).button.momentary);
    // This neighbour was not switched, which shows that modes are restored button by button.
    EXPECT_TRUE (other.strip.getMacroButtonPanel().getUnit (0).button.momentary);

    // A state without the property (and one with text that is no number) brings it back momentary.
    for (const juce::var stored : { juce::var(), juce::var ("toggle") })
    {
        // Removing the property first gives both rounds the same start, and the void round then
        // saves a state without it. In the first round the other strip's button is still in toggle
        // mode from the load above, so the missing property really has to turn it back.
        processor.uiStateTree.removeProperty ("macrobutton_mode2", nullptr);
        if (! stored.isVoid())
            processor.uiStateTree.setProperty ("macrobutton_mode2", stored, nullptr);
        processor.getStateInformation (saved);
        reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
        other.strip.presetChanged();
        EXPECT_TRUE (other.strip.getMacroButtonPanel().getUnit (1).button.momentary) << stored.toString();
    }
}

TEST_F (ModStrip, coloursFollowTheColourMode)
{
    for (int mode : { 0, 3, 7 })
    {
        // Storing the index comes first, then colorMapping hands the matching colours down. The
        // mode is also the index into panelBg. One part from each of the three groups (units,
        // knobs, buttons) is sampled.
        rig.strip.colorIndex = mode;
        rig.strip.colorMapping();
        const auto bg = rig.strip.theme->panelBg[mode];
        EXPECT_EQ (rig.strip.getUnitPanel (3).meter.backgroundColour, bg) << mode;
        EXPECT_EQ (rig.strip.getMacroKnobPanel().getUnit (0).knob.findColour (juce::Slider::backgroundColourId), bg);
        EXPECT_EQ (rig.strip.getMacroButtonPanel().getUnit (0).label.findColour (juce::Label::backgroundColourId), bg);
    }
}

// End to end: macro button 5 drives the transpose effect's first slot through the processor.
TEST (ModStripEndToEnd, macroButtonFiveRaisesTheNotesWhileHeldOrUntilTheNextClickInToggleMode)
{
    qmtest::EditorRig editorRig;
    auto& processor = editorRig.processor;
    StripRig rig (processor);
    editorRig.open().addAndMakeVisible (rig.strip);
    // The 9 agrees with the order of the drag handles: Mod1 to Mod4, Macro1 to Macro4, then Macro5
    // in ninth place.
    ASSERT_TRUE (qmtest::setParam (processor, "fx_tp_modsrc1", 9.0f));   // macro 5
    ASSERT_TRUE (qmtest::setParam (processor, "fx_tp_moddep1", 0.5f));
    qmtest::settle (processor);

    constexpr int bar = 96000;
    // Rendered with source and depth already set but the button up, so a later difference in pitch
    // comes from the macro and not from the slot's setup.
    const auto reference = qmtest::renderNoteOns (processor, bar);
    // Stops the test on a short render; raisedBy calls reference.back(), which is undefined on an
    // empty vector.
    ASSERT_GE (reference.size(), 8u);

    auto notesNow = [&]
    {
        qmtest::settle (processor);
        return qmtest::renderNoteOns (processor, bar);
    };
    // Gives the distance in semitones between the last notes of the two renders. An empty render
    // gives -99, which fails the "> 0" and the "== 0" checks alike. A different number of notes is
    // reported, but the comparison still goes on.
    auto raisedBy = [&] (const std::vector<qmtest::NoteOn>& notes)
    {
        EXPECT_EQ (notes.size(), reference.size());
        // The last note of the bar: the macro has long reached its value there.
        return notes.empty() ? -99 : notes.back().note - reference.back().note;
    };

    auto& button = rig.strip.getMacroButtonPanel().getUnit (0).button;
    button.mouseDown (left (button));
    EXPECT_GT (raisedBy (notesNow()), 0) << "held";
    button.mouseUp (left (button));
    EXPECT_EQ (raisedBy (notesNow()), 0) << "released";

    {
        qmtest::MenuRecorder menus;
        button.mouseDown (right (button));
        menus.choose (MomentaryButton::toggleItem);
    }

    button.mouseDown (left (button));
    // The release belongs to the click: the render must happen with the button up, where a
    // momentary button would already be back at 0.
    button.mouseUp (left (button));
    EXPECT_GT (raisedBy (notesNow()), 0) << "toggled on stays after the release";
    button.mouseDown (left (button));
    button.mouseUp (left (button));
    EXPECT_EQ (raisedBy (notesNow()), 0) << "the next click";
}

// In the editor the tiles' editor buttons open, switch and close the frame's modulation window.
TEST (ModStripInTheEditor, aTileOpensTheWindowOnItsUnitAndClosesItWhenPressedAgain)
{
    QmDefaultLookAndFeelHolder look;
    qmtest::EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    auto& strip = *frame.getModMainPanel();
    // The click is posted, so messages are pumped before the window is looked at.
    auto press = [&] (int unit)
    {
        strip.getUnitPanel (unit).editorButton.triggerClick();
        qmtest::pumpMessages (30);
    };

    // A tile that is switched off hides its editor button, so unit 3 is turned on before its
    // button is pressed.
    rig.processor.getValueTreeState().getParameter ("mod_unit3_onoff")->setValueNotifyingHost (1.0f);
    // The three presses cover the three outcomes: from closed, the window opens on index 2; a
    // press on another tile keeps it open and moves it to index 0; a second press on that same
    // tile closes it.
    press (2);
    ASSERT_TRUE (frame.isModFloatWndwShown());
    EXPECT_EQ (frame.getModFloatingWndw()->getModUnitIndex(), 2);

    press (0);
    EXPECT_TRUE (frame.isModFloatWndwShown());
    EXPECT_EQ (frame.getModFloatingWndw()->getModUnitIndex(), 0);

    press (0);
    EXPECT_FALSE (frame.isModFloatWndwShown());
}
