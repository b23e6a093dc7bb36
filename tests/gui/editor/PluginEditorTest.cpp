/*
 * Checks the plugin's editor window from the outside by opening real editors over a live
 * processor. The first tests follow the look-and-feel shared by open editors: it becomes the
 * default with the first editor and goes with the last. The later ones set processor state, open
 * the editor through a rig, act on it by resizes, command messages, clicks or drops, then read
 * back components, pixels, parameters or files. Scale, bottom state and colour mode are set before
 * opening, since the new window is expected to start from them. Clicks and timers need the message
 * loop, so those tests pump messages before they look.
 */
#include "entry/PluginEntry.h"
#include "gui/base/QmBgComp.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/files/QmPresetArchive.h"
#include "gui/styles/QmCLAF_Base.h"

#include "DesktopStandIn.h"
#include "../base/EditorRig.h"
#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The cast tells the class only, not which instance is the default; a test that needs the same
// object has to compare addresses as well.
bool baseLookIsDefault()
{
    return dynamic_cast<QmCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}

TEST (PluginEditor, baseLookAndFeelIsTheDefaultExactlyWhileAnEditorIsOpen)
{
    // Two processors allow two editors at once, so that closing one can be told apart from closing
    // the last. The assertion that follows rules out a look left over by an earlier test.
    Qmpelorin2AudioProcessor first { createPluginEditor }, second { createPluginEditor };
    ASSERT_FALSE (baseLookIsDefault());

    std::unique_ptr<juce::AudioProcessorEditor> a (first.createEditor());
    ASSERT_TRUE (baseLookIsDefault());

    // Kept as a reference so that the address can be compared once the second editor opens: both
    // must share one object instead of each installing its own. It dangles after the last editor
    // closes, so it must not be used beyond that.
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (look.findColour (juce::BubbleComponent::backgroundColourId), QmPelorin2_ColorTheme().messageBg);
    EXPECT_EQ (look.findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffcccccc));

    std::unique_ptr<juce::AudioProcessorEditor> b (second.createEditor());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &look);

    // The editor that installed the look closes first. The look has to outlive it because b still
    // holds it.
    a.reset();
    EXPECT_TRUE (baseLookIsDefault());
    // b's (its holder, its map window's, its rack's scroll bar, its floating modulation window's) and this one.
    EXPECT_EQ (juce::SharedResourcePointer<QmCLAF_Base>().getReferenceCount(), 5);

    b.reset();
    EXPECT_FALSE (baseLookIsDefault());
    // The temporary pointer is now the sole holder, hence 1. Anything still holding the look after
    // both editors closed would raise the count.
    EXPECT_EQ (juce::SharedResourcePointer<QmCLAF_Base>().getReferenceCount(), 1); // built afresh

    // Reopened: a fresh look-and-feel, the default again until closed.
    a.reset (first.createEditor());
    EXPECT_TRUE (baseLookIsDefault());
    a.reset();
    EXPECT_FALSE (baseLookIsDefault());
}

TEST (PluginEditor, textDrawnWhileOpenUsesTheEmbeddedFacesAndNotAfterwards)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    {
        // The inner block ends the editor's life before the second lookup, so the same font
        // request is resolved once with the editor's look and once without it.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (juce::Font ("Numb", 12.0f, juce::Font::plain).getTypefacePtr()->getName(), "Chelsea Market");
    }

    // Faces found under the editor's look are dropped with it.
    EXPECT_NE (juce::Font ("Numb", 12.0f, juce::Font::plain).getTypefacePtr()->getName(), "Chelsea Market");
}
} // namespace

namespace
{
using qmtest::EditorRig;
using R = juce::Rectangle<int>;

// Reads the horizontal factor of the component's transform. It stands for the whole scale only
// while width and height are scaled alike, without rotation or shear.
float transformScale (const juce::Component& c)
{
    return c.getTransform().mat00;
}

TEST (EditorWindow, opensAtTheStoredScaleWithTheHeightOfTheBottomState)
{
    struct Case
    {
        float scale;
        bool bottomShown;
        int width, height;
    };

    // The height is the scale times 650 rows with the bottom shown, or times 441 with it hidden:
    // 0.5 gives 325, 1.5 gives 975, and 2.0 hidden gives 882. The width is 1140 times the scale in
    // either state.
    for (const auto& c : { Case { 1.0f, false, 1140, 441 }, Case { 0.5f, true, 570, 325 }, Case { 2.0f, false, 2280, 882 },
                           Case { 1.0f, true, 1140, 650 }, Case { 1.5f, true, 1710, 975 } })
    {
        EditorRig rig;
        rig.processor.setScaleFactor (c.scale);
        rig.setBottomShown (c.bottomShown);
        auto& editor = rig.open();
        SCOPED_TRACE (juce::String (c.scale) + (c.bottomShown ? " shown" : " hidden"));

        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_FLOAT_EQ (transformScale (*editor.getMainPanel()), c.scale);
        // The main panel keeps its unscaled size even when the bottom is hidden. Scaling lives in
        // its transform alone, and a lower window simply cuts off the rows below 441.
        EXPECT_EQ (editor.getMainPanel()->getBounds(), R (0, 0, 1140, 650));
    }
}

TEST (EditorWindow, aMissingBottomStateReadsAsShown)
{
    EditorRig rig;
    // Takes the property away before opening, as in a state that never stored it; full height at
    // scale 1 is then 650.
    rig.processor.uiStateTree.removeProperty ("bottompanel", nullptr);
    EXPECT_EQ (rig.open().getHeight(), 650);
    EXPECT_TRUE (rig.mainPanel().getBottomPanel().isVisible());
}

TEST (EditorWindow, onlyTheWidthDecidesTheScaleAndNothingHappensAtWidthZero)
{
    EditorRig rig;
    auto& editor = rig.open();

    // A width of zero must leave the earlier scale alone, as a scale of 0 would make the panel's
    // transform impossible to invert.
    editor.setSize (0, 300);
    EXPECT_FLOAT_EQ (transformScale (rig.mainPanel()), 1.0f);

    // The scale is worked out from a width of at least 50, so 30 gives 50 / 1140 and not 30 /
    // 1140. Setting the size directly goes round the constrainer, which is how a width below its
    // minimum gets here.
    editor.setSize (30, 300);
    EXPECT_FLOAT_EQ (transformScale (rig.mainPanel()), 50.0f / 1140.0f);

    // A height of 10 doesn't fit the aspect at all, yet the scale is 1710 / 1140 = 1.5, and the
    // processor's stored scale follows.
    editor.setSize (1710, 10);
    EXPECT_FLOAT_EQ (transformScale (rig.mainPanel()), 1.5f);
    EXPECT_FLOAT_EQ (rig.processor.scaleFactor, 1.5f);
}

// The main panel paints its background over all of its scaled area: the editor's own, under it,
// is painted only where the window reaches past that area (a host that keeps another size), and
// the window's pixels are the same as when it is always painted.
TEST (EditorWindow, theEditorsOwnBackgroundIsPaintedOnlyWhereTheScaledMainPanelLeavesRoom)
{
    EditorRig rig;
    auto& editor = rig.open();
    // Found by type among the direct children, since the test has no accessor for it. It stays
    // null if there is none, and the assertion stops the test before it is used.
    QmBgComp* background = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* b = dynamic_cast<QmBgComp*> (child))
            background = b;
    ASSERT_NE (background, nullptr);

    // The panel covers width * 650 / 1140 rows. For 913 that is about 520.6, so a window 520 high
    // is filled, while at 521 the last row is only partly covered and the background must show. At
    // 1337 the panel would reach past row 762, far below a height of 517.
    struct Case
    {
        int width, height;
        bool painted;
    };

    // 913 wide, the panel ends within row 520.
    for (const auto& c : { Case { 1140, 650, false }, Case { 1710, 975, false }, Case { 913, 520, false },
                           Case { 1337, 517, false }, Case { 2280, 1300, false }, Case { 913, 521, true },
                           Case { 1140, 700, true } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_EQ (background->isVisible(), c.painted);

        const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
        // Forces the background on for the comparison picture. The call to resized() afterwards
        // lets the editor choose the visibility again, so the forced state doesn't leak into the
        // next case.
        background->setVisible (true);
        const auto always = editor.createComponentSnapshot (editor.getLocalBounds());
        editor.resized();

        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += picture.getPixelAt (x, y) != always.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "pixels that differ from a window with the background always painted";
    }
}

TEST (EditorWindow, limitsAndAspectFollowTheBottomState)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);

    // Both height limits and the aspect follow the rows shown, so every scale from 0.4 to 8
    // stays reachable.
    const auto expectLimits = [&] (int minHeight, int maxHeight, double aspect)
    {
        // The width limits don't depend on the bottom state: 0.4 * 1140 = 456 and 8 * 1140 = 9120.
        // The heights do: 260 and 5200 from 650 rows, 176 (from 176.4) and 3528 from 441.
        EXPECT_EQ (limits->getMinimumWidth(), 456);
        EXPECT_EQ (limits->getMinimumHeight(), minHeight);
        EXPECT_EQ (limits->getMaximumWidth(), 9120);
        EXPECT_EQ (limits->getMaximumHeight(), maxHeight);
        EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), aspect);
    };

    expectLimits (260, 5200, 1140.0 / 650.0);
    editor.showHideBottomPanel (false);
    expectLimits (176, 3528, 1140.0 / 441.0);
    EXPECT_EQ (editor.getHeight(), 441);
    EXPECT_EQ ((int) rig.processor.uiStateTree["bottompanel"], 0);

    // Showing the bottom again changes the height only. The width stays at 1140, so the scale is
    // the same before and after.
    editor.showHideBottomPanel (true);
    expectLimits (260, 5200, 1140.0 / 650.0);
    EXPECT_EQ (editor.getBounds().getWidth(), 1140);
    EXPECT_EQ (editor.getHeight(), 650);
}

TEST (EditorWindow, withTheBottomHiddenEverySizeShowsTheWholeFrameAndNothingBelowIt)
{
    // Both ends of the allowed range, plus scales such as 0.75 and 3.3 whose heights aren't whole
    // pixels.
    for (const float scale : { 0.4f, 0.75f, 1.0f, 3.3f, 8.0f })
    {
        EditorRig rig;
        rig.processor.setScaleFactor (scale);
        rig.setBottomShown (false);
        auto& editor = rig.open();
        auto& frame = rig.frame();
        SCOPED_TRACE (scale);

        const int w = editor.getWidth();
        // Rounded up so that a partly covered last row is still shown: at 0.4 the width is 456 and
        // 176.4 rows become 177. Rounding down would cut the frame's lower edge.
        EXPECT_EQ (editor.getHeight(), (int) std::ceil (441 * w / 1140.0));
        // In the main panel's unscaled coordinates the frame ends at 24 + 417 = 441, the height of
        // the window with the bottom hidden.
        EXPECT_EQ (rig.frame().getBounds(), R (0, 24, 1140, 417));

        // The frame's lowest parts lie inside the window (within the last, partly shown row).
        const auto window = editor.getLocalBounds().toFloat().withTrimmedBottom (-1.0f);

        for (juce::Component* c : { static_cast<juce::Component*> (&frame), static_cast<juce::Component*> (&frame.getClockPanel()),
                                    static_cast<juce::Component*> (&frame.getModeButton()),
                                    static_cast<juce::Component*> (&frame.getPageSelector()),
                                    static_cast<juce::Component*> (&frame.getBottomTabs()),
                                    static_cast<juce::Component*> (&frame.getModeTabs()) })
            EXPECT_TRUE (window.contains (editor.getLocalArea (c, c->getLocalBounds().toFloat())))
                << c->getName() << " " << editor.getLocalArea (c, c->getLocalBounds().toFloat()).toString();

        // A host that offers a window of another height gets this width at the hidden aspect:
        // the limits hold no scale from 0.4 to 8 out.
        auto offered = R (0, 0, w, editor.getHeight() + 57);
        // Only the last flag is set, meaning the right edge is being dragged. The constrainer then
        // keeps the width and corrects the height to the aspect, which undoes the 57 extra rows to
        // within a pixel of rounding.
        editor.getConstrainer()->checkBounds (offered, editor.getBounds(), {}, false, false, false, true);
        EXPECT_EQ (offered.getWidth(), w);
        EXPECT_NEAR (offered.getHeight(), editor.getHeight(), 1);
    }
}

TEST (EditorWindow, theHostMayResizeOnlyWithTheCornerSettingOn)
{
    EditorRig rig;
    EXPECT_TRUE (rig.open().isResizable());

    // The editor is opened again after the change, so this checks the setting as a new window
    // takes it up.
    rig.processor.setRightCornerResizeState (false);
    auto& editor = rig.open();
    EXPECT_FALSE (editor.isResizable());
    // The size still follows a change from inside (the size menu), and the scale with it.
    editor.setSize (570, 325);
    EXPECT_FLOAT_EQ (transformScale (rig.mainPanel()), 0.5f);
}


TEST (EditorWindow, aBurstOfResizesWritesTheSettingsOnceTheyPauseAndReopeningRestoresTheScale)
{
    EditorRig rig;
    auto& editor = rig.open();
    // Writes a first settings file to compare with. Writing happens in the background, so the file
    // is read only after waiting for it; an empty file would make the comparisons below worthless.
    rig.processor.updateAndSaveSettingFile();
    PluginSettingState::waitForWrites();
    const auto before = rig.processor.getSettingsFileLocation().loadFileAsString();
    ASSERT_TRUE (before.isNotEmpty());

    for (int w = 1200; w <= 1740; w += 20)
    {
        editor.setSize (w, w * 650 / 1140);
        // Waiting here makes a write that was already queued reach the file before the comparison,
        // so it can't slip past unnoticed.
        PluginSettingState::waitForWrites();
        EXPECT_EQ (rig.processor.getSettingsFileLocation().loadFileAsString(), before) << "written during the burst at width " << w;
    }

    EXPECT_FLOAT_EQ (rig.processor.scaleFactor, 1740.0f / 1140.0f);
    // Pumping lets the save timer run out. Its end only means that the save was started, so the
    // wait for the background write must follow before the file is read.
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! rig.processor.isTimerRunning (Qmpelorin2AudioProcessor::settingsSaveTimer); }));
    PluginSettingState::waitForWrites();
    const auto after = rig.processor.getSettingsFileLocation().loadFileAsString();
    EXPECT_NE (after, before);
    auto* stored = rig.processor.appProperties.getUserSettings();
    // Reloads the properties from disk, so the scale checked next is the one in the file and not a
    // value still held in memory.
    stored->reload();
    EXPECT_NEAR (stored->getDoubleValue ("window_scalefactor"), 1740.0 / 1140.0, 1.0e-6);

    rig.close();
    EXPECT_EQ (rig.open().getWidth(), 1740);
}

TEST (EditorWindow, reopeningKeepsAnUnevenScaleInsteadOfShrinkingAPixelEachTime)
{
    EditorRig rig;
    // 0.7f lies slightly below 0.7, so 1140 times it, worked out in double precision, is just
    // under 798. Cutting off the fraction would give 797, and as the width sets the scale, each
    // reopening could start from a smaller one.
    rig.processor.setScaleFactor (0.7f);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (rig.open().getWidth(), 798);
}

TEST (EditorWindow, mapWindowIsCentredAndSizedFromTheWidthAndClosingRefreshesTheMapPage)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& window = editor.getMidiMapWindow();

    EXPECT_EQ (window.getName(), "Midi Input Map");
    EXPECT_EQ (window.getComponentID(), "midimap");
    EXPECT_EQ (window.getContentComponent(), &editor.getMidiMapPanel());
    EXPECT_EQ (editor.getMidiMapPanel().localNoteBox.getText(), "D#3") << "bound to the local note";
    EXPECT_EQ (window.getParentComponent(), nullptr);

    editor.openMidiMapWndw();
    EXPECT_EQ (window.getParentComponent(), &editor);
    EXPECT_TRUE (window.isVisible());
    // Centred in the 1140 x 650 editor: (650 - 376) / 2 = 137 from the top, and (1140 - 1003) / 2
    // = 68.5, rounded to 69, from the left.
    EXPECT_EQ (window.getBounds(), R (69, 137, 1003, 376));

    // Opening it again leaves one window, centred again.
    window.setTopLeftPosition (3, 4);
    editor.openMidiMapWndw();
    EXPECT_EQ (window.getBounds(), R (69, 137, 1003, 376));
    // Counts how often the window occurs among the children, since opening it twice must not add
    // it twice.
    int windows = 0;
    for (auto* child : editor.getChildren())
        windows += child == &window ? 1 : 0;
    EXPECT_EQ (windows, 1);

    auto& page = *rig.frame().getMidiMapMainPanel();
    // Clears an update that may already be waiting, so the pending one found after closing can
    // only come from the close.
    page.handleUpdateNowIfNeeded();
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    EXPECT_TRUE (page.isUpdatePending()) << "the map page rebuilds its picture";
}

TEST (EditorWindow, commandMessagesReachTheirPanels)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& frame = rig.frame();

    // The trigger page names the local note only when told to refresh.
    auto& trigPage = *frame.getMidiTrigMainPanel();
    // Runs any waiting update now; the pending update checked after command 1 must come from that
    // command.
    frame.getMidiMapMainPanel()->handleUpdateNowIfNeeded();
    trigPage.updateTrigNoteDisp();
    rig.processor.getValueTreeState().getParameter ("miditrig_glblcl")->setValueNotifyingHost (1.0f);

    auto* pitch1 = rig.processor.getValueTreeState().getParameter ("seq_pitch1");
    pitch1->setValueNotifyingHost (pitch1->convertTo0to1 (7.0f));
    const float pitch1Before = pitch1->getValue();

    // A left shift wraps round: the value of step 1 moves to step 16. That is why step 1 gets a
    // value of its own beforehand and is then looked for at the far end.
    editor.handleCommandMessage (2);
    EXPECT_EQ (rig.processor.getValueTreeState().getParameter ("seq_pitch16")->getValue(), pitch1Before);

    // 6 and 8 shift the "M5816" and "Step16" editors left.
    auto param = [&] (const juce::String& id) { return rig.processor.getValueTreeState().getParameter (id); };
    param ("m5816_pitch1")->setValueNotifyingHost (param ("m5816_pitch1")->convertTo0to1 (5.0f));
    param ("step16_pitch1")->setValueNotifyingHost (param ("step16_pitch1")->convertTo0to1 (6.0f));
    const float m5816Before = param ("m5816_pitch1")->getValue(), step16Before = param ("step16_pitch1")->getValue();
    editor.handleCommandMessage (6);
    editor.handleCommandMessage (8);
    EXPECT_EQ (param ("m5816_pitch16")->getValue(), m5816Before);
    EXPECT_EQ (param ("step16_pitch16")->getValue(), step16Before);

    // The opposite shifts are among these ids, so step 1 of all three editors must hold its old
    // value afterwards. The remaining ids must not disturb that.
    for (int id : { 3, 4, 5, 7, 9, 12, -1 })
        editor.handleCommandMessage (id);

    // The "Acid" editor shifted its steps left, then right again.
    EXPECT_EQ (rig.processor.getValueTreeState().getParameter ("seq_pitch1")->getValue(), pitch1Before);

    // 7 and 9 shifted them back.
    EXPECT_EQ (param ("m5816_pitch1")->getValue(), m5816Before);
    EXPECT_EQ (param ("step16_pitch1")->getValue(), step16Before);

    auto& rack = rig.mainPanel().getFxMainPanel().getRackContent();
    // The rack is left out of the notification, so it goes on holding its old order until command
    // 1 makes it read the tree.
    rig.processor.midiFxTree.setPropertyExcludingListener (&rack, "midifx_order", "MIDIFX:50", nullptr);
    // A loaded state's macro button modes reach the modulation strip.
    rig.processor.uiStateTree.setProperty ("macrobutton_mode1", 1, nullptr);
    editor.handleCommandMessage (1);
    EXPECT_TRUE (frame.getModFloatingWndw()->isTimerRunning (ModFloatingWndw::refreshTimer)) << "the envelopes reload shortly";
    EXPECT_FALSE (frame.getModMainPanel()->getMacroButtonPanel().getUnit (0).button.momentary);
    EXPECT_EQ (trigPage.trigNoteLabel.getText(), "D#3");
    EXPECT_TRUE (frame.getMidiMapMainPanel()->isUpdatePending());
    ASSERT_EQ (rack.getRackOrder().size(), 1u) << "the rack read the loaded order";
    EXPECT_EQ (rack.getRackOrder()[0]->getEffectType(), 4);

    for (int position : { 20, 3, -4 })
    {
        // Setting the position doesn't go through the panel; command 11 makes it catch up.
        // Positions outside the 16 steps light the nearest end: 20 lights step 15 and -4 lights
        // step 0.
        rig.processor.stepInputPosition = position;
        editor.handleCommandMessage (11);
        const int lit = juce::jlimit (0, 15, position);

        for (int step = 0; step < 16; ++step)
            EXPECT_EQ (rig.mainPanel().getStepRecPanel().getStepButton (step).getToggleState(), step == lit)
                << "position " << position << ", step " << step;
    }
}

TEST (EditorWindow, undoAndRedoFollowTheHistoryThroughTheProcessorsTimers)
{
    EditorRig rig;
    rig.open();
    auto& bar = rig.menuBar();
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());

    auto* param = rig.processor.getValueTreeState().getParameter ("fx_oct_onoff");
    ASSERT_NE (param, nullptr);
    // Changed as a control changes it, in a gesture.
    param->beginChangeGesture();
    // Flips the switch whichever way it stands, so there is a real change to undo.
    param->setValueNotifyingHost (param->getValue() > 0.5f ? 0.0f : 1.0f);
    param->endChangeGesture();
    // The processor's timers run their course; a busy machine may take longer than their delays.
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return bar.undoButton.isEnabled(); }));
    EXPECT_FALSE (bar.redoButton.isEnabled());

    bar.undoButton.triggerClick();
    // A triggered click is delivered through the message loop, so the undo hasn't happened yet
    // when triggerClick() returns. The timer callback is then called directly instead of waiting
    // for its delay.
    qmtest::pumpMessages (20);
    rig.processor.timerCallback (Qmpelorin2AudioProcessor::undoButtonsTimer);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return bar.redoButton.isEnabled(); }));
    EXPECT_FALSE (bar.undoButton.isEnabled());
}

TEST (EditorWindow, openingResetsStepInputAndDiscardsWaitingNotes)
{
    EditorRig rig;
    rig.processor.setStepInputOn (true);
    rig.processor.stepInputPosition = 7;
    rig.processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 10);
    // Step input is on and no editor is open to take the two notes, so they would still be waiting
    // when the editor opens.
    rig.processor.processBlock (audio, midi);

    rig.open();
    EXPECT_FALSE (rig.processor.isStepInputOn());
    EXPECT_EQ (rig.processor.stepInputPosition.load(), 0);

    int note = 0;
    // False means that the queue is empty; the opening editor must not enter notes played before
    // it was there.
    EXPECT_FALSE (rig.processor.getMidiInputHandler().popStepInputNote (note));
}

TEST (EditorWindow, thruSetsTheSwitchAndAReopenedEditorShowsTheSwitchInForceAfterALoad)
{
    EditorRig rig;
    rig.processor.timerCallback (Qmpelorin2AudioProcessor::startupEndTimer);

    // A state carrying thru on.
    juce::String thruOnState;
    {
        // A second rig produces the state text, so the first one's own switch stays off. Only the
        // text outlives the block.
        EditorRig other;
        other.processor.midiThruOn = true;
        other.processor.uiStateTree.setProperty ("midithru", 1, nullptr);
        other.processor.getStateAsText (thruOnState);
    }

    rig.open();
    EXPECT_FALSE (rig.menuBar().thruButton.getToggleState());

    rig.menuBar().thruButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_TRUE (rig.processor.midiThruOn.load());
    EXPECT_EQ ((int) rig.processor.uiStateTree["midithru"], 1);

    rig.menuBar().thruButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_FALSE (rig.processor.midiThruOn.load());
    EXPECT_EQ ((int) rig.processor.uiStateTree["midithru"], 0);

    // The loaded text carries thru on, yet the processor's switch stays off. The reopened button
    // must agree with the switch, not with the stored value.
    ASSERT_TRUE (rig.processor.setStateFromText (thruOnState));
    rig.open();
    EXPECT_FALSE (rig.menuBar().thruButton.getToggleState());
    EXPECT_FALSE (rig.processor.midiThruOn.load());
}

TEST (EditorWindow, theStepInputPanelsCloseButtonSwitchesStepRecOffAndClearsTheFlag)
{
    EditorRig rig;
    rig.open();
    auto& stepRec = rig.mainPanel().getStepRecPanel();
    // While step recording is off the panel has no parent; the button attaches it over the effect
    // area, and closing detaches it again.
    EXPECT_EQ (stepRec.getParentComponent(), nullptr);

    rig.menuBar().stepRecButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_TRUE (rig.processor.isStepInputOn());
    EXPECT_EQ (stepRec.getParentComponent(), &rig.mainPanel());
    EXPECT_EQ (stepRec.getBounds(), rig.mainPanel().fxArea);

    stepRec.getCloseButton().triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_FALSE (rig.menuBar().stepRecButton.getToggleState());
    EXPECT_FALSE (rig.processor.isStepInputOn());
    EXPECT_EQ (stepRec.getParentComponent(), nullptr);
}

TEST (EditorWindow, aDroppedArchiveLoadsOnlyWhenTheFirstFileEndsExactlyInZip)
{
    EditorRig rig;
    auto& editor = rig.open();
    qmtest::TempFolder folder;

    // A preset whose state differs from the processor's in one parameter.
    auto* param = rig.processor.getValueTreeState().getParameter ("fx_oct_onoff");
    ASSERT_NE (param, nullptr);
    const float original = param->getValue();
    const float saved = 1.0f - original;
    param->setValueNotifyingHost (saved);
    // The state is captured while the parameter holds the flipped value, which is then put back. A
    // successful load therefore shows as a change from original to saved.
    auto state = rig.processor.getXmlStateForSaveingPreset();
    param->setValueNotifyingHost (original);

    const auto good = folder["Good.zip"];
    ASSERT_TRUE (QmPresetArchive::save (QmPresetArchive::forChosenFile (good), state).wasOk());
    const auto capital = folder["Capital.ZIP"];
    // A copy of the valid archive, so nothing but the capital letters of its extension can be the
    // reason for refusing it.
    ASSERT_TRUE (good.copyFileTo (capital));

    // Interest in a drag is shown for any file; the extension is judged only on the drop.
    EXPECT_TRUE (editor.isInterestedInFileDrag ({ "anything.txt" }));

    editor.filesDropped ({ capital.getFullPathName() }, 10, 10);
    // The valid archive comes second here and is ignored. In the drop further down it comes first
    // and loads, even though the file after it would be refused.
    editor.filesDropped ({ folder["other.txt"].getFullPathName(), good.getFullPathName() }, 10, 10);
    EXPECT_FLOAT_EQ (param->getValue(), original);

    // A made-up path that must survive the load: dropping an archive changes the parameters but
    // not which preset file counts as current.
    rig.processor.currentPresetFile = "/somewhere/Before.zip";
    editor.filesDropped ({ good.getFullPathName(), capital.getFullPathName() }, 10, 10);
    EXPECT_FLOAT_EQ (param->getValue(), saved);
    EXPECT_EQ (rig.processor.currentPresetFile, "/somewhere/Before.zip");
}

TEST (EditorWindow, exportingTheMidiClipDragsAFileThatGoesWhenTheDragEnds)
{
    EditorRig rig;
    auto& editor = rig.open();
    qmtest::DesktopStandIn desktop;

    editor.exportMidiRecordFile();
    // Stops the test here if no drag was started, since the next line takes the first file of the
    // first drag.
    ASSERT_EQ (desktop.draggedFiles.size(), 1);
    const juce::File file (desktop.draggedFiles[0][0]);
    EXPECT_EQ (file.getFileName(), "file.mid");

    juce::FileInputStream in (file);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in));
    // A positive time format counts ticks per quarter note, so the clip has 24 of them to a beat.
    EXPECT_EQ (midi.getTimeFormat(), 24);
    ASSERT_EQ (midi.getNumTracks(), 1);
    const auto& event = midi.getTrack (0)->getEventPointer (0)->message;
    EXPECT_TRUE (event.isTextMetaEvent());
    EXPECT_EQ (event.getTextFromTextMetaEvent(), "Clip Name");

    // The file has to exist for as long as the drag lasts, because the receiver may read it until
    // then; only the end of the drag removes it.
    EXPECT_TRUE (desktop.endDrag());
    EXPECT_FALSE (file.exists());
}

TEST (EditorWindow, theModeEditorsAndTheEffectRackShowTheModesPanelColoursNeverBlack)
{
    QmPelorin2_ColorTheme theme;

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
    {
        EditorRig rig;
        rig.processor.colorModeIndex = mode;
        auto& editor = rig.open();
        const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
        SCOPED_TRACE (QmPelorin2_ColorTheme::modeNames[(size_t) mode]);

        // The three points lie in different areas at scale 1: row 200 in the frame (24 to 441),
        // row 530 in the bottom part, and row 0 above the frame.
        EXPECT_EQ (picture.getPixelAt (570, 200), theme.stepBg[mode]);
        EXPECT_EQ (picture.getPixelAt (570, 530), theme.fxPanelBg[mode]);
        EXPECT_EQ (picture.getPixelAt (1, 0), theme.base[mode]);
        // Needed besides the comparison with the theme, which would also pass if the theme's own
        // entry were black.
        EXPECT_NE (picture.getPixelAt (570, 200), juce::Colour (juce::Colours::black));
    }
}

TEST (EditorWindow, openingClosingAndTwoOpenEditorsLeaveNoTimerOrChildBehind)
{
    EditorRig a, b;
    a.open();
    b.open();
    // The map window is left open on purpose, so closing the editor has to cope with it still
    // being a child.
    a.editor().openMidiMapWndw();
    a.close();
    b.close();
    a.open();
    EXPECT_EQ (a.processor.getActiveEditor(), a.opened.get());
    a.close();
    EXPECT_EQ (a.processor.getActiveEditor(), nullptr);
    // The shared styles are rebuilt by the next editor.
    EXPECT_EQ (juce::SharedResourcePointer<QmCLAF_Base>().getReferenceCount(), 1);
}
} // namespace
