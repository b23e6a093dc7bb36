/*
 * Drives the controls of the sequencer frame from both ends. A test writes a parameter as the host
 * would and reads what the widget shows, or works the widget and reads the parameter back as a
 * plain value. The tests build an EditorRig, open it and reach the panels through its frame, apart
 * from two checks that use a bare CtrlPanel and a bare ResetKnob. Choice buttons light up at a
 * later poll and the reset entry box opens through the message queue, so those tests pump messages
 * before they look. Knob texts and synchronous notifications are read straight after the write.
 */
#include "SeqFrameRig.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/widgets/QmResetCountWndw.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using qmtest::hostSet;
using qmtest::plainValue;

TEST (ChoiceButtons, theHostsValueLightsAtThePollAndIsNeverWrittenBack)
{
    EditorRig rig;
    rig.open();
    auto& dir = rig.frame().getCtrlPanel().getAcidPanel().dirButton;
    EXPECT_EQ (dir.getTexts(), juce::StringArray ({ ">", "<", "><1", "><2", "R1", "R2" }));
    EXPECT_TRUE (dir.getChoice (0).getToggleState());

    hostSet (rig.processor, "seq_dir", 3.0f);
    // The counter starts listening after the host's write, so that write is not counted. The zero
    // expected further down therefore covers both the poll that lights the button and the click on
    // the choice that is already lit.
    qmtest::WriteCounter writes (rig.processor, "seq_dir");
    EXPECT_FALSE (dir.getChoice (3).getToggleState()); // shown by the next poll
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return dir.getChoice (3).getToggleState(); }));
    EXPECT_EQ (dir.getChoice (3).getButtonText(), "><2");
    EXPECT_FALSE (dir.getChoice (0).getToggleState());

    // Clicking the lit choice writes nothing; another choice writes its number.
    qmtest::click (dir.getChoice (3));
    EXPECT_EQ (writes.writes, 0);
    qmtest::click (dir.getChoice (5));
    EXPECT_EQ (plainValue (rig.processor, "seq_dir"), 5.0f);
    EXPECT_EQ (writes.writes, 1);
    EXPECT_EQ (dir.getChoice (2).paramId, "seq_dir");
}

TEST (ChoiceButtons, clockTypeFollowsItsOwnParameterWhateverIdItIsGiven)
{
    EditorRig rig;
    rig.open();
    // Declared after the rig and so destroyed before it, which keeps the processor's value tree
    // alive for as long as the button is attached to it.
    ClockTypeButton type;
    // The id passed here is deliberately the wrong one: the button must ignore it and bind to
    // "seq_clktype", which the paramId check below confirms.
    type.setAttachment (rig.processor.getValueTreeState(), "seq_dir");

    hostSet (rig.processor, "seq_clktype", 2.0f);
    // The result of the wait is not used. If the poll does not arrive in time, the expectation on
    // the next line reports it.
    qmtest::pumpMessagesUntil ([&] { return type.getChoice (2).getToggleState(); });
    EXPECT_TRUE (type.getChoice (2).getToggleState());
    EXPECT_EQ (type.getChoice (0).paramId, "seq_clktype");
    EXPECT_EQ (type.getTexts(), juce::StringArray ({ "-", "T", "D" }));
}

TEST (ChoiceButtons, wordingsOfTheGlobalStepAndDarkSelectors)
{
    EditorRig rig;
    rig.open();
    auto& ctrl = rig.frame().getCtrlPanel();

    EXPECT_EQ (ctrl.getEuclidPanel().veloSelector.getTexts(), juce::StringArray ({ "Global", "Track" }));
    EXPECT_EQ (ctrl.getEuclidPanel().gateSelector.getChoice (1).getButtonText(), "Track");
    EXPECT_EQ (ctrl.getM5816Panel().gateSelector.getTexts(), juce::StringArray ({ "Global", "Step" }));
    EXPECT_EQ (ctrl.getStep16Panel().veloSelector.getTexts(), juce::StringArray ({ "Global", "Step" }));
    EXPECT_EQ (ctrl.getM5816Panel().veloSelector.getKind(), 0);
    EXPECT_EQ (ctrl.getM5816Panel().gateSelector.getKind(), 1);

    EXPECT_EQ (ctrl.getDarkPanel().dir1.getTexts(), juce::StringArray ({ ">", "<", "?" }));
    EXPECT_EQ (ctrl.getDarkPanel().oct2.getTexts(), juce::StringArray ({ "-1", "0", "+1" }));
    // No host write comes before this, so the lit choice shows the parameter's initial value. The
    // value is an index into the texts, not an octave: 0 is "-1", 1 is "0" and 2 is "+1".
    EXPECT_TRUE (ctrl.getDarkPanel().oct1.getChoice (1).getToggleState()); // value 1 lights "0"
    EXPECT_EQ (ctrl.getDarkPanel().oct1.getChoice (0).getTooltip(), "Sets the row octave +/- 1octave");
}

TEST (ControlPanels, aSharedKnobReadsTheSameTextOnEveryPanel)
{
    EditorRig rig;
    rig.open();
    auto& ctrl = rig.frame().getCtrlPanel();

    struct Case
    {
        const char* caption;
        const char* id;
        float value;
        const char* text;
    };

    // Each row is checked on all six panels, so a caption belongs here only if every panel has a
    // knob for it. The two Reset rows pin both forms of that text: a count of 0 reads as dashes, a
    // count of 16 as the plain number.
    const Case cases[] {
        { "Shuffle", "seq_shuffle", 0.75f, "+50%" }, { "Velo", "seq_velo", 1.0f, "127" },
        { "Gate", "seq_gate", 0.5f, "50%" },         { "Reset", "seq_reset", 0.0f, "----" },
        { "Reset", "seq_reset", 16.0f, "16" },       { "P-Shift", "seq_pshift", 7.0f, "+7st" },
    };

    for (const auto& c : cases)
    {
        // No messages are pumped between this write and the reading below, so the knobs on all the
        // panels, including those not in front, have to take the new value synchronously.
        hostSet (rig.processor, c.id, c.value);

        for (int mode = 0; mode < 6; ++mode)
        {
            auto* knob = ctrl.getPanel (mode).findKnob (c.caption);
            // Has to be an ASSERT: findKnob returns null for a caption the panel lacks, and the
            // next line dereferences the result.
            ASSERT_NE (knob, nullptr) << c.caption << " on panel " << mode;
            EXPECT_EQ (knob->valueKnob.getTextFromValue (knob->valueKnob.getValue()), c.text)
                << c.caption << " on panel " << mode;
        }
    }

    // Start and Size hold zero-based values and show them one higher: 0 reads "1" and 15 reads
    // "16". The last two checks pin that findKnob answers null for a knob a panel does not have.
    EXPECT_EQ (ctrl.getAcidPanel().findKnob ("Start")->valueKnob.getTextFromValue (0.0), "1");
    EXPECT_EQ (ctrl.getM5816Panel().findKnob ("Size")->valueKnob.getTextFromValue (15.0), "16");
    EXPECT_EQ (ctrl.getHexaPanel().findKnob ("Acc")->valueKnob.getTextFromValue (1.0), "100%");
    EXPECT_EQ (ctrl.getEuclidPanel().findKnob ("Acc"), nullptr);
    EXPECT_EQ (ctrl.getDarkPanel().findKnob ("Start"), nullptr);
}

TEST (ControlPanels, darkKnobRangeTextsAndTheSnapStateReachTheDarkEditor)
{
    EditorRig rig;
    // Written before the editor opens, so the frame is built with mode 1 already chosen.
    hostSet (rig.processor, "seq_mode", 1.0f);
    rig.open();
    auto& dark = rig.frame().getCtrlPanel().getDarkPanel();
    auto& editor = *rig.frame().getDarkPanel();

    EXPECT_EQ (dark.rangeKnob.valueKnob.getTextFromValue (0.0), "1oct");
    EXPECT_EQ (dark.rangeKnob.valueKnob.getTextFromValue (4.0), "5oct");

    EXPECT_FALSE (editor.getMwSnapState());
    hostSet (rig.processor, "darkseq_knobrng", 2.0f);
    // The knob's value is one less than its octaves, as the texts above show, so 2 means three
    // octaves, and 3 x 12 semitones gives 36 steps.
    EXPECT_EQ (editor.getUnit (0).getKnob().valueKnob.stepCount, 36.0);

    qmtest::click (dark.snapButton);
    EXPECT_EQ (plainValue (rig.processor, "darkseq_mwsnap"), 1.0f);
    // The snap state is checked in both directions: the click has to pass through the parameter to
    // the dark editor and on to its units, with unit 15 as the sample, and a host write of 0 has
    // to clear it again without a click.
    EXPECT_TRUE (editor.getMwSnapState());
    EXPECT_TRUE (editor.getUnit (15).getKnob().valueKnob.wheelStepMode);
    hostSet (rig.processor, "darkseq_mwsnap", 0.0f);
    EXPECT_FALSE (editor.getMwSnapState());
    EXPECT_EQ (dark.snapButton.paramId, "darkseq_mwsnap");
}

TEST (ControlPanels, stepSkipButtonSwitchesItsParameter)
{
    EditorRig rig;
    rig.open();
    auto& panel = rig.frame().getCtrlPanel().getStep16Panel();

    qmtest::click (panel.skipModeButton);
    EXPECT_EQ (plainValue (rig.processor, "step16_revskip"), 1.0f);
    hostSet (rig.processor, "step16_revskip", 0.0f);
    EXPECT_FALSE (panel.skipModeButton.getToggleState());
    EXPECT_EQ (panel.skipModeButton.paramId, "step16_revskip");

    rig.frame().colorIndex = 6;
    // Setting colorIndex alone is not enough here; colorMapping() is the call that hands the
    // colours of the new index to the panels, and the button's "bgcolor" property is read right
    // after it.
    rig.frame().colorMapping();
    EXPECT_EQ (panel.skipModeButton.getProperties()["bgcolor"].toString(),
               QmPelorin2_ColorTheme().panelBg[6].toString());
}

TEST (ControlPanels, aPanelWithoutHeightGivesNoNegativeSizes)
{
    EditorRig rig;
    rig.open();
    auto& ctrl = rig.frame().getCtrlPanel();

    for (int mode = 0; mode < 6; ++mode)
        for (auto size : { juce::Point<int> (170, 0), juce::Point<int> (0, 320), juce::Point<int> (3, 3) })
        {
            auto& panel = ctrl.getPanel (mode);
            // setSize lays the children out before it returns, so their bounds can be read at
            // once. The three sizes take away the height, then the width, then leave 3 x 3 pixels,
            // where subtracting a margin without a lower limit would give a negative size.
            panel.setSize (size.x, size.y);

            for (auto* child : panel.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0) << mode;
                EXPECT_GE (child->getHeight(), 0) << mode;
            }
        }

    // A panel with no frame or processor around it has no mode to follow, so the call must return
    // normally and leave the first tab selected.
    CtrlPanel alone;
    alone.seqModeIsChanged();
    EXPECT_EQ (alone.getCurrentTabIndex(), 0);
}

//==============================================================================
TEST (ResetKnob, typedTextSetsTheCountWithinItsRange)
{
    EditorRig rig;
    rig.open();
    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;

    struct Case
    {
        const char* typed;
        float count;
    };

    // The rows cover the limits and the parsing. 5000 is cut to the top of the range, 1024, and -3
    // is raised to 0. Text that is no finite number, "nan" and "inf" included, counts as 0, and
    // spaces around a number are ignored.
    for (const auto& c : { Case { "16", 16 }, Case { "5000", 1024 }, Case { "-3", 0 }, Case { "abc", 0 },
                           Case { "nan", 0 }, Case { "inf", 0 }, Case { " 7 ", 7 } })
    {
        // Starting each row from 100 proves that the entry did write: a result of 0 for "abc"
        // cannot be a value left over from the row before.
        hostSet (rig.processor, "seq_reset", 100.0f);
        EXPECT_TRUE (knob.applyTypedCount (c.typed));
        EXPECT_EQ (plainValue (rig.processor, "seq_reset"), c.count) << c.typed;
    }

    // Empty text is the one entry that is refused. It returns false and writes nothing, so the 7
    // from the last row of the loop is still there.
    EXPECT_FALSE (knob.applyTypedCount (""));
    EXPECT_EQ (plainValue (rig.processor, "seq_reset"), 7.0f);
}

TEST (ResetKnob, aLeftPressOnTheValueAreaOpensTheEntryAndReturnSetsTheCount)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;
    const auto inside = knob.knobBounds.getCentre().toFloat();

    // Two presses that must not open the box: a right press inside the value area, and a left
    // press at y = 1000, far below it. Opening is asynchronous, so the messages are pumped before
    // the null check; without that the check would pass even if a box were on its way.
    knob.mouseDown (qmtest::mouseEvent (knob, juce::ModifierKeys::rightButtonModifier, inside));
    knob.mouseDown (qmtest::mouseEvent (knob, juce::ModifierKeys::leftButtonModifier, { 1.0f, 1000.0f }));
    qmtest::pumpMessages (30);
    EXPECT_EQ (knob.getOpenBox(), nullptr);

    // A drag over the value area never turns it.
    const double before = knob.valueKnob.getValue();
    knob.mouseDrag (qmtest::mouseEvent (knob, juce::ModifierKeys::leftButtonModifier, inside.translated (0, -40)));
    EXPECT_EQ (knob.valueKnob.getValue(), before);

    knob.mouseDown (qmtest::mouseEvent (knob, juce::ModifierKeys::leftButtonModifier, inside));
    qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() != nullptr; });
    auto* box = knob.getOpenBox();
    ASSERT_NE (box, nullptr);
    // The box is a child of the editor and not of the knob, so it is not clipped to the knob's
    // bounds.
    EXPECT_EQ (box->getParentComponent(), &editor);
    auto* window = dynamic_cast<QmResetCountWndw*> (box->getChildComponent (0));
    ASSERT_NE (window, nullptr);

    // Sized from the frame's height in editor pixels: 0.35 and 0.18 of 417.
    EXPECT_EQ (window->getWidth(), 145);
    // 0.35 x 417 is 145.95 and 0.18 x 417 is 75.06; both lose their fraction, which gives 145 x
    // 75.
    EXPECT_EQ (window->getHeight(), 75);

    window->getEditor().setText ("4");
    window->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The count and the closing of the box are waited for separately, since neither has to be done
    // when keyPressed returns.
    qmtest::pumpMessagesUntil ([&] { return plainValue (rig.processor, "seq_reset") == 4.0f; });
    EXPECT_EQ (plainValue (rig.processor, "seq_reset"), 4.0f);
    qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() == nullptr; });
    EXPECT_EQ (knob.getOpenBox(), nullptr);
}

TEST (ResetKnob, returnAfterTheEditorClosedWritesNothing)
{
    EditorRig rig;
    rig.open();
    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;
    knob.openResetCountWndw();
    qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() != nullptr; });
    ASSERT_NE (knob.getOpenBox(), nullptr);
    // A SafePointer turns null when its component is deleted, so the test can ask after the close
    // whether the window still exists without touching freed memory.
    juce::Component::SafePointer<QmResetCountWndw> window (
        dynamic_cast<QmResetCountWndw*> (knob.getOpenBox()->getChildComponent (0)));
    ASSERT_NE (window, nullptr);
    window->getEditor().setText ("12");

    rig.close();

    if (window != nullptr)
        window->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // Gives a write posted by the close or by the key press time to arrive before the count is
    // checked; the typed 12 must not have replaced the initial 0.
    qmtest::pumpMessages (50);
    EXPECT_EQ (window, nullptr); // the box went with the knob
    EXPECT_EQ (plainValue (rig.processor, "seq_reset"), 0.0f);
}

TEST (ResetKnob, withoutAFrameNothingOpens)
{
    ResetKnob knob;
    knob.setSize (60, 80);
    knob.openResetCountWndw();
    qmtest::pumpMessages (20);
    EXPECT_EQ (knob.getOpenBox(), nullptr);
}

//==============================================================================
TEST (ClockPanel, divisionChannelsAndMomentaryCommands)
{
    EditorRig rig;
    rig.open();
    auto& clock = rig.frame().getClockPanel();

    EXPECT_EQ (clock.clockKnob.getTextFromValue (clock.clockKnob.getValue()), "1/16");
    EXPECT_EQ (clock.clockKnob.getTextFromValue (0.0), "8/1");
    EXPECT_EQ (clock.clockKnob.getTextFromValue (9.0), "1/64");
    EXPECT_EQ (clock.clockKnob.paramId, "seq_clock");

    ASSERT_EQ (clock.channelBox.getNumItems(), 16);
    EXPECT_EQ (clock.channelBox.getItemText (0), "CH 1");
    EXPECT_EQ (clock.channelBox.getItemText (15), "CH 16");
    // With a synchronous notification the parameter is written before the call returns. The
    // parameter holds the item's index, so "CH 3" is stored as 2.
    clock.channelBox.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (rig.processor, "seq_midich"), 2.0f);

    auto& restart = clock.restartButton;
    // The press and the release are sent separately because the command lasts as long as the
    // button is held: the value goes to 1 on the press, has to stay there while messages run, and
    // falls back to 0 on the release.
    restart.mouseDown (qmtest::mouseEvent (restart, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (plainValue (rig.processor, "seq_restart"), 1.0f);
    qmtest::pumpMessages (30);
    EXPECT_EQ (plainValue (rig.processor, "seq_restart"), 1.0f); // held
    restart.mouseUp (qmtest::mouseEvent (restart, juce::ModifierKeys::noModifiers));
    EXPECT_EQ (plainValue (rig.processor, "seq_restart"), 0.0f);

    // The recorder has to exist before the right press so that it can catch the menu. The press
    // must offer "Midi Learn" without the two button-mode items, and must not fire the resync
    // command, so its value stays 0.
    qmtest::MenuRecorder menus;
    clock.resyncButton.mouseDown (qmtest::mouseEvent (clock.resyncButton, juce::ModifierKeys::rightButtonModifier));
    juce::StringArray texts;
    for (const auto& item : menus.items())
        texts.add (item.text);
    EXPECT_TRUE (texts.contains ("Midi Learn"));
    EXPECT_FALSE (texts.contains ("Momentary"));
    EXPECT_FALSE (texts.contains ("Toggle"));
    EXPECT_EQ (plainValue (rig.processor, "seq_resync"), 0.0f);

    clock.setSkinmode (6);
    EXPECT_EQ (clock.typeSelector.getChoice (1).findColour (juce::TextButton::buttonColourId),
               QmPelorin2_ColorTheme().panelBg[6]);
}
} // namespace
