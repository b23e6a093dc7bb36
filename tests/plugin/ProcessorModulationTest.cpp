/*
 * Renders notes from whole processor instances and checks that modulation set up through
 * parameters reaches the MIDI output. The first two tests play one bar and use an untouched
 * instance as the baseline for pitch, timing and velocity. The last one drives processBlock itself
 * and counts allocations. Each test sets its parameters, calls settle and only then plays.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "PlayingHost.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <set>
#include <vector>

namespace
{
using Proc = Qmpelorin2AudioProcessor;
using qmtest::renderNoteOns;
using qmtest::settle;

constexpr int blockSize = 512;
// Four beats at 48 kHz: a beat lasts 0.5 s, or 24000 samples, which gives 96000.
constexpr int barSamples = 96000; // 120 BPM

// Sets a parameter by identifier the way the editor does.
void set (Proc& p, const juce::String& id, float value)
{
    // A fatal assertion leaves only this helper, so the calling test carries on after a failed
    // set.
    ASSERT_TRUE (qmtest::setParam (p, id, value)) << id;
}
} // namespace

TEST (ProcessorModulation, aPressedMacroButtonTransposesTheOutputThroughTheRack)
{
    Proc plain;
    settle (plain);
    const auto reference = renderNoteOns (plain, barSamples);
    ASSERT_GE (reference.size(), 16u);

    Proc modulated;
    set (modulated, "fx_tp_modsrc1", 9.0f);   // macro 5, an on/off button
    set (modulated, "fx_tp_moddep1", 0.5f);
    set (modulated, "mod_macro5", 1.0f);
    settle (modulated);
    const auto moved = renderNoteOns (modulated, barSamples);

    // The loop indexes both lists, so a differing count has to stop the test first.
    ASSERT_EQ (moved.size(), reference.size());
    for (size_t i = 0; i < moved.size(); ++i)
    {
        EXPECT_EQ (moved[i].sample, reference[i].sample) << "note " << i;
        EXPECT_EQ (moved[i].note, reference[i].note + 9) << "note " << i;
    }

    // Released, the same source and depth leave the notes where they were.
    set (modulated, "mod_macro5", 0.0f);
    settle (modulated);
    const auto released = renderNoteOns (modulated, barSamples);
    ASSERT_EQ (released.size(), reference.size());
    for (size_t i = 0; i < released.size(); ++i)
        EXPECT_EQ (released[i].note, reference[i].note) << "note " << i;
}

TEST (ProcessorModulation, anLfoOnVelocityChangesVelocitiesOverABar)
{
    Proc plain;
    settle (plain);
    std::set<int> plainVelocities;
    for (const auto& n : renderNoteOns (plain, barSamples))
        plainVelocities.insert (n.velocity);
    // A single velocity without modulation means that the spread found below comes from the LFO.
    EXPECT_EQ (plainVelocities.size(), 1u);

    Proc p;
    set (p, "mod_unit1_onoff", 1.0f);
    set (p, "mod_unit1_type", 0.0f);       // LFO
    set (p, "seq_velo_modsrc1", 1.0f);     // modulation unit 1
    set (p, "seq_velo_moddep1", 1.0f);
    settle (p);

    std::set<int> velocities;
    for (const auto& n : renderNoteOns (p, barSamples))
    {
        EXPECT_GE (n.velocity, 1);
        EXPECT_LE (n.velocity, 127);
        velocities.insert (n.velocity);
    }

    EXPECT_GE (velocities.size(), 3u);
}

TEST (ProcessorModulation, fullRackAndFourUnitsPlayWithoutAllocating)
{
    Proc p;
    const char* units[] = { "0", "1", "2", "4" };   // LFO, probability LFO, step LFO, S&H
    for (int u = 1; u <= 4; ++u)
    {
        set (p, "mod_unit" + juce::String (u) + "_onoff", 1.0f);
        set (p, "mod_unit" + juce::String (u) + "_type", juce::String (units[u - 1]).getFloatValue());
    }
    for (const char* id : { "seq_velo", "seq_gate", "fx_tp", "fx_oct" })
    {
        set (p, juce::String (id) + "_modsrc1", 1.0f);
        set (p, juce::String (id) + "_moddep1", 0.3f);
    }
    p.midiFxTree.setProperty ("midifx_order", "MIDIFX:10 20 30 40 50 60 70 80 90 100", nullptr);
    settle (p);

    qmtest::PlayingHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (qmtest::PlayingHead::sampleRate, blockSize);
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;

    auto runBlocks = [&] (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            midi.clear();
            p.processBlock (audio, midi);
            head.samples += blockSize;
        }
    };

    runBlocks (400);   // past the first notes, echoes and controller output

    // Counting starts after 400 blocks of 512, which is 204800 samples or a little over two bars,
    // so storage that grows during the first bars is not counted.
    qmtest::AllocationCounter counter;
    runBlocks (400);
    EXPECT_EQ (counter.count(), 0u);

    // The play head is declared after the processor and destroyed before it, so the pointer has to
    // be dropped here.
    p.setPlayHead (nullptr);
}
