/*
 * Drives the acid sequencer panel inside an opened editor and checks its column layout, its shift
 * arrows, its accent randomiser and the notes that follow from edits. Each test builds its own
 * AcidRig and reaches the panel, the parameters and the processor through it. Edits go in as
 * synthetic mouse events or parameter writes; results come back as parameter values, button states
 * or the first bar rendered through processBlock. Parameter ids count steps from 1, while buttons,
 * knobs and the rendered map count from 0, so step 5 is "seq_acc5" but index 4.
 */
#include "../base/EditorRig.h"
#include "BarPlayer.h"
#include "MessagePump.h"
#include "MouseEvents.h"
#include "gui/seq/QmPelo2_AcidPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr juce::int64 barSamples = 96000; // 120 BPM at 48 kHz
// Sixteen steps to the bar, so one step lasts 96000 / 16 = 6000 samples.
constexpr juce::int64 stepSamples = barSamples / 16;

struct AcidRig
{
    AcidRig()
    {
        rig.open();
        // A fixed size keeps the pixel checks of the layout test independent of the size the
        // editor opens with.
        rig.editor().setSize (1140, 650);
    }

    QmPelo2_AcidPanel& acid() { return *rig.frame().getAcidPanel(); }
    juce::AudioProcessorValueTreeState& state() { return rig.processor.getValueTreeState(); }
    // Gives the plain value, such as octave 2, rather than the normalised 0..1 that getValue
    // returns. The id must exist, because the pointer is not checked.
    float param (const juce::String& id) { return state().getParameter (id)->convertFrom0to1 (state().getParameter (id)->getValue()); }
    void setParam (const juce::String& id, float v)
    {
        auto* p = state().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    // A press on step j (0..15) of a toggle row, then a drag to step `to`.
    void paint (Buttonx16Panel& row, int j, int to)
    {
        auto at = [&] (int s) { return row.getButton (s).getBounds().getCentre().toFloat(); };
        row.mouseDown (qmtest::mouseEvent (row, left, at (j)));
        // One drag event per step, so the gesture passes over each button in turn. With to == j
        // the loop is empty and the gesture is a plain click.
        for (int s = j + 1; s <= to; ++s)
            row.mouseDrag (qmtest::mouseEvent (row, left, at (s)));
        row.mouseUp (qmtest::mouseEvent (row, {}, at (to)));
    }

    // The first bar after a transport start, its note-ons by step: note and velocity.
    std::map<int, std::pair<int, int>> firstBar()
    {
        constexpr int blockSize = 512;
        head.playing = false;
        head.samples = 0;
        rig.processor.setPlayHead (&head);
        rig.processor.prepareToPlay (48000.0, blockSize);

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        // One block is processed with the transport stopped, so the next one is a start from
        // sample 0 even when an earlier call left the transport running. Its output is discarded
        // by the clear in the loop.
        rig.processor.processBlock (audio, midi);
        head.playing = true;

        std::map<int, std::pair<int, int>> steps;

        // 96000 / 512 is 187.5, so the 188th block reaches past the end of the bar; the step < 16
        // test below drops what starts there.
        for (; head.samples < barSamples; head.samples += blockSize)
        {
            midi.clear();
            rig.processor.processBlock (audio, midi);

            for (const auto m : midi)
            {
                // Rounds to the nearest step, so a note slightly early still counts for its own
                // step: sample 5990 gives (5990 + 3000) / 6000 = 1. A note at sample 96000 gives
                // 16 and belongs to the next bar.
                const auto step = (head.samples + m.samplePosition + stepSamples / 2) / stepSamples;
                if (m.getMessage().isNoteOn() && step < 16)
                    steps[(int) step] = { m.getMessage().getNoteNumber(), m.getMessage().getVelocity() };
            }
        }

        // The head belongs to this rig, so it is detached once the bar is rendered.
        rig.processor.setPlayHead (nullptr);
        return steps;
    }

    // Declared before rig and therefore destroyed after it, so the play head outlives the
    // processor that was given its address.
    qmtest::BarPlayer::Head head;

    qmtest::EditorRig rig;
};

TEST (AcidPanel, everyRowStandsInTheSameSixteenColumns)
{
    AcidRig t;
    auto& a = t.acid();
    ASSERT_GT (a.getWidth(), 500);

    // The compared controls sit in different parents, so each origin is converted to the acid
    // panel's coordinates first.
    auto xIn = [&] (juce::Component& c) { return a.getLocalPoint (&c, juce::Point<int>()).getX(); };

    for (int j = 0; j < 16; ++j)
    {
        const int x = xIn (a.getAccentRow().getButton (j));
        const int w = a.getAccentRow().getButton (j).getWidth();
        ASSERT_GT (w, 10);
        EXPECT_EQ (xIn (a.getSlideRow().getButton (j)), x) << j;
        EXPECT_EQ (xIn (a.getLockRow().getButton (j)), x) << j;
        EXPECT_EQ (xIn (a.getPitchRow().getKnob (j)), x) << j;
        EXPECT_EQ (xIn (a.getPitchRow().getOctSlider (j)), x) << j;
        EXPECT_EQ (xIn (a.getModRow().getUnit (j)), x) << j;
        // The probability sliders are inset by 7 % of the column width, cut to whole pixels and at
        // least 1: a column 40 wide gives 2.
        EXPECT_EQ (xIn (a.getProbRow().getSlider (j)), x + juce::jmax (1, (int) (0.07 * w))) << j;
        // The step lights are cells inside one component, so a cell's own offset is added to the
        // component's position.
        EXPECT_EQ (xIn (a.getStepLights()) + (int) a.getStepLights().getCells()[(size_t) j].getX(), x) << j;
        EXPECT_EQ (a.getPitchRow().getKnob (j).getWidth(), w) << j;
    }

    // Top to bottom without overlap, the randomise column left of the first column.
    Buttonx16Panel* toggles[] { &a.getAccentRow(), &a.getSlideRow(), &a.getOnOffRow() };
    EXPECT_LE (a.getPitchRow().getBottom(), toggles[0]->getY());
    EXPECT_LE (toggles[2]->getBottom(), a.getProbRow().getY());
    EXPECT_LE (a.getProbRow().getBottom(), a.getModRow().getY());
    EXPECT_LE (a.getModRow().getBottom(), a.getLockRow().getY());
    EXPECT_LT (a.getRndPanel().getRight(), xIn (a.getAccentRow().getButton (0)));
}

TEST (AcidPanel, aLeftShiftMovesStepOnesValuesToStepSixteenButNotItsModulationSlots)
{
    AcidRig t;

    // Step 1 alone gets values that differ from the other fifteen steps, so wherever they turn up
    // after a shift, they came from step 1.
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        t.setParam ("seq_pitch" + n, i == 1 ? 9.0f : 0.0f);
        for (auto id : { "seq_acc", "seq_sld", "seq_on", "seq_lock" })
            t.setParam (id + n, i == 1 ? 1.0f : 0.0f);
        t.setParam ("seq_oct" + n, i == 1 ? 2.0f : 0.0f);
        t.setParam ("seq_prob" + n, i == 1 ? 0.25f : 1.0f);
        t.setParam ("seq_pitch" + n + "_modsrc1", i == 1 ? 3.0f : 0.0f);
        t.setParam ("seq_pitch" + n + "_moddep1", i == 1 ? 0.8f : 0.0f);
        t.setParam ("seq_acc" + n + "_modsrc1", i == 1 ? 2.0f : 0.0f);
    }

    t.acid().getRndPanel().getLeftArrow().triggerClick();
    // triggerClick only posts the click, so the shift happens once messages are pumped. Checking
    // straight after the click would still see the old pattern.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.param ("seq_pitch16") == 9.0f; }));

    EXPECT_FLOAT_EQ (t.param ("seq_pitch1"), 0.0f);
    EXPECT_FLOAT_EQ (t.param ("seq_pitch16_modsrc1"), 3.0f);
    EXPECT_NEAR (t.param ("seq_pitch16_moddep1"), 0.8f, 1e-6);
    EXPECT_FLOAT_EQ (t.param ("seq_oct16"), 2.0f);
    for (auto id : { "seq_acc", "seq_sld", "seq_on", "seq_lock" })
        EXPECT_FLOAT_EQ (t.param (juce::String (id) + "16"), 1.0f) << id;
    EXPECT_NEAR (t.param ("seq_prob16"), 0.25f, 1e-6);
    EXPECT_TRUE (t.acid().getLockRow().getButton (15).getToggleState());

    // The step modulation row's slots stay with their step numbers.
    EXPECT_FLOAT_EQ (t.param ("seq_acc1_modsrc1"), 2.0f);
    EXPECT_FLOAT_EQ (t.param ("seq_acc16_modsrc1"), 0.0f);

    // The editor's command messages shift the same way.
    t.rig.editor().handleCommandMessage (3);
    // The command was handled by a direct call, so no pumping is needed here. It turned the
    // pattern the other way, from step 16 back to step 1.
    EXPECT_FLOAT_EQ (t.param ("seq_pitch1"), 9.0f);
    EXPECT_FLOAT_EQ (t.param ("seq_oct1"), 2.0f);
}

TEST (AcidPanel, editsReachTheNotesThatThePatternPlays)
{
    AcidRig t;
    auto& a = t.acid();

    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        t.setParam ("seq_acc" + n, 0.0f);
        t.setParam ("seq_on" + n, 1.0f);
        t.setParam ("seq_sld" + n, 0.0f);
        // Neighbouring steps get different pitches (1 to 11, then 0, then 1 to 4), so a bar turned
        // by one step can't pass for the unturned one.
        t.setParam ("seq_pitch" + n, (float) (i % 12));
    }

    const auto plain = t.firstBar();
    ASSERT_EQ (plain.size(), 16u);
    const int plainVelocity = plain.at (0).second;
    // If plain notes already left at 95, the accent check below would prove nothing.
    EXPECT_NE (plainVelocity, 95);

    // Accents painted on steps 3 to 8 leave at the accent velocity.
    t.paint (a.getAccentRow(), 2, 7);
    auto accented = t.firstBar();
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (accented.at (s).second, s >= 2 && s <= 7 ? 95 : plainVelocity) << "step " << s + 1;

    // Octave +1 on step 9 raises that note by 12.
    auto& oct = a.getPitchRow().getOctSlider (8);
    // A press at 70 % of the slider's width picks +1.
    oct.mouseDown (qmtest::mouseEvent (oct, left, oct.getLocalBounds().toFloat().getRelativePoint (0.7f, 0.5f)));
    EXPECT_FLOAT_EQ (t.param ("seq_oct9"), 1.0f);

    // Probability 0 on step 4 silences it.
    t.setParam ("seq_prob4", 0.0f);
    EXPECT_EQ (a.getProbRow().getSlider (3).getValue(), 0.0);

    const auto edited = t.firstBar();
    EXPECT_EQ (edited.at (8).first, plain.at (8).first + 12);
    EXPECT_EQ (edited.count (3), 0u);
    // Step 8 was accented but not edited since, so it guards against edits spilling over to a
    // neighbour.
    EXPECT_EQ (edited.at (7), accented.at (7));

    // "<": the next bar is the last one turned by one step.
    t.setParam ("seq_prob4", 1.0f);
    // Step 4 sounds again before this bar is taken; otherwise the lookup of index 3 with at()
    // would throw in the comparison below.
    const auto before = t.firstBar();
    a.getRndPanel().getLeftArrow().triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.param ("seq_oct8") == 1.0f; }));
    const auto after = t.firstBar();
    ASSERT_EQ (after.size(), 16u);
    // Index 7 must now hold what index 8 held, the note raised by an octave, and index 15 wraps
    // round to the old index 0.
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (after.at (s), before.at ((s + 1) % 16)) << "step " << s + 1;
}

TEST (AcidPanel, anAccentRandomiseIsOneUndoStepAndLeavesLockedStepsAlone)
{
    AcidRig t;
    auto& a = t.acid();

    for (int i = 1; i <= 16; ++i)
    {
        // Odd steps start accented and even ones not, so step 5, which gets locked, holds a 1 that
        // a randomise could clear.
        t.setParam ("seq_acc" + juce::String (i), (float) (i % 2));
        t.setParam ("seq_lock" + juce::String (i), 0.0f);
    }

    t.paint (a.getLockRow(), 4, 4);
    ASSERT_TRUE (a.getLockRow().getButton (4).getToggleState());
    const auto step5Note = t.firstBar().at (4);

    std::vector<float> before;
    for (int i = 1; i <= 16; ++i)
        before.push_back (t.param ("seq_acc" + juce::String (i)));

    // Several presses, so that some accent surely changes; each is its own undo step.
    auto& r = a.getRndPanel().getRowButton (2);
    bool changed = false;
    for (int attempt = 0; attempt < 8 && ! changed; ++attempt)
    {
        // The press alone randomises; no release is sent.
        r.mouseDown (qmtest::mouseEvent (r, left));
        EXPECT_FLOAT_EQ (t.param ("seq_acc5"), before[4]);

        for (int i = 1; i <= 16; ++i)
            changed = changed || t.param ("seq_acc" + juce::String (i)) != before[(size_t) i - 1];

        // A press that happened to change nothing leaves the pattern equal to `before`, so the
        // next attempt starts from the same state.
        if (! changed)
            continue;

        t.rig.processor.undo();
        for (int i = 1; i <= 16; ++i)
            EXPECT_FLOAT_EQ (t.param ("seq_acc" + juce::String (i)), before[(size_t) i - 1]) << "one undo, step " << i;
    }

    // Without this, eight presses that changed nothing would skip the undo checks and still pass.
    EXPECT_TRUE (changed);
    EXPECT_EQ (t.firstBar().at (4), step5Note);
}
} // namespace
