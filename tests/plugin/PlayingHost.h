#pragma once

#include "MainEngineHarness.h"
#include "plugin/PluginProcessor.h"

#include <vector>

namespace qmtest
{
// A host transport that plays from sample 0 at 120 BPM and 48000 Hz; the caller moves it
// on by the samples each block took, and may stop it.
class PlayingHead : public juce::AudioPlayHead
{
public:
    static constexpr double sampleRate = 48000.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (120.0);
        info.setPpqPosition ((double) samples * 2.0 / sampleRate);
        return info;
    }

    juce::int64 samples = 0;
    bool playing = true;
};

// Sets a parameter by identifier the way the editor does; false for an unknown identifier.
inline bool setParam (Qmpelorin2AudioProcessor& p, const juce::String& id, float value)
{
    const int index = p.paramProfile.getParamIndexFromString (id);

    if (index < 0)
        return false;

    p.setValueToValueTree (index, value);
    return true;
}

// Plays the processor from the transport's start in whole blocks of blockSize until
// `length` samples have passed, and returns every MIDI event it sent with its absolute
// sample.
inline std::vector<MainEngineHarness::Event> renderProcessor (Qmpelorin2AudioProcessor& p, juce::int64 length,
                                                                 int blockSize)
{
    PlayingHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (PlayingHead::sampleRate, blockSize);

    std::vector<MainEngineHarness::Event> events;
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;

    for (juce::int64 start = 0; start < length; start += blockSize)
    {
        midi.clear();
        p.processBlock (audio, midi);

        for (const auto m : midi)
            events.push_back ({ start + m.samplePosition, m.getMessage() });

        head.samples += blockSize;
    }

    p.setPlayHead (nullptr);
    return events;
}

// The rack takes its order from a timer a second after start and hears it through the
// value's asynchronous notification; tests run both at once, then the message-thread work
// that parameter changes queue.
inline void settle (Qmpelorin2AudioProcessor& p)
{
    p.timerCallback (Qmpelorin2AudioProcessor::rackOrderTimer);
    p.midiFxOrderValue.getValueSource().sendChangeMessage (true);
    p.timerCallback (Qmpelorin2AudioProcessor::pollTimer);
}

struct NoteOn
{
    juce::int64 sample;
    int note;
    int velocity;
};

// The note-ons of `length` samples played in whole blocks, with absolute positions.
inline std::vector<NoteOn> renderNoteOns (Qmpelorin2AudioProcessor& p, juce::int64 length, int blockSize = 512)
{
    std::vector<NoteOn> notes;

    for (const auto& e : renderProcessor (p, length, blockSize))
        if (e.message.isNoteOn())
            notes.push_back ({ e.sample, e.message.getNoteNumber(), e.message.getVelocity() });

    return notes;
}
} // namespace qmtest
