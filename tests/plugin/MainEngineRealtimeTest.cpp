#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;

namespace
{
// Drives the engine directly (the harness's event log allocates) over a run that meets
// every path of a block: several steps per block, swing, ties and rests, triggers, the
// chainer, a host loop wrap, a stop with its silence and a new start.
struct Driver
{
    explicit Driver (MainEngineHarness& h) : harness (h)
    {
        midiIn.ensureSize (4096);
        midiOut.ensureSize (1 << 16);
        triggers.reserve (64);
    }

    void block (int n, bool playing, double loopEnd = 0.0)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        info.setBpm (120.0);
        info.setIsLooping (loopEnd > 0.0);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, loopEnd });
        position = info;

        midiOut.clear();
        triggers.clear();
        HostNoteTrigger t;
        t.kind = HostNoteTrigger::triggerKey;
        t.note = 48;
        t.on = 1;
        t.samplePos = n / 2;
        triggers.push_back (t);
        t.on = 0;
        t.samplePos = n / 2 + 10;
        triggers.push_back (t);

        harness.getEngine().processBlock (midiIn, midiOut, triggers, position, n);

        if (playing)
        {
            ppq += n / 24000.0;

            if (loopEnd > 0.0 && ppq >= loopEnd)
                ppq -= loopEnd;
        }
    }

    MainEngineHarness& harness;
    juce::MidiBuffer midiIn, midiOut;
    std::vector<HostNoteTrigger> triggers;
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    double ppq = 0.0;
};
} // namespace

TEST (MainEngineRealtime, blockProcessingAllocatesNothingAfterPrepare)
{
    MainEngineHarness::Options options;
    options.maxBlockSize = 8192;
    MainEngineHarness h (options);
    qmtest::applyReferencePattern (h);
    h.setParam ("seq_shuffle", 0.8f);
    h.setParam ("seq_clock", 8.0f);
    h.setParam ("seq_dir", 5.0f);     // "R2" builds new orders as it goes
    h.setParam ("snapshot_chainer_onoff", 1.0f);
    h.setParam ("snapshot_chainer_stepinc", 0.0f);
    h.setParam ("snapshot_chainer_size", 2.0f);
    h.setParam ("snapshot_chainer_step2", 4.0f);

    Driver d (h);

    for (int i = 0; i < 20; ++i)
        d.block (4096, true);

    // Parameter changes arrive through the data objects, outside the block; only the
    // blocks are counted.
    const auto countBlocks = [&] (auto&& run)
    {
        qmtest::AllocationCounter counter;
        run();
        return counter.count();
    };

    EXPECT_EQ (countBlocks ([&]
    {
        for (int i = 0; i < 40; ++i)
            d.block (i % 3 == 0 ? 8192 : 333, true, 4.0);

        for (int i = 0; i < 10; ++i)
            d.block (512, false);
    }), 0u);

    h.getEngine().requestAllNotesOff();
    h.setParam ("seq_midich", 3.0f);
    h.setParam ("miditrig_onoff", 1.0f);
    h.setParam ("miditrig_mode", 1.0f);

    EXPECT_EQ (countBlocks ([&]
    {
        for (int i = 0; i < 40; ++i)
            d.block (2048, true);
    }), 0u);

    h.setParam ("miditrig_mode", 2.0f);

    EXPECT_EQ (countBlocks ([&]
    {
        for (int i = 0; i < 40; ++i)
            d.block (2048, true);
    }), 0u);
}
