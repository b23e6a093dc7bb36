#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A transport that plays from a start position at a fixed tempo and advances by each block.
class QmHostPlayHead : public juce::AudioPlayHead
{
public:
    QmHostPlayHead (double bpm, double sampleRate, double startPpq = 0.0);

    juce::Optional<PositionInfo> getPosition() const override;

    void advance (int numSamples);
    void setPlaying (bool shouldPlay) { playing = shouldPlay; }
    void setPpq (double ppq);
    void setBpm (double newBpm) { bpm = newBpm; }

    double getPpq() const { return ppq; }
    juce::int64 getSamplePosition() const { return samplePosition; }

private:
    double bpm;
    double sampleRate;
    double ppq;
    juce::int64 samplePosition = 0;
    bool playing = true;
};
