#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace qmtest
{
// A host's transport playing at 120 BPM from sample 0; the audio thread moves it on by each
// block while the message thread may read it.
struct HostTransport : juce::AudioPlayHead
{
    explicit HostTransport (double rate) : sampleRate (rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samples.load());
        info.setPpqPosition ((double) samples.load() * 2.0 / sampleRate);
        return info;
    }

    const double sampleRate;
    std::atomic<juce::int64> samples { 0 };
};
} // namespace qmtest
