#pragma once

#include "dormant/core/dsp/QmSvfCore.h"

#include <juce_dsp/juce_dsp.h>

namespace qm::qmdsp
{

// A resonant two-pole low-pass in state-variable form with tan pre-warping, for one or two
// channels. Both instances filter single-precision audio; T is the precision of the state
// and the coefficients. Outputs silence until a coefficient setter has run.
template <typename T>
class LpLin : public juce::dsp::ProcessorBase
{
public:
    LpLin() = default;

    // Takes a new sample rate and clears the states; the coefficients wait for calcCoef.
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    // In place; channels beyond the second are left alone.
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setCutoff (float hz) noexcept;
    void setQ (float newQ) noexcept;
    void calcCoef() noexcept;

    // Channel 0 or 1; another channel passes its input through.
    T processSample (T input, int channel) noexcept;

    T getSampleRate() const noexcept    { return sampleRate; }
    T getOutputWeight() const noexcept  { return m2; }

private:
    T sampleRate = T (44100);
    T sampleRateInv = T (1) / T (44100);
    T cutoffHz = T (12000);
    T q = T (0.707);
    QmSvfCore<T> core;
    T m0 = T (0);
    T m1 = T (0);
    T m2 = T (0);
};

} // namespace qm::qmdsp
