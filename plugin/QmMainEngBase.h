#pragma once

#include <juce_dsp/juce_dsp.h>

// Common ground of the main engine: the processing spec of the last prepare and the host
// tempo as the engine last accepted it. Never handed to a host.
class QmMainEngBase
{
public:
    QmMainEngBase() = default;
    virtual ~QmMainEngBase() = default;

    // Keeps the sample rate and maximum block size; the channel count stays 2.
    virtual void prepare (const juce::dsp::ProcessSpec& spec);
    virtual void reset() {}

    // A tempo that is 0, negative or not finite is ignored.
    virtual void setBpm (float bpm);

    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }
    double getTempo() const noexcept { return tempo; }
    bool isLoopEndNear() const noexcept { return loopEndNear; }

    QmMainEngBase (const QmMainEngBase&) = delete;
    QmMainEngBase& operator= (const QmMainEngBase&) = delete;

protected:
    static bool isValidTempo (double bpm) noexcept { return std::isfinite (bpm) && bpm > 0.0; }

    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 2 };
    double tempo = 10.0;
    bool loopEndNear = false;   // set while the host's loop end is near the block's end
};
