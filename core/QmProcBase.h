#pragma once

#include "core/dsp/QmModSourceDemand.h"
#include "core/dsp/Scurve.h"

#include <juce_dsp/juce_dsp.h>

// Base of the audio-thread engines (the sequencer mode engines, the modulation handler and
// the modulation unit engines): a processing spec, the shared depth curve and the
// modulation sum of two slots.
class QmProcBase : public juce::dsp::ProcessorBase
{
public:
    QmProcBase() = default;
    ~QmProcBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    // Sum of the active slots (source 1..12, depth not 0) of the modulation buffer, each
    // weighted by its curved depth, limited to +-0.999999; exactly 0 with no active slot.
    // A negative sample index reads each source's block maximum, otherwise that sample.
    double getModSig (const juce::dsp::AudioBlock<float>& modBuf, int source1, double depth1,
                      int source2, double depth2, int sampleIndex) const noexcept;

    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }

    // The source of a buffer filled on demand, told about each source before getModSig
    // reads it; none for a buffer filled in advance.
    void setModDemand (qm::qmdsp::QmModSourceDemand* demand) noexcept { modDemand = demand; }

protected:
    juce::dsp::ProcessSpec processSpec { 44100.0, 0, 0 };
    juce::SharedResourcePointer<Scurve<float>> depthCurve;
    qm::qmdsp::QmModSourceDemand* modDemand = nullptr;
};
