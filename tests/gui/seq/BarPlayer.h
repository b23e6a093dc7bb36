#pragma once

#include "plugin/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

namespace qmtest
{
// Plays a processor from a stopped transport at 120 BPM and 48 kHz and lists the notes of its
// first bar: start sample, note, velocity and length (to the matching note-off; -1 when none
// came within the bar and a half).
struct BarPlayer
{
    static constexpr juce::int64 barSamples = 96000;
    static constexpr juce::int64 stepSamples = barSamples / 16;

    struct Note
    {
        juce::int64 at;
        int note, velocity;
        juce::int64 length;

        int step() const { return (int) ((at + stepSamples / 4) / stepSamples); }
    };

    // The notes of the first bar, in order.
    std::vector<Note> firstBar (Qmpelorin2AudioProcessor& processor)
    {
        constexpr int blockSize = 512;
        head.playing = false;
        head.samples = 0;
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, blockSize);

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
        head.playing = true;

        std::vector<Note> notes;
        std::map<int, size_t> sounding;

        for (; head.samples < barSamples * 3 / 2; head.samples += blockSize)
        {
            midi.clear();
            processor.processBlock (audio, midi);

            for (const auto m : midi)
            {
                const auto message = m.getMessage();
                const auto at = head.samples + m.samplePosition;

                // The next bar may start a little early when the clock meets the bar line.
                if (message.isNoteOn() && (at + stepSamples / 4) / stepSamples < 16)
                {
                    sounding[message.getNoteNumber()] = notes.size();
                    notes.push_back ({ at, message.getNoteNumber(), message.getVelocity(), -1 });
                }
                else if (message.isNoteOff())
                {
                    if (auto it = sounding.find (message.getNoteNumber()); it != sounding.end())
                    {
                        notes[it->second].length = at - notes[it->second].at;
                        sounding.erase (it);
                    }
                }
            }
        }

        processor.setPlayHead (nullptr);
        return notes;
    }

    // The notes that start within step s (0..15).
    static std::vector<Note> inStep (const std::vector<Note>& notes, int s)
    {
        std::vector<Note> out;

        for (const auto& n : notes)
            if (n.at >= s * stepSamples - stepSamples / 4 && n.at < (s + 1) * stepSamples - stepSamples / 4)
                out.push_back (n);

        return out;
    }

    // A transport at 120 BPM that the player starts and moves.
    struct Head : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (playing);
            info.setBpm (120.0);
            info.setPpqPosition ((double) samples * 2.0 / 48000.0);
            return info;
        }

        bool playing = false;
        juce::int64 samples = 0;
    } head;
};
} // namespace qmtest
