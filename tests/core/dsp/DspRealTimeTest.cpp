/*
 * Runs the phasor, swing, slide, lookup table and modulation helpers together, block after block,
 * and demands that none of it touches the heap. The fixture does all sizing up front; the test
 * then feeds one phase signal through the chain while changing tempo, frequency, swing depth and
 * table contents. It runs in both precisions, because the templates are separate code for each.
 */
#include "core/dsp/include_qm_dsp.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{

using namespace qm::qmdsp;

// Everything a block does after prepare: no heap traffic, including the paths that
// change state (frequency ramps, swing table rebuilds, table refills) and a host block
// longer than the one prepared.
template <typename T>
class DspRealTimeTest : public ::testing::Test
{
protected:
    static constexpr int preparedBlock = 256;
    static constexpr int longBlock = 3000;

    // The signal buffers are sized for the longest block, so the test itself never has to grow
    // them.
    DspRealTimeTest() : phases (2, longBlock), values (2, longBlock), mod (12, preparedBlock)
    {
        const juce::dsp::ProcessSpec spec { 48000.0, static_cast<juce::uint32> (preparedBlock), 2 };
        phasor.prepare (spec);
        slide.prepare (spec);
        table.initialise (1024);
        curve.resize (1024);
        mod.clear();
        phases.clear();
        values.clear();
    }

    QmPhasor<T> phasor;
    QmSwinger<T> swinger;
    QmSlide<T> slide;
    QmLookupTable<T> table;
    juce::Array<T> curve;
    // Held as a member so that the shared curve exists before counting begins.
    juce::SharedResourcePointer<Scurve<float>> depthCurve;
    juce::AudioBuffer<T> phases, values;
    juce::AudioBuffer<float> mod;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (DspRealTimeTest, Precisions);

TYPED_TEST (DspRealTimeTest, steadyStateBlocksDoNotAllocate)
{
    using T = TypeParam;
    juce::dsp::AudioBlock<T> phaseBlock (this->phases);
    juce::dsp::AudioBlock<T> valueBlock (this->values);
    const juce::dsp::AudioBlock<float> modBlock (this->mod);
    double modSum = 0.0;
    bool wrapped = false;

    qmtest::AllocationCounter counter;

    for (int blockIndex = 0; blockIndex < 64; ++blockIndex)
    {
        // Every eighth block is the long one, nearly twelve times what prepare was told to expect.
        const int n = blockIndex % 8 == 7 ? this->longBlock : this->preparedBlock;

        this->phasor.setBpm (T (90 + blockIndex));
        // A tempo of zero exercises the path that rejects a value and keeps the previous one.
        this->phasor.setBpm (T (0));
        this->phasor.setFrequency (T (1 + blockIndex % 5));
        this->phasor.setWidth (T (0.25));
        this->phasor.syncToHost (T (blockIndex) * T (0.5));
        wrapped |= this->phasor.process (phaseBlock, n);

        this->swinger.setSwingDepthAndUpdateTable (T (0.1) * T (blockIndex % 10));
        this->swinger.processBlock (phaseBlock, n);

        valueBlock.copyFrom (phaseBlock);
        this->slide.setSlideUp (T (0.01));
        this->slide.setSlideDown (T (0.05));
        this->slide.processBlock (valueBlock, n);

        // Overwrites the 1024 existing elements, so the array does not grow. The table gets 1024
        // points plus a closing one, the 1025 entries that initialise (1024) already made room
        // for.
        for (int i = 0; i < this->curve.size(); ++i)
            this->curve.set (i, T (i) / T (1023) * T (blockIndex % 3));
        this->table.setTableFromArray (this->curve);
        this->table.processBlock (valueBlock, n);

        // The last argument cycles through -1, 0 and 1, covering the block maximum as well as
        // single samples.
        modSum += QmModSig::getModSig (*this->depthCurve, modBlock, 1, 0.5, 7, -0.25, blockIndex % 3 - 1);
        modSum += QmModSig::getModSig (*this->depthCurve, modBlock, 2, 0.5f, 13, 1.0f);
        modSum += QmModSig::modulateBipolar (0.5, modSum);
    }

    // Taken before the expectations, so that nothing they allocate can be counted.
    const auto allocations = counter.count();
    EXPECT_EQ (allocations, 0u);
    EXPECT_TRUE (wrapped);
    EXPECT_TRUE (std::isfinite (modSum));
    // Proves that the swing table really was rebuilt while allocations were being counted.
    EXPECT_GT (this->swinger.getNumTableBuilds(), 1);
}

} // namespace
