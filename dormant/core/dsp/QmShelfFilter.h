#pragma once

#include "dormant/core/dsp/QmSvfCore.h"

#include <juce_dsp/juce_dsp.h>

namespace qm::qmdsp
{

// What the high and the low shelf share: the state-variable core for two channels,
// pre-warped through 128-point tables of tan and sqrt over 0..1 (inputs clamped to that
// range), and the coefficient update, whose last two steps depend on the kind of shelf.
template <typename T>
class QmShelfFilter
{
public:
    enum class Kind
    {
        high,
        low
    };

    // Sample rates below 1000 Hz count as 1000. The states are kept.
    void prepare (const juce::dsp::ProcessSpec& spec);
    // Stored as given (no minimum).
    void setSampleRate (float newSampleRate);
    void setFreqHz (T hz);
    void setQ (T newQ);
    void setGainDB (T db);
    void setInitialState (T hz, T newQ, T db);
    void reset() noexcept;
    void updateCoef() noexcept;

    // Channel 0 or 1; another channel passes its input through.
    T processSample (T input, int channel) noexcept;

    T getSampleRate() const noexcept     { return sampleRate; }
    T getSampleRateInv() const noexcept  { return sampleRateInv; }
    // The output weights of the input, the band and the low output.
    T getM0() const noexcept             { return m0; }
    T getM1() const noexcept             { return m1; }
    T getM2() const noexcept             { return m2; }
    // The pre-warped gain of the last update.
    T getG() const noexcept              { return g; }
    T tanOf (T x) const noexcept         { return tanTable.processSample (x); }
    T sqrtOf (T x) const noexcept        { return sqrtTable.processSample (x); }

protected:
    explicit QmShelfFilter (Kind kindToUse);

private:
    Kind kind;
    T sampleRate = T (44100);
    T sampleRateInv = T (0);
    QmSvfCore<T> core;
    T m0 = T (0);
    T m1 = T (0);
    T m2 = T (0);
    T g = T (0);
    T gainDb = T (0);
    T freqHz = T (12000);
    T q = T (1);
    juce::dsp::LookupTableTransform<T> sqrtTable;
    juce::dsp::LookupTableTransform<T> tanTable;
};

} // namespace qm::qmdsp
