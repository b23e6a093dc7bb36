/*
 * Exercises the main panel of an opened editor: where its sections lie, how notes pass through the
 * scale mapping, and how refreshes, resets and colour modes reach the panels inside. Each test
 * opens an EditorRig of its own, so no state carries over between them. A mapping goes in through
 * updateScaleStuff, and the mapped numbers can be read straight after that call. The pitch names
 * on the labels follow later through a timer, so the tests that read them pump messages first.
 */
#include "../base/EditorRig.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using R = juce::Rectangle<int>;

TEST (MainPanel, sectionsAtTheDesignSizeWithTheBottomShownAndHidden)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& main = rig.mainPanel();

    // The sections stack without gaps: the menu bar ends at 1 + 23 = 24, the frame at 24 + 417 =
    // 441, the effects at 441 + 188 = 629 and the strip at 629 + 20 = 649, one short of the
    // background's 650.
    EXPECT_EQ (rig.menuBar().getBounds(), R (0, 1, 1140, 23));
    EXPECT_EQ (rig.frame().getBounds(), R (0, 24, 1140, 417));
    EXPECT_EQ (main.getFxMainPanel().getBounds(), R (0, 441, 1140, 188));
    EXPECT_EQ (main.getBottomPanel().getBounds(), R (0, 629, 1140, 20));
    EXPECT_TRUE (main.getBottomPanel().isVisible() && main.getBottomPanel().isEnabled());
    EXPECT_TRUE (main.getFxMainPanel().isVisible());
    EXPECT_EQ (main.getBackground().getBounds(), R (0, 0, 1140, 650));

    // Hidden: the menu bar and the frame stay as they were; the window ends under the frame.
    editor.showHideBottomPanel (false);
    EXPECT_EQ (rig.menuBar().getBounds(), R (0, 1, 1140, 23));
    EXPECT_EQ (rig.frame().getBounds(), R (0, 24, 1140, 417));
    EXPECT_EQ (QmPelorin2_MainPanel::visibleDesignHeight (false), 441);
    EXPECT_FALSE (main.getBottomPanel().isVisible());
    EXPECT_FALSE (main.getBottomPanel().isEnabled());
    // Hiding the bottom takes away the effects section as well as the strip, which is why the
    // visible height falls to the frame's lower edge at 441.
    EXPECT_FALSE (main.getFxMainPanel().isVisible());
    // Nobody clicked the switch here: the editor's own call has to bring the button into line.
    EXPECT_FALSE (rig.menuBar().bottomButton.getToggleState());
}

TEST (MainPanel, stepInputOpenedWithTheBottomHiddenKeepsItsLastBounds)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& stepRec = rig.mainPanel().getStepRecPanel();

    // triggerClick only posts the click, so messages must be pumped before its effect can be read.
    // This first opening gives the panel the bounds that the second one is compared with.
    rig.menuBar().stepRecButton.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (stepRec.getBounds(), R (0, 441, 1140, 188));
    rig.menuBar().stepRecButton.triggerClick();
    qmtest::pumpMessages (10);

    editor.showHideBottomPanel (false);
    rig.menuBar().stepRecButton.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (stepRec.getParentComponent(), &rig.mainPanel());
    EXPECT_TRUE (stepRec.isVisible());
    // The panel takes the place of the effects section, from y = 441, which is where the window
    // ends while the bottom is hidden.
    EXPECT_EQ (stepRec.getBounds(), R (0, 441, 1140, 188));
}

TEST (MainPanel, scaleMappingByTable)
{
    EditorRig rig;
    rig.open();
    auto& main = rig.mainPanel();

    std::array<int, 12> identity {};
    for (int i = 0; i < 12; ++i)
        identity[(size_t) i] = i;

    struct Case
    {
        // Semitones above the root for each of the twelve keys, with -1 for a muted key.
        std::array<int, 12> map;
        int root;
        // Chooses the index into the map: the note itself mod 12 when absolute, its distance from
        // the root when relative.
        bool absolute;
        // The values expected from getScaledPitchVal (0 to 11) and getScaledPitchVal2 (up to 127);
        // both give -1 for a muted key.
        int note, pitchClass, midiNote;
    };

    auto shifted = identity;
    shifted[11] = 4;
    // Keys 0 and 11 are both muted because a relative note below the root reads two entries: note
    // 1 with root 2 takes its pitch class from map[11] but its MIDI note from map[0].
    auto muted = identity;
    muted[11] = -1;
    muted[0] = -1;

    // Below the root the two results can differ: note 0 with root 2 has the class (2 + 10) mod 12
    // = 0, while its distance is held at 0 and gives MIDI note 2. For absolute note 126 with root
    // 11, the class is (11 + 6) mod 12 = 5, and 11 + 6 + 120 = 137 is cut to 127.
    const Case cases[] {
        { identity, 0, false, 61, 1, 61 },
        { identity, 0, false, 127, 7, 127 },
        { shifted, 2, false, 1, 6, 2 },        // i = 11 -> (2 + 4) mod 12; d = 0 -> 2 + map[0]
        { identity, 2, false, 0, 0, 2 },
        { identity, 5, true, 64, 9, 69 },      // absolute: root + map[note mod 12]
        { identity, 11, true, 126, 5, 127 },   // limited to 127
        { muted, 2, false, 1, -1, -1 },        // a muted key shows no note with any root
        { muted, 0, true, 12, -1, -1 },
        { muted, 7, true, 35, -1, -1 },        // 35 mod 12 = 11 is muted
        { muted, 7, true, 34, 5, 41 },         // 7 + 10 + 24
    };

    for (const auto& c : cases)
    {
        main.updateScaleStuff (c.map, { c.root, c.absolute });
        SCOPED_TRACE ("root " + juce::String (c.root) + (c.absolute ? " absolute" : " relative") + ", note "
                      + juce::String (c.note));
        EXPECT_EQ (main.getScaledPitchVal (c.note), c.pitchClass);
        EXPECT_EQ (main.getScaledPitchVal2 (c.note), c.midiNote);
    }
}

TEST (MainPanel, pitchDisplaysOfPanelsInsideGoThroughTheMappingAndAMutedKeyShowsDashes)
{
    EditorRig rig;
    rig.open();
    auto& main = rig.mainPanel();
    auto& panel = *rig.frame().getAcidPanel();
    // Makes the panel a child of the frame without showing it, so that it asks for its mapping
    // from inside the main panel.
    rig.frame().addChildComponent (panel);

    std::array<int, 12> map { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1 };
    main.updateScaleStuff (map, { 2, false });

    EXPECT_EQ (panel.getPitchDisp (1), "--"); // i = 11: no note, whatever the root
    EXPECT_EQ (panel.getPitchDisp (2), "D");
    // The same note 1 that shows dashes above has a number here: its distance from the root is
    // held at 0, giving 2 + map[0] = 2.
    EXPECT_EQ (panel.getScaledPitch (1), 2);
    EXPECT_EQ (panel.getScaledPitch (13), 0); // d = 11: no note, shown as 0
}

TEST (MainPanel, aBurstOfScaleUpdatesRefreshesThePitchNamesOnce)
{
    EditorRig rig;
    rig.open();
    std::array<int, 12> map { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    for (int root : { 1, 2, 3 })
        rig.mainPanel().updateScaleStuff (map, { root, false });

    // The last mapping of the burst has no note for any key.
    map.fill (-1);
    rig.mainPanel().updateScaleStuff (map, { 0, false });

    // The frame passes the refresh on to the editor of the current mode ("Acid"), whose
    // pitch names then follow the last root.
    auto& label = rig.frame().getAcidPanel()->getPitchRow().getLabel (0);
    const auto before = label.getText();
    // No messages have been pumped since the burst, so the timer cannot have fired and the refresh
    // must still be pending.
    EXPECT_TRUE (rig.mainPanel().isTimerRunning (QmPelorin2_MainPanel::scaleTimer));
    EXPECT_EQ (rig.mainPanel().getTimerInterval (QmPelorin2_MainPanel::scaleTimer), 100);
    EXPECT_EQ (label.getText(), before);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! rig.mainPanel().isTimerRunning (QmPelorin2_MainPanel::scaleTimer); }));
    qmtest::pumpMessages (150);
    EXPECT_EQ (label.getText(), rig.frame().getAcidPanel()->getPitchDisp (rig.frame().getAcidPanel()->getPitchRow().getKnob (0).valueKnob.getValue()));
    // Dashes can only come from the last mapping, since the three before it have a note for every
    // key.
    EXPECT_EQ (label.getText(), "--");
    EXPECT_FALSE (rig.mainPanel().isTimerRunning (QmPelorin2_MainPanel::scaleTimer));
}

TEST (MainPanel, resetCancelsAPendingRefreshAndInitialiseRefreshesSoon)
{
    EditorRig rig;
    rig.open();
    auto& main = rig.mainPanel();
    auto& label = rig.frame().getAcidPanel()->getPitchRow().getLabel (0);
    const auto before = label.getText();

    rig.processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
    // With every key muted, a refresh that slipped through would turn the label into dashes.
    main.updateScaleStuff ({ -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }, { 0, false });
    main.reset();
    // Twice the timer's 100 ms, so a refresh that had not been cancelled would have run by now.
    qmtest::pumpMessages (200);
    EXPECT_EQ (label.getText(), before);
    EXPECT_EQ (rig.processor.midiFxTree.getProperty ("midifx_order").toString(), "MIDIFX:20 10 40") << "the rack reset";

    // The initialise may restore the scale too: any refresh rewrites a name the test put there.
    label.setText ("x", juce::dontSendNotification);
    auto& field = rig.frame().getModFloatingWndw()->getUnitPanel (1).getMpePanel().getEnvPanel().getField();
    field.randomizeBreakCurvePoints();
    main.initButtonClicked();
    EXPECT_EQ (field.getNumPoints(), 1) << "the envelopes are cleared";
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return label.getText() != "x"; }));

    const int viewWidth = main.getFxMainPanel().getView().getWidth();
    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    main.recPanelFulMinButtonTriggered();
    EXPECT_LT (main.getFxMainPanel().getView().getWidth(), viewWidth) << "the recorder takes its full share";
}

TEST (MainPanel, colourModeReachesEverySectionAndTheBackground)
{
    EditorRig rig;
    rig.open();
    auto& main = rig.mainPanel();
    const QmPelorin2_ColorTheme theme;

    // Ends on 0 after two higher modes, so going back to the first mode is covered too.
    for (int mode : { 6, 11, 0 })
    {
        main.colorIndex = mode;
        main.colorMapping();
        EXPECT_EQ (main.getBackground().getFillColour(), theme.base[mode]);

        for (QmPelorin2_GuiBase* section : { static_cast<QmPelorin2_GuiBase*> (&main.getMenuPanel()),
                                             static_cast<QmPelorin2_GuiBase*> (&main.getFxMainPanel()),
                                             static_cast<QmPelorin2_GuiBase*> (&main.getBottomPanel()),
                                             static_cast<QmPelorin2_GuiBase*> (main.getSeqModeMainPanel()) })
            EXPECT_EQ (section->colorIndex, mode);
    }
}
} // namespace
