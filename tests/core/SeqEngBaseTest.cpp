/*
 * Exercises what a step engine inherits from its base: the rest record, the step range, the
 * rounding of modulated window values, and the walk over a window. A minimal concrete engine
 * satisfies the virtual interface, and a small fixture supplies one constant modulation source.
 * Control settings and the modulation block go into readWindow, which yields start, size and
 * direction, and nextWalkStep then turns that window into a step number.
 */
#include "core/SeqEngBase.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// The smallest engine: the base's own helpers are what is under test.
class ProbeEngine : public QmSeqEngBase
{
public:
    void processSeqBlock (std::vector<SequencedNote>& out, bool&, bool&, int, double, int,
                          std::atomic<int>& currentStep, double, int&, int, int, int,
                          SeqCtrlDataUnit&, int) override
    {
        out.push_back (restNote());
        currentStep.store (-1);
    }

    void setModBuf (const juce::dsp::AudioBlock<float>& b) override { modBuf = b; }

    // Reads the window afresh for each step, so a changed control or modulation level counts from
    // the very next step.
    int step (const SeqCtrlDataUnit& ctrl, int samplePos) { return nextWalkStep (readWindow (modBuf, ctrl, samplePos)); }

    // A view that owns no samples: the ModBuffer behind it must outlive the calls to step.
    juce::dsp::AudioBlock<float> modBuf;
};

// A 12-channel modulation buffer with one channel set to a constant level.
struct ModBuffer
{
    // Channels count from 0 but the sources named in controls count from 1, so channel 4 here is
    // source 5. The default of -1 leaves the whole buffer silent.
    explicit ModBuffer (int channel = -1, float level = 0.0f) : data (12, 64)
    {
        data.clear();
        if (channel >= 0)
            juce::FloatVectorOperations::fill (data.getWritePointer (channel), level, 64);
    }

    juce::dsp::AudioBlock<float> block() { return juce::dsp::AudioBlock<float> (data); }

    juce::AudioBuffer<float> data;
};
} // namespace

TEST (QmSeqEngBase, restRecordAndStepRange)
{
    ProbeEngine e;
    const auto rest = QmSeqEngBase::restNote();
    EXPECT_EQ (rest, SequencedNote (-1, 0.0f, 0, false, -1, -1));
    EXPECT_TRUE (isRestNote (rest));

    EXPECT_TRUE (e.isStepInRange (0));
    EXPECT_TRUE (e.isStepInRange (15));
    EXPECT_FALSE (e.isStepInRange (16));
    EXPECT_FALSE (e.isStepInRange (-1));
}

TEST (QmSeqEngBase, windowModulationRoundsHalfUpAndClamps)
{
    struct Case { double value, m; int span, expected; };
    // The result is value + m x span, halves rounded up, then limited: 1 + 0.5 x 5 = 3.5 gives 4,
    // 15 + 15 = 30 stops at 15, and 3 - 15 = -12 stops at 0.
    const Case cases[] {
        { 1.0, 0.5, 5, 4 },     // direction ">" + 2.5 reaches "R1"
        { 15.0, 1.0, 15, 15 },
        { 3.0, -1.0, 15, 0 },
        { 4.0, 0.0, 15, 4 },
        { 0.0, 0.03, 15, 0 },   // 0.45 rounds down
        { 0.0, 1.0 / 30.0, 15, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmSeqEngBase::modulateWindowValue (c.value, c.m, c.span), c.expected)
            << c.value << " + " << c.m << " x " << c.span;
}

TEST (QmSeqEngBase, readWindowAppliesModulationOnlyWhenActive)
{
    ProbeEngine e;
    ModBuffer buffer (2, 1.0f);    // source 3 at full level
    SeqCtrlDataUnit ctrl;
    ctrl.dir.value.store (1.0f);
    ctrl.start.value.store (3.0f);
    // Size is stored one below the number of steps, so 3 is read back as 4.
    ctrl.size.value.store (3.0f);

    auto w = e.readWindow (buffer.block(), ctrl, 0);
    EXPECT_EQ (w.direction, 1);
    EXPECT_EQ (w.start, 3);
    EXPECT_EQ (w.size, 4);

    // Slots without the flag are not read.
    ctrl.size.modSrc1.store (3);
    ctrl.size.modDep1.store (1.0f);
    EXPECT_EQ (e.readWindow (buffer.block(), ctrl, 0).size, 4);

    // Direct stores into a slot leave the flag as it was, so it has to be refreshed here;
    // setSource and setDepth below need no such call. Size then goes from 3 past 15 and reads as
    // 16 steps, while start falls below 0 and stops there.
    ctrl.size.updateModActive();
    ctrl.start.setSource (1, 3);
    ctrl.start.setDepth (1, -1.0f);
    w = e.readWindow (buffer.block(), ctrl, 0);
    EXPECT_EQ (w.size, 16);
    EXPECT_EQ (w.start, 0);
}

TEST (QmSeqEngBase, controlModulationIsZeroWhileInactive)
{
    ProbeEngine e;
    ModBuffer buffer (0, 1.0f);
    ModulatedControl c;
    c.modSrc1.store (1);
    c.modDep1.store (1.0f);
    EXPECT_EQ (e.getControlModSig (buffer.block(), c, 5), 0.0);

    c.updateModActive();
    EXPECT_NEAR (e.getControlModSig (buffer.block(), c, 5), 0.999999, 1e-6);
}

TEST (QmSeqEngBase, modulatedWalkStaysInItsWindowWithoutAllocating)
{
    ProbeEngine e;
    ModBuffer buffer (4, 0.5f);     // macro 1 at half level
    e.setModBuf (buffer.block());

    SeqCtrlDataUnit ctrl;
    ctrl.start.value.store (12.0f);
    ctrl.size.value.store (3.0f);
    ctrl.start.setSource (1, 5);
    ctrl.start.setDepth (1, 0.001f);    // active, but too small to move the start

    // Created after the setup, so that only the walk itself is counted.
    qmtest::AllocationCounter counter;

    for (int direction = 0; direction < 6; ++direction)
    {
        ctrl.dir.value.store ((float) direction);

        for (int i = 0; i < 64; ++i)
        {
            const int s = e.step (ctrl, i);
            // -1 is accepted because the walk without repeats spends its first call on building
            // its order.
            EXPECT_TRUE (s == -1 || QmStepWalker::isInWindow (s, 12, 4)) << direction << ": " << s;
        }
    }

    EXPECT_EQ (counter.count(), 0u);
}
