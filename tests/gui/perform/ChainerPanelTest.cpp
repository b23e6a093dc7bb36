/*
 * Drives the snapshot chainer through host parameters and checks what its controls show, how its
 * position bar lines up with the slots, and which notes and position the processor gives back.
 * Each test opens its own editor and reaches the panel through the snapshot page. Where a
 * control's text or state is read after a host change, messages are pumped in between; values read
 * straight from the processor need no such wait.
 */
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;

// The reference points into the open editor, so open the rig first and fetch it again after a
// reopen.
QmPelo2_SnapChainerMainPanel& chainerOf (EditorRig& rig)
{
    return rig.frame().getSnapMainPanel()->chainerPanel;
}

juce::String shown (juce::Slider& s)
{
    return s.getTextFromValue (s.getValue());
}

int enabledSlots (QmPelo2_SnapChainerMainPanel& c)
{
    int n = 0;

    for (auto& s : c.stepPanel.stepSliders)
        n += s.isEnabled() ? 1 : 0;

    return n;
}
} // namespace

TEST (ChainerPanel, lengthIntervalAndSlotsReadAsTheyPlay)
{
    EditorRig rig;
    rig.open();
    auto& chainer = chainerOf (rig);

    // Nothing has been set yet, so these are the values a new instance starts with.
    EXPECT_EQ (shown (chainer.sizeKnob), "4");
    EXPECT_EQ (enabledSlots (chainer), 4);
    EXPECT_TRUE (chainer.stepPanel.stepSliders[3].isEnabled());
    EXPECT_FALSE (chainer.stepPanel.stepSliders[4].isEnabled());
    EXPECT_EQ (shown (chainer.stepIncKnob), "16 step");

    // The size parameter counts from zero: 15 means 16 slots. Ending on 6 after 15 also proves
    // that slots are switched off again when the chain gets shorter.
    for (const auto& [size, slots] : { std::pair { 0, 1 }, std::pair { 15, 16 }, std::pair { 6, 7 } })
    {
        qmtest::hostSet (rig.processor, "snapshot_chainer_size", (float) size);
        qmtest::pumpMessages (20);
        EXPECT_EQ (enabledSlots (chainer), slots) << size;
        EXPECT_EQ (shown (chainer.sizeKnob), juce::String (size + 1));
    }

    const char* intervals[] = { "4 step", "8 step", "16 step", "32 step", "64 step" };

    for (int v = 0; v <= 4; ++v)
    {
        qmtest::hostSet (rig.processor, "snapshot_chainer_stepinc", (float) v);
        qmtest::pumpMessages (20);
        EXPECT_EQ (shown (chainer.stepIncKnob), intervals[v]);
    }

    // Slot values above the last snapshot play the last one.
    for (int v = 11; v <= 15; ++v)
    {
        // No pump here, as the slot is read from the processor's data and not from a slider.
        // Parameter step1 is slot 0.
        qmtest::hostSet (rig.processor, "snapshot_chainer_step1", (float) v);
        EXPECT_EQ (rig.processor.snapChainerData.getSlotSnapshot (0), 11) << v;
    }

    EXPECT_EQ (chainer.powerButton.paramId, "snapshot_chainer_onoff");
    qmtest::click (chainer.powerButton);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "snapshot_chainer_onoff"), 1.0f);
}

TEST (ChainerPanel, theBarSpansTheSlotsInSixteenEqualCells)
{
    EditorRig rig;
    rig.open();
    auto& chainer = chainerOf (rig);
    chainer.setSize (700, 180);

    const auto first = chainer.stepPanel.stepSliders[0].getBounds();
    const auto last = chainer.stepPanel.stepSliders[15].getBounds();
    const auto bar = chainer.playPosBar.getBounds();
    // The slot panel starts one unit further right than the bar.
    EXPECT_EQ (bar.getX() + 1, chainer.stepPanel.getX() + first.getX());
    // Slider bounds are relative to the slot panel and the bar's to the chainer, so the panel's x
    // is added before comparing.
    EXPECT_EQ (bar.getRight() + 1, chainer.stepPanel.getX() + last.getRight());
    ASSERT_EQ (chainer.playPosBar.getCells().size(), 16);

    for (const auto& cell : chainer.playPosBar.getCells())
        EXPECT_FLOAT_EQ (cell.getWidth(), (float) first.getWidth());
}

TEST (ChainerPanel, theChainPlaysItsSlotsInOrderAndPublishesItsPosition)
{
    EditorRig rig;
    rig.open();
    auto& p = rig.processor;
    // One distinct pitch per snapshot, so a note's pitch tells which snapshot played it.
    const float pitches[] = { 0, 4, 7, 10 };

    for (int s = 0; s < 4; ++s)
    {
        // The snapshot is selected and the messages pumped first, so that the pitch writes below
        // land in it.
        qmtest::hostSet (p, "snapshot_snap", (float) s);
        qmtest::pumpMessages (30);

        for (int step = 1; step <= 16; ++step)
            qmtest::hostSet (p, "seq_pitch" + juce::String (step), pitches[s]);
    }

    qmtest::hostSet (p, "snapshot_snap", 0.0f);
    // The chain starts on snapshot 3 while 0 is selected, so playing the selected snapshot instead
    // would fail at once. The expected pitches are 10, 4, 0, 7.
    const int slotSnapshots[] = { 3, 1, 0, 2 };

    for (int k = 0; k < 4; ++k)
        qmtest::hostSet (p, "snapshot_chainer_step" + juce::String (k + 1), (float) slotSnapshots[k]);

    qmtest::hostSet (p, "snapshot_chainer_size", 3.0f);
    qmtest::hostSet (p, "snapshot_chainer_stepinc", 0.0f);
    qmtest::hostSet (p, "snapshot_chainer_onoff", 1.0f);
    qmtest::pumpMessages (50);

    // Sixteen steps of a sixteenth each (6000 samples), short of the next run's first step.
    const auto notes = qmtest::renderNoteOns (p, 95000, 500);
    ASSERT_FALSE (notes.empty());
    // Taking the first slot's pitch off the first note leaves the offset common to all notes, so
    // the test doesn't depend on the base note.
    const int base = notes.front().note - (int) pitches[slotSnapshots[0]];

    for (const auto& n : notes)
    {
        // Whole steps first, then four steps to a slot: sample 30000 is step 5, so slot 1,
        // snapshot 1 and pitch 4.
        const int slot = (int) (n.sample / 6000) / 4;
        ASSERT_LT (slot, 4);
        EXPECT_EQ (n.note - base, (int) pitches[slotSnapshots[slot]]) << "at sample " << n.sample;
    }

    // The last block played slot 4; stopped, the position is -1.
    p.timerCallback (Qmpelorin2AudioProcessor::displayTimer);
    EXPECT_EQ ((int) p.chainPositionValue.getValue(), 3);

    juce::AudioBuffer<float> audio (2, 500);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    p.timerCallback (Qmpelorin2AudioProcessor::displayTimer);
    EXPECT_EQ ((int) p.chainPositionValue.getValue(), -1);
}
