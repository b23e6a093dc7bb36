/*
 * Tests the step LFO's wave selector and its control strip, both taken from a host that the shared
 * fixture provides. Controls are checked in both directions against their parameters, and the
 * requests that the strip sends upward are read from the lists and counters the host keeps.
 * Changes can also come from another thread, a state load or undo, and the buttons catch up
 * through the message loop, so those checks pump messages until the expected state appears.
 * Layouts are compared with rectangles for fixed sizes.
 */
#include "StepLfoFixture.h"

#include "MessagePump.h"

#include <thread>

namespace
{
using qmtest::StepLfoFixture;

// The base class is built first, so its host already exists when this reference is bound.
class WaveSelector : public StepLfoFixture
{
protected:
    QmStepLfo_WaveSelectPanel2& selector = host.waveSelect;
};

TEST_F (WaveSelector, highlightsTheRememberedWaveAndAClickOnlyRemembersAnother)
{
    // There are 13 buttons with indices 0 to 12, but the parameter starts at 13. That value lights
    // the last button, just as 12 does.
    EXPECT_EQ (param ("_slfo_wave"), 13.0f);
    EXPECT_EQ (selector.getActiveIndex(), 12);

    for (int i = 0; i < 13; ++i)
    {
        auto& b = selector.getButton (i);
        EXPECT_EQ (b.getToggleState(), i == 12) << i;
        EXPECT_EQ (b.index, i);
        EXPECT_EQ (b.getComponentID(), "mod1_slfo_wave");
        EXPECT_EQ (b.getRadioGroupId(), 1000);
    }

    EXPECT_EQ (selector.getButton (0).getButtonText(), "Sin");
    EXPECT_EQ (selector.getButton (12).getButtonText(), "Bias");
    // The ends join on their inner side only and the middle buttons on both, so the row reads as
    // one piece.
    EXPECT_EQ (selector.getButton (0).getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ (selector.getButton (12).getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);
    EXPECT_EQ (selector.getButton (6).getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

    selector.getButton (2).triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (selector.getButton (2).getButtonText(), "Tri");
    EXPECT_EQ (param ("_slfo_wave"), 2.0f);
    EXPECT_FALSE (selector.getButton (12).getToggleState());

    // The click changes the remembered wave alone. All sixteen steps keep the wave they had.
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_w", n), 12.0f) << n;
}

// Only the lit button, and the selector's own idea of it, tell which wave is remembered.
bool lights (QmStepLfo_WaveSelectPanel2& selector, int wave)
{
    // A wrong index fails at once; after that every button is compared, so a second lit button
    // fails as well as a missing one.
    if (selector.getActiveIndex() != wave)
        return false;

    for (int i = 0; i < QmStepLfo_WaveSelectPanel2::numWaves; ++i)
        if (selector.getButton (i).getToggleState() != (i == wave))
            return false;

    return true;
}

TEST_F (WaveSelector, lightsTheRememberedWaveWhoeverChangesIt)
{
    // The host's automation, from its own thread; 13 ("Bias" as a parameter) lights "Bias".
    for (const float wave : { 4.0f, 13.0f, 0.0f })
    {
        // The write happens outside the message thread, so the buttons cannot be relied on to have
        // changed when it returns. Joining first makes sure that the write is finished, and that
        // the lambda's references are no longer in use, before messages are pumped.
        std::thread hostThread ([&] { setParam ("_slfo_wave", 0, wave); });
        hostThread.join();
        // jmin turns the parameter into a button index: 4 stays 4, and 13 becomes 12.
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return lights (selector, juce::jmin (12, (int) wave)); })) << wave;
    }

    // A state load.
    setParam ("_slfo_wave", 0, 5.0f);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // Moves away from the saved 5 and waits until 9 is lit. Without this the check after the load
    // could pass on the old highlight.
    setParam ("_slfo_wave", 0, 9.0f);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return lights (selector, 9); }));
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return lights (selector, 5); }));

    // Undo of a click on another wave, once the load has cleared the history behind it (a
    // moment after the load: a click before that would go with the cleared steps).
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! processor.isTimerRunning (Qmpelorin2AudioProcessor::clearUndoTimer); }));
    qmtest::pumpMessages (50);
    // A transaction is begun before the click and another after it, so the undo takes back the
    // click and nothing else.
    processor.setNewTransaction();
    selector.getButton (7).triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return param ("_slfo_wave") == 7.0f; }));
    qmtest::pumpMessages (50);
    processor.setNewTransaction();
    // Without a recorded step undo would do nothing, and the wait below would merely run out; this
    // names the cause.
    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.undo();
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return lights (selector, 5); }));
    EXPECT_EQ (param ("_slfo_wave"), 5.0f);

    // A click after any of these still remembers its wave.
    selector.getButton (3).triggerClick();
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return param ("_slfo_wave") == 3.0f && lights (selector, 3); }));
}

TEST_F (WaveSelector, thirteenEqualColumnsCentred)
{
    selector.setSize (600, 30);
    // 600 * 0.0769 is 46.15, cut to 46. Thirteen columns take 598, and the 2 pixels left over are
    // halved, so the row starts at x 1 and ends at 599.
    const int column = (int) (600 * 0.07692308);   // 46
    const int left = (600 - 13 * column) / 2;

    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (selector.getButton (i).getBounds(), juce::Rectangle<int> (left + i * column, 0, column, 30)) << i;
}

TEST (WaveSelButton, aDragWithoutAContainerAboveItStartsNothing)
{
    juce::Component plain;
    WaveSelButton button;
    plain.addAndMakeVisible (button);
    button.setBounds (0, 0, 30, 20);
    button.index = 3;
    // The parent is a plain component, so the search for a drag container finds none. The drag has
    // to allow for that null result before it starts anything.
    button.mouseDrag (qmtest::mouseEvent (button, juce::ModifierKeys::leftButtonModifier, { 25.0f, 5.0f }));
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&button), nullptr);
    EXPECT_EQ (WaveSelButton::dragDescription (3), "steplfo3");
}

// As with the selector, the reference is bound after the base class has built the host.
class ControlStrip : public StepLfoFixture
{
protected:
    QmStepLfo_ControlPanel& strip = host.strip;
};

TEST_F (ControlStrip, controlsBindTheirParametersAndNameThemselvesAfterThem)
{
    EXPECT_EQ (strip.startBox.getComponentID(), "mod1_slfo_start");
    EXPECT_EQ (strip.sizeBox.getComponentID(), "mod1_slfo_size");
    EXPECT_EQ (strip.swingBox.getComponentID(), "mod1_slfo_swg");
    EXPECT_EQ (strip.speedSelector.getComponentID(), "mod1_slfo_spd");
    EXPECT_EQ (strip.rateModeToggle.getComponentID(), "mod1_slfo_stepratemode");
    EXPECT_EQ (strip.menuButton.getComponentID(), "preset");
    // The trailing spaces are part of two of the names and are compared exactly.
    EXPECT_EQ (strip.startBox.getName(), "Start ");
    EXPECT_EQ (strip.sizeBox.getName(), "Size ");
    EXPECT_EQ (strip.swingBox.getName(), "Swing");

    const auto& speeds = QmStepLfo_ControlPanel::speedTexts();
    ASSERT_EQ (speeds.size(), 25);
    EXPECT_EQ (speeds[0], "1/32");
    EXPECT_EQ (speeds[6], "1/8");
    EXPECT_EQ (speeds[24], "32/1");
    EXPECT_EQ (strip.speedSelector.getText(), "1/4");   // the parameter's default 9

    // List positions and parameter values both count from 0, so 24 is the last of the 25 speeds.
    // The next two lines go the other way, from the list to the parameter.
    setParam ("_slfo_spd", 0, 24.0f);
    EXPECT_EQ (strip.speedSelector.getText(), "32/1");
    strip.speedSelector.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (param ("_slfo_spd"), 3.0f);

    // A fresh strip: the unattached IDs.
    QmStepLfo_ControlPanel fresh;
    EXPECT_EQ (fresh.startBox.getComponentID(), "stepstart");
    EXPECT_EQ (fresh.sizeBox.getComponentID(), "stepsize");
    EXPECT_EQ (fresh.swingBox.getComponentID(), "swing");
    EXPECT_EQ (fresh.rateModeToggle.getComponentID(), "stepratemode");
}

TEST_F (ControlStrip, buttonsAndBoxesReachTheEditor)
{
    // Drops whatever was reported earlier, so that the count below covers these two writes only.
    host.windowChanges.clear();
    setParam ("_slfo_start", 0, 14.0f);
    setParam ("_slfo_size", 0, 3.0f);
    // Each write reports once and carries the whole pair, so the last report already holds both
    // new values.
    ASSERT_EQ (host.windowChanges.size(), 2u);
    EXPECT_EQ (host.windowChanges.back(), std::make_pair (14, 3));
    EXPECT_EQ (strip.getStartAndSize(), std::make_pair (14, 3));

    strip.leftArrow.triggerClick();
    strip.rightArrow.triggerClick();
    for (int row = 0; row < 4; ++row)
    {
        strip.rowButtons[(size_t) row].getRandomiseButton().triggerClick();
        strip.rowButtons[(size_t) row].getClearButton().triggerClick();
    }
    // Put into the pressed state on purpose; the check for buttonNormal further down then shows
    // that the request releases the button again.
    strip.menuButton.setState (juce::Button::buttonDown);
    strip.menuButton.triggerClick();
    // The clicks above were only posted; here they run, in the order they were triggered.
    qmtest::pumpMessages (20);

    EXPECT_EQ (host.rotations, (std::vector<int> { 0, 1 }));
    ASSERT_EQ (host.rowActions.size(), 8u);
    // Each row gave two actions, randomise before clear. Action 5, for example, is row 5 / 2 = 2
    // and odd, so it is that row's clear.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (host.rowActions[(size_t) i].row, i / 2);
        EXPECT_EQ (host.rowActions[(size_t) i].randomise, i % 2 == 0);
        EXPECT_FLOAT_EQ (host.rowActions[(size_t) i].amount, 1.0f);
    }
    EXPECT_EQ (host.menuRequests, 1);
    EXPECT_EQ (strip.menuButton.getState(), juce::Button::buttonNormal);

    // Outside an editor nothing happens and nothing breaks.
    QmStepLfo_ControlPanel alone;
    alone.leftArrow.triggerClick();
    alone.menuButton.triggerClick();
    alone.rowButtons[2].getClearButton().triggerClick();
    alone.startBox.setValue (4.0, juce::sendNotificationSync);
    qmtest::pumpMessages (20);
    // Still the two rotations from before, so the lone strip did not reach this host. Its own
    // boxes go on working: start is the 4 just set, and size has its unattached value of 15.
    EXPECT_EQ (host.rotations.size(), 2u);
    EXPECT_EQ (alone.getStartAndSize(), std::make_pair (4, 15));
}

TEST_F (ControlStrip, theTreeCarriesTheFiveSettingsWithItsOwnFallbacks)
{
    setParam ("_slfo_spd", 0, 11.0f);
    setParam ("_slfo_start", 0, 2.0f);
    setParam ("_slfo_size", 0, 7.0f);
    setParam ("_slfo_swg", 0, 0.25f);
    setParam ("_slfo_stepratemode", 0, 1.0f);

    const auto tree = strip.getValueTreeState();
    EXPECT_EQ (tree.getType().toString(), "numbsliders");
    ASSERT_EQ (tree.getNumProperties(), 5);
    const char* order[] = { "spd", "start", "size", "stepratemode", "swing" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), order[i]);

    // The type is checked as well as the value, because a var converts silently: an int 2 would
    // also pass the comparison with 2.0.
    EXPECT_TRUE (tree["spd"].isInt());
    EXPECT_EQ ((int) tree["spd"], 11);
    EXPECT_TRUE (tree["start"].isDouble());
    EXPECT_EQ ((double) tree["start"], 2.0);
    EXPECT_TRUE (tree["size"].isDouble());
    EXPECT_EQ ((double) tree["size"], 7.0);
    EXPECT_TRUE (tree["stepratemode"].isBool());
    EXPECT_TRUE ((bool) tree["stepratemode"]);
    EXPECT_TRUE (tree["swing"].isDouble());
    EXPECT_DOUBLE_EQ ((double) tree["swing"], 0.25);

    // A tree lacking "swing" and "spd": swing 0 and "1/8"; its other mode switches the rate row.
    EXPECT_EQ (host.rateRow.getActiveRateMode(), 1);
    juce::ValueTree partial ("numbsliders");
    partial.setProperty ("start", 5.0, nullptr);
    partial.setProperty ("size", 2.0, nullptr);
    partial.setProperty ("stepratemode", false, nullptr);
    // Emptied first, so an entry found after the load shows that restoring start and size was
    // reported to the editor.
    host.windowChanges.clear();
    strip.setValueTreeState (partial);

    EXPECT_EQ (param ("_slfo_swg"), 0.0f);
    // The fallback for a missing speed is 6, "1/8". It differs from the parameter's own default, 9
    // or "1/4", so the tree's fallback can be told apart from a reset.
    EXPECT_EQ (param ("_slfo_spd"), 6.0f);
    EXPECT_EQ (strip.speedSelector.getText(), "1/8");
    EXPECT_EQ (param ("_slfo_start"), 5.0f);
    EXPECT_EQ (param ("_slfo_size"), 2.0f);
    EXPECT_EQ (param ("_slfo_stepratemode"), 0.0f);
    EXPECT_EQ (host.rateRow.getActiveRateMode(), 0);
    EXPECT_TRUE (host.rateRow.getMenu (0).isVisible());
    EXPECT_FALSE (host.windowChanges.empty());

    // An invalid tree changes no control; the next write starts a fresh tree.
    strip.setValueTreeState ({});
    // The 5 comes from the partial tree above. Reading the state afterwards has to write all five
    // settings again, since the tree just handed over can hold none.
    EXPECT_EQ (param ("_slfo_start"), 5.0f);
    EXPECT_EQ (strip.getValueTreeState().getNumProperties(), 5);
}

TEST_F (ControlStrip, layoutFollowsTheStripsProportions)
{
    strip.setSize (1000, 50);
    const auto& l = strip.getLayout();

    // m = 3, p = 4: the control row from y 7, 35 high.
    EXPECT_EQ (l.menu, juce::Rectangle<int> (3, 7, 50, 35));
    EXPECT_EQ (l.spdLabel, juce::Rectangle<int> (63, 7, 43, 35));
    EXPECT_EQ (l.speed, juce::Rectangle<int> (116, 7, 80, 35));
    EXPECT_EQ (l.start, juce::Rectangle<int> (210, 7, 90, 35));
    EXPECT_EQ (l.size, juce::Rectangle<int> (311, 7, 90, 35));
    EXPECT_EQ (l.swing, juce::Rectangle<int> (411, 7, 117, 35));
    EXPECT_EQ (l.modeLabel, juce::Rectangle<int> (541, 7, 55, 35));
    EXPECT_EQ (l.toggle, juce::Rectangle<int> (606, 7, 65, 35));

    // Labels 62 wide in a group of 200, 9 apart; the pairs fill below them.
    EXPECT_EQ (l.rowLabels[0], juce::Rectangle<int> (676 + 7, 0, 62, 23));
    EXPECT_EQ (l.rowLabels[3].getX(), 683 + 3 * 71);
    EXPECT_EQ (l.rowPairs[1], juce::Rectangle<int> (683 + 71, 23, 62, 26));
    // The layout is a set of rectangles kept beside the components, so the bounds of one real
    // button are compared with it too.
    EXPECT_EQ (strip.rowButtons[1].getBounds(), l.rowPairs[1]);

    // The arrows centred in what is left: from 970, 29 wide; each 12 wide, 1 apart.
    EXPECT_EQ (l.left, juce::Rectangle<int> (972, 1, 12, 48));
    // Both arrows and their gap take 12 + 1 + 12 = 25 of the 29 pixels. Half of the remaining 4
    // goes in front: 970 + 2 = 972, then 972 + 13 = 985.
    EXPECT_EQ (l.right, juce::Rectangle<int> (985, 1, 12, 48));

    // A pair of R/C: 48 % each, centred, "C" to the right edge.
    QmMod_RndRstButton pair;
    pair.setSize (62, 26);
    // 48 % of 62 is 29.76, cut to 29. "C" runs from 32 to the edge at 62 and is therefore 30 wide:
    // the pixel lost to rounding goes to it, so the right edge stays flush.
    EXPECT_EQ (pair.getRandomiseButton().getBounds(), juce::Rectangle<int> (0, 0, 29, 26));
    EXPECT_EQ (pair.getClearButton().getBounds(), juce::Rectangle<int> (32, 0, 30, 26));
}
} // namespace
