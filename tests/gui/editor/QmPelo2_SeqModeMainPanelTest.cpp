/*
 * Drives the sequencer frame inside a real editor opened by EditorRig, and checks that parameters,
 * stored UI state and the visible controls stay in step. Changes enter as host writes or as
 * clicks, and are then read back from the mode selector, the editor tabs, the control pages and
 * the floating modulation window. Where a check follows a change directly, the frame has to react
 * at once; where messages are pumped first, the reaction may come later. Several tests first put a
 * control or a name deliberately out of step, so that a refresh leaves a visible trace.
 */
#include "../seq/SeqFrameRig.h"

#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "modulation/MpeData.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using qmtest::hostSet;
using qmtest::plainValue;
using R = juce::Rectangle<int>;

TEST (SeqFrame, bindingShowsTheStoredModesEditorAndControlPageAndRefreshesItsNamesOnce)
{
    EditorRig rig;
    // Set before the editor exists, so the frame must read the mode when it binds rather than wait
    // for a change.
    hostSet (rig.processor, "seq_mode", 3.0f);
    rig.open();
    auto& frame = rig.frame();

    EXPECT_EQ (frame.getModeButton().getCurrentIndex(), 3);
    EXPECT_TRUE (frame.getModeButton().getChoice (3).getToggleState());
    EXPECT_EQ (frame.getModeButton().getChoice (3).getButtonText(), "STEP16");
    EXPECT_EQ (frame.getCurSeqMode(), 3);
    EXPECT_EQ (frame.getModeTabs().getCurrentContentComponent(), frame.getStep16Panel());
    EXPECT_EQ (frame.getCtrlPanel().getCurrentTabIndex(), 3);
    // The shown editor's pitch names were refreshed.
    auto& step16 = *frame.getStep16Panel();
    // The label is compared with the panel's own wording of the knob's value, so the test does not
    // depend on the default pitch.
    EXPECT_EQ (step16.getPitchRow().getLabel (0).getText(),
               step16.getPitchDisp (step16.getPitchRow().getKnob (0).valueKnob.getValue()));
    EXPECT_FALSE (frame.getAcidPanel()->isVisible());
    EXPECT_EQ (frame.getBounds(), R (0, 24, 1140, 417));
}

TEST (SeqFrame, aClickWritesTheModeOnceAndTheLitChoiceOnlyReSends)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    // The properties belong to the knob, so this reference sees each rename and can also be used
    // to plant an old name.
    auto& hexaName = frame.getHexaPanel()->getHexagon().getKnob (0).valueKnob.getProperties();
    // The names refresh that opening the editor schedules has come and gone (a refresh that
    // something keeps rescheduling would otherwise pass for the click's own).
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! rig.mainPanel().isTimerRunning (QmPelorin2_MainPanel::scaleTimer); }));
    // Counting starts only after the editor has opened, so writes made while opening are not
    // included.
    qmtest::WriteCounter writes (rig.processor, "seq_mode");

    // A marker no refresh would write: if it is still there after the click, the names were not
    // renewed.
    hexaName.set ("Pitch", "stale");
    qmtest::click (frame.getModeButton().getChoice (4));
    EXPECT_EQ (plainValue (rig.processor, "seq_mode"), 4.0f);
    EXPECT_EQ (writes.writes, 1);
    EXPECT_EQ (hexaName["Pitch"].toString(), "C"); // the switch renamed the Hexa cells
    EXPECT_EQ (frame.getCurSeqMode(), 4);
    EXPECT_EQ (frame.getCtrlPanel().getCurrentTabIndex(), 4);

    hexaName.set ("Pitch", "stale");
    qmtest::click (frame.getModeButton().getChoice (4));
    // Clicking the lit choice must not write the parameter again, yet it still has to renew the
    // names, so the marker is planted a second time.
    EXPECT_EQ (writes.writes, 1);
    EXPECT_EQ (hexaName["Pitch"].toString(), "C");
    EXPECT_TRUE (frame.getModeButton().getChoice (4).getToggleState());
}

TEST (SeqFrame, theHostsModeShowsAtOnceAndUndoShowsThePreviousMode)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();

    // The test pumps no messages between these writes and the checks, so selector, control page
    // and editor tab must all have changed by the time the host's write returns.
    hostSet (rig.processor, "seq_mode", 0.0f);
    hostSet (rig.processor, "seq_mode", 5.0f);
    EXPECT_TRUE (frame.getModeButton().getChoice (5).getToggleState());
    EXPECT_EQ (frame.getCurSeqMode(), 5);
    EXPECT_EQ (frame.getCtrlPanel().getCurrentTabIndex(), 5);
    EXPECT_EQ (frame.getModeTabs().getCurrentContentComponent(), frame.getEuclidPanel());
}

TEST (SeqFrame, modeSelectorColoursByColourMode)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    const QmPelorin2_ColorTheme theme;

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
    {
        // Setting the index alone is not enough here: colorMapping is what carries the colours
        // over to the buttons.
        frame.colorIndex = mode;
        frame.colorMapping();
        auto& lit = frame.getModeButton().getChoice (0);
        SCOPED_TRACE (mode);
        EXPECT_EQ (lit.findColour (juce::TextButton::buttonOnColourId),
                   juce::Colour (mode == 6 ? 0xffe9e4cf : 0xffc5c5c5));
        // The unlit fill and the "bgcolor" property come from the theme's tables by mode, while
        // the lit fill has just two values, with mode 6 as the exception.
        EXPECT_EQ (lit.findColour (juce::TextButton::buttonColourId), theme.modeButton[mode]);
        EXPECT_EQ (lit.getProperties()["bgcolor"].toString(), theme.panelBg[mode].toString());
    }

    // Mode 6 derives its unlit text from the same colour that fills its lit button, darkened by
    // 0.3.
    EXPECT_EQ (ModeButton3::offTextColour (6), juce::Colour (0xffe9e4cf).darker (0.3f));
    EXPECT_EQ (ModeButton3::offTextColour (4), juce::Colour (0xff808080));
    EXPECT_EQ (ModeButton3::offTextColour (9), juce::Colour (0xff909090));
}

TEST (SeqFrame, theModeEditorsFollowTheGlobalStepParametersWhateverPageShows)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    // The precondition for what follows: neither the 5816, the Step16 nor the Euclid editor is the
    // one showing.
    ASSERT_EQ (frame.getCurSeqMode(), 0);

    // Set by the host while "Acid" shows: no selector of a shown page reports it.
    hostSet (rig.processor, "seqctrl_gate_globalstep", 1.0f);

    // Only the gate parameter was raised to 1, so the gate rows open for editing while the
    // velocity rows, whose parameter was not touched, stay disabled. This is checked on editors
    // that are not on show.
    auto& m5816 = *frame.getM5816Panel();
    auto& step16 = *frame.getStep16Panel();
    EXPECT_TRUE (m5816.getGateRow().isEnabled());
    EXPECT_FALSE (m5816.getVeloRow().isEnabled());
    EXPECT_TRUE (step16.getGateRow().isEnabled());
    EXPECT_FALSE (step16.getVeloRow().isEnabled());

    for (int t = 0; t < 4; ++t)
    {
        // The same choice reaches the knobs of each of the four Euclid tracks, gate on and
        // velocity off.
        EXPECT_FALSE (frame.getEuclidPanel()->getTrack (t).getKnob (EuclidSeq_TrkCtrlPanel::veloKnob).isEnabled());
        EXPECT_TRUE (frame.getEuclidPanel()->getTrack (t).getKnob (EuclidSeq_TrkCtrlPanel::gateKnob).isEnabled());
    }

    // A mode switch re-applies them too.
    m5816.setLockState (0, true);
    // Disabled by hand against its parameter, so only a fresh application of the choices during
    // the mode switch can turn it on again.
    m5816.getGateRow().setEnabled (false);
    hostSet (rig.processor, "seq_mode", 2.0f);
    EXPECT_TRUE (m5816.getGateRow().isEnabled());

    // Only the current grid mode's lock flags reach the number-box rows.
    std::array<bool, 16> locks {};
    // The array is filled through the reference. With mode 2 current, the lock set on step 0 above
    // has to appear in it.
    frame.getCurSeqModeStepLockState (locks);
    EXPECT_TRUE (locks[0]);
    hostSet (rig.processor, "seq_mode", 0.0f);
    // Mode 0 has no grid flags to give, so the array must come back as it was passed in: the
    // planted flag 5 survives, and step 0 does not pick up the lock still set in the 5816 editor.
    locks.fill (false);
    locks[5] = true;
    frame.getCurSeqModeStepLockState (locks);
    EXPECT_FALSE (locks[0]);
    EXPECT_TRUE (locks[5]);
}

TEST (SeqFrame, theGateChoiceDisablesTheGateKnobsOfTheThreePanelsWithSelectorsOnly)
{
    EditorRig rig;
    rig.open();
    auto& ctrl = rig.frame().getCtrlPanel();

    hostSet (rig.processor, "seqctrl_gate_globalstep", 1.0f);
    // Gives deferred updates time to run, so the states checked below are settled ones.
    qmtest::pumpMessages (150);

    for (int mode = 0; mode < 6; ++mode)
    {
        auto* gate = ctrl.getPanel (mode).findKnob ("Gate");
        ASSERT_NE (gate, nullptr);
        // The control pages go the opposite way to the editors' rows: with the gate set per step,
        // the page's single Gate knob is switched off, but only on pages 2, 3 and 5. Its
        // modulation slot follows it.
        const bool followsChoice = mode == 2 || mode == 3 || mode == 5;
        SCOPED_TRACE (mode);
        EXPECT_EQ (gate->isEnabled(), ! followsChoice);
        EXPECT_EQ (gate->modSlot1.isEnabled(), ! followsChoice);
        EXPECT_TRUE (ctrl.getPanel (mode).findKnob ("Velo")->isEnabled());
    }

    // Back to global, the three knobs must be usable again without any pumping in between.
    hostSet (rig.processor, "seqctrl_gate_globalstep", 0.0f);

    for (int mode : { 2, 3, 5 })
        EXPECT_TRUE (ctrl.getPanel (mode).findKnob ("Gate")->isEnabled());
}

TEST (SeqFrame, initialiseReappliesTheChoicesAfterAPauseAndCallsTheWindowAtOnce)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    auto& velocity = frame.getM5816Panel()->getVeloRow();
    // Out of step with its parameter (0: global), so the re-application shows.
    velocity.setEnabled (true);

    // Random points are drawn first so that clearing is visible: afterwards one point is left. The
    // envelope clears inside the call, while the velocity row is still wrongly enabled at that
    // moment and is corrected only once messages have run.
    auto& field = frame.getModFloatingWndw()->getUnitPanel (2).getMpePanel().getEnvPanel().getField();
    field.randomizeBreakCurvePoints();
    frame.initButtonClicked();
    EXPECT_EQ (field.getNumPoints(), 1) << "the window cleared the envelopes at once";
    EXPECT_TRUE (velocity.isEnabled());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! velocity.isEnabled(); }));

    // A frame gone before the pause ends is left alone.
    frame.initButtonClicked();
    // The editor closes with the re-application still pending. Pumping past the pause gives that
    // callback its chance to run, and it must not touch the destroyed frame.
    rig.close();
    qmtest::pumpMessages (200);
}

TEST (SeqFrame, initialiseClearsTheEnvelopesAlikeWhetherTheWindowWasBuiltOrNot)
{
    using Point = QmMPE_EnvShape::Point;

    // Each unit's envelope after "Initialize All Param Values" in an editor that has or has not
    // built its modulation window yet.
    const auto clearedEnvelopes = [] (bool buildWindow)
    {
        // Each run has its own processor, so nothing cleared in one can help the other.
        EditorRig rig;

        for (int u = 0; u < 4; ++u)
        {
            // The point tree and the lookup table are filled from the same two points. Both need a
            // non-initial state, or an initialise that forgot one of them would go unnoticed.
            auto& data = rig.processor.mpeData[(size_t) u];
            const std::vector<Point> drawn { { true, 0.2f, 0.3f }, { false, 0.7f, 0.1f } };
            data.loadPointTreeFrom (MpeData<float>::pointTreeFor (drawn, u));
            data.setEnvTableFromPoints (drawn);
        }

        rig.open();

        // Asking for the window through getModFloatingWndw builds it, whereas findModFloatingWndw
        // below only looks, so the check itself does not create what it tests for.
        if (buildWindow)
            rig.frame().getModFloatingWndw();

        EXPECT_EQ (rig.frame().findModFloatingWndw() != nullptr, buildWindow);
        rig.frame().initButtonClicked();

        // The results are gathered by value because the rig, and the processor with it, ends with
        // this lambda.
        std::vector<std::pair<juce::ValueTree, MpeData<float>::Table>> envelopes;
        for (auto& data : rig.processor.mpeData)
            envelopes.emplace_back (data.getPointTreeCopy(), data.getEnvTableState());
        return envelopes;
    };

    const auto throughTheWindow = clearedEnvelopes (true);
    const auto withoutIt = clearedEnvelopes (false);

    for (size_t u = 0; u < 4; ++u)
    {
        // isEquivalentTo compares properties and children. The == of ValueTree would ask whether
        // both refer to the same object, which two separate processors never do.
        EXPECT_TRUE (withoutIt[u].first.isEquivalentTo (throughTheWindow[u].first)) << "unit " << u + 1;
        EXPECT_EQ (withoutIt[u].second, throughTheWindow[u].second) << "unit " << u + 1;
        // Fixes the result itself, since two runs that both failed to clear would also agree with
        // each other.
        EXPECT_EQ (withoutIt[u].first["presetname"].toString(), "init*");
        EXPECT_EQ (withoutIt[u].first.getNumChildren(), 1);
    }
}

TEST (SeqFrame, bottomPagesAreChosenByIconStoredAndRestoredWithinRange)
{
    struct Case
    {
        juce::var stored;
        int page;
    };

    // Out of range values are pulled to the nearest page, 7 to 3 and -4 to 0; text that is no
    // number converts to 0. The void case leaves the property unset.
    for (const auto& c : { Case { {}, 0 }, Case { 2, 2 }, Case { 7, 3 }, Case { -4, 0 }, Case { "abc", 0 } })
    {
        EditorRig rig;
        if (! c.stored.isVoid())
            rig.processor.uiStateTree.setProperty ("modsnapwndw", c.stored, nullptr);

        rig.open();
        auto& frame = rig.frame();
        SCOPED_TRACE (c.stored.toString());
        EXPECT_EQ (frame.getBottomPage(), c.page);
        EXPECT_TRUE (frame.getPageSelector().getButton (c.page).getToggleState());
        // The corrected page is also written back, so the state tree does not keep the 7 or the
        // "abc".
        EXPECT_EQ ((int) rig.processor.uiStateTree["modsnapwndw"], c.page);
    }

    EditorRig rig;
    rig.open();
    auto& trig = *rig.frame().getMidiTrigMainPanel();
    auto* local = rig.processor.getValueTreeState().getParameter ("miditrig_glblcl");
    // Brings the label up to date first, so that the "C2" seen after the switch is known to be the
    // old text and not one never filled in.
    trig.updateTrigNoteDisp();
    local->setValueNotifyingHost (1.0f);
    EXPECT_EQ (trig.trigNoteLabel.getText(), "C2") << "a local switch alone shows at the next refresh";
    // Choosing the page is what refreshes the label, from "C2" to the local note "D#3".
    qmtest::click (rig.frame().getPageSelector().getButton (2));
    EXPECT_EQ ((int) rig.processor.uiStateTree["modsnapwndw"], 2);
    EXPECT_EQ (rig.frame().getBottomTabs().getCurrentContentComponent(), &trig);
    EXPECT_EQ (trig.trigNoteLabel.getText(), "D#3");

    // The lit icon again: still lit, written and refreshed.
    rig.processor.uiStateTree.setProperty ("modsnapwndw", 0, nullptr);
    // The stored page was just set to 0 behind the frame's back, and the local switch is turned
    // off. Clicking the lit icon must therefore write 2 again and bring the label back to "C2".
    local->setValueNotifyingHost (0.0f);
    qmtest::click (rig.frame().getPageSelector().getButton (2));
    EXPECT_TRUE (rig.frame().getPageSelector().getButton (2).getToggleState());
    EXPECT_EQ ((int) rig.processor.uiStateTree["modsnapwndw"], 2);
    EXPECT_EQ (trig.trigNoteLabel.getText(), "C2");

    // A new editor opens on the stored page with its icon lit.
    rig.open();
    EXPECT_EQ (rig.frame().getBottomPage(), 2);
    EXPECT_TRUE (rig.frame().getPageSelector().getButton (2).getToggleState());
    EXPECT_FALSE (rig.frame().getPageSelector().getButton (0).getToggleState());
}

TEST (SeqFrame, pageSelectorKeepsItsFourCellsCentred)
{
    BottomModSelPanel selector;

    selector.setSize (94, 62);
    // Cells 41 x 27, gaps 6 and 4, the block centred in 92 x 60 from (1, 1).
    EXPECT_EQ (selector.getButton (0).getBounds(), R (3, 2, 41, 27));
    // Across, 2 x 41 + 6 = 88 leaves 4 of 92, so the block starts at 1 + 2 = 3 and the second
    // column at 3 + 41 + 6 = 50. Down, 2 x 27 + 4 = 58 leaves 2 of 60, giving rows at 2 and 2 + 27
    // + 4 = 33.
    EXPECT_EQ (selector.getButton (3).getBounds(), R (50, 33, 41, 27));

    // No room is left inside a 2 x 2 panel. The cells must shrink to empty rather than take
    // negative sizes, and the columns still stand one pixel apart.
    selector.setSize (2, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (selector.getButton (i).getBounds().isEmpty());
    EXPECT_EQ (selector.getButton (3).getX() - selector.getButton (0).getX(), 1);
}

TEST (SeqFrame, theFloatingWindowOpensSwitchesAndClosesByUnit)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& frame = rig.frame();
    auto& window = frame.getModFloatWindow();
    auto& content = *frame.getModFloatingWndw();

    EXPECT_EQ (window.getComponentID(), "floatmodwndw");
    // Building the window does not show it: it has no parent and no desktop window until a unit is
    // opened.
    EXPECT_EQ (window.getParentComponent(), nullptr);
    EXPECT_FALSE (window.isOnDesktop());

    // Units are counted from zero in the call and from one in the title, so 1 opens "MOD2". The
    // window becomes a child of the editor, not a desktop window of its own.
    frame.openModFloatWndw (1);
    EXPECT_EQ (window.getParentComponent(), &editor);
    EXPECT_EQ (window.getName(), "MOD2");
    EXPECT_EQ (content.getModUnitIndex(), 1);
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_FALSE (window.isOnDesktop());

    // Asking for another unit while the window is open switches it in place; asking for the unit
    // already shown, as in the next step, closes it.
    frame.openModFloatWndw (3);
    EXPECT_EQ (window.getParentComponent(), &editor);
    EXPECT_EQ (window.getName(), "MOD4");

    frame.openModFloatWndw (3);
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // The close button hides it; the same window shows again.
    frame.openModFloatWndw (0);
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    frame.openModFloatWndw (2);
    EXPECT_EQ (window.getName(), "MOD3");
    // Closing through the editor must reach the same window as closing through the frame.
    editor.closeModFloatWndw();
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // Outside an editor nothing opens.
    QmPelo2_SeqModeMainPanel& alone = frame;
    // removeChildComponent only detaches the frame, which stays alive but has no editor above it
    // to hold the window. It is put back at the end so the rig finds its usual tree.
    rig.mainPanel().removeChildComponent (&alone);
    alone.openModFloatWndw (1);
    EXPECT_EQ (window.getParentComponent(), nullptr);
    rig.mainPanel().addChildComponent (alone);
}

TEST (SeqFrame, theFloatingWindowIsSizedInEditorPixelsAndComesBackFromFarRight)
{
    for (float scale : { 0.4f, 1.0f, 2.0f })
    {
        EditorRig rig;
        rig.processor.setScaleFactor (scale);
        auto& editor = rig.open();
        auto& frame = rig.frame();
        frame.openModFloatWndw (0);
        const auto bounds = frame.getModFloatWindow().getBounds();
        SCOPED_TRACE (scale);

        EXPECT_TRUE (editor.getLocalBounds().contains (bounds));
        // The size follows the scale: at 0.4 it is 522 x 0.4 = 208.8 by 276 x 0.4 = 110.4. The
        // tolerance of 2 takes up the rounding to whole pixels.
        EXPECT_NEAR (bounds.getWidth(), 522 * scale, 2);
        EXPECT_NEAR (bounds.getHeight(), 276 * scale, 2);
        EXPECT_NEAR (bounds.getCentreX(), editor.getWidth() / 2, 2);

        // The frame's own bounds are unscaled, so they can equal the window's only at scale 1.
        if (scale == 1.0f)
            EXPECT_EQ (bounds, frame.getModFloatWndwBounds());
    }

    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();
    auto& window = frame.getModFloatWindow();
    const auto home = frame.getModFloatWndwBounds();

    frame.openModFloatWndw (0);
    window.setTopLeftPosition (home.getX() + 100, home.getY());
    frame.closeModFloatWndw();
    frame.openModFloatWndw (0);
    EXPECT_EQ (window.getX(), home.getX() + 100); // reopens where it was left

    // Only 10 pixels short of the right edge of its home position is too far out, so reopening
    // puts it home, whereas the shift by 100 above was kept.
    window.setTopLeftPosition (home.getRight() - 10, home.getY());
    frame.closeModFloatWndw();
    frame.openModFloatWndw (0);
    EXPECT_EQ (window.getBounds(), home);
}

TEST (SeqFrame, backgroundOutlinesFollowTheColourMode)
{
    const QmPelorin2_ColorTheme theme;

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
    {
        const SeqFrameBackground::Colours c { theme.base[mode], theme.panelBg[mode], theme.stepBg[mode], mode };
        // The side box has a coloured outline in modes 2 and 4 only. The main box has one there
        // too and also in 6, 7 and 11; in the remaining modes both outlines are plain black.
        const bool sideDiffers = mode == 2 || mode == 4;
        const bool mainDiffers = sideDiffers || mode == 6 || mode == 7 || mode == 11;
        SCOPED_TRACE (mode);
        EXPECT_EQ (SeqFrameBackground::sideBoxOutline (c) != juce::Colour (juce::Colours::black), sideDiffers);
        EXPECT_EQ (SeqFrameBackground::mainBoxOutline (c) != juce::Colour (juce::Colours::black), mainDiffers);
    }

    // Drawn: the left box's outline is darker than both its fill and the ground around it.
    EditorRig rig;
    rig.open();
    auto& bg = rig.frame().getBackground();
    // Taken at scale 1, so picture coordinates are the background's own. At height 150, x = 1 is
    // the ground, 5 the outline of the left box and 20 its fill.
    const auto picture = bg.createComponentSnapshot (bg.getLocalBounds(), true, 1.0f);
    const auto outline = picture.getPixelAt (5, 150);
    EXPECT_LT (outline.getBrightness(), picture.getPixelAt (20, 150).getBrightness());
    EXPECT_LT (outline.getBrightness(), picture.getPixelAt (1, 150).getBrightness());
    // A newly opened editor uses colour mode 1, hence index 1 in both theme tables.
    EXPECT_EQ (picture.getPixelAt (1, 150), theme.base[1]);
    EXPECT_EQ (picture.getPixelAt (20, 150), theme.panelBg[1]);
}

TEST (SeqFrame, layoutPlacesTheBoxesChildren)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();

    // Left column 193.8 wide, margin 4.845, strip 70.47 high: the control box from 4.8 to 186.2
    // and down to the main box's bottom at 345.5, each less 4.4.
    EXPECT_EQ (frame.getCtrlPanel().getBounds(), R (9, 9, 173, 328));
    EXPECT_EQ (frame.getModeTabs().getX(), 198);
    // The clock panel and the mode selector both lie below the main box, whose bottom edge is at
    // 345.5.
    EXPECT_EQ (frame.getClockPanel().getBounds().getY(), 354);
    EXPECT_TRUE (frame.getModeButton().getBounds().getY() > 345);

    // With no height at all the margins exceed the space, and no child may end up with a negative
    // height. The zero width that follows only has to be laid out without harm before the normal
    // size returns.
    frame.setSize (1140, 0);
    for (auto* c : frame.getChildren())
        EXPECT_GE (c->getHeight(), 0);
    frame.setSize (0, 417);
    frame.setSize (1140, 417);
}

TEST (SeqFrame, triggerNoteQuestionsNeedAnEditor)
{
    EditorRig rig;
    rig.open();
    auto& frame = rig.frame();

    hostSet (rig.processor, "miditrig_glblcl", 1.0f);
    hostSet (rig.processor, "miditrig_localnote", 72.0f);
    EXPECT_TRUE (frame.isMidiTrigLocalMode());
    EXPECT_EQ (frame.getLocalMidiTrigNote(), 72);

    // The parameters still hold 1 and 72 after this, so the false and 0 come from the missing
    // editor and not from the values.
    rig.mainPanel().removeChildComponent (&frame);
    EXPECT_FALSE (frame.isMidiTrigLocalMode());
    EXPECT_EQ (frame.getLocalMidiTrigNote(), 0);
    rig.mainPanel().addChildComponent (frame);
}
} // namespace
