#pragma once

#include "MidiRecData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// The MIDI recorder as the main engine drives it: prepared, told the tempo, reset at the
// start of every playing run, fed the final output of every playing block, and asked to
// hand over its take when the transport stops.
//
// This version keeps the hand-shake with the recorder panel (armed, take-ready and the
// recording state) but records nothing yet, so a take never becomes ready.
//
// Everything except the constructor runs on the audio thread: nothing here allocates,
// locks or writes a juce::Value.
class QmPelo2_RecorderEngine
{
public:
    static constexpr double ticksPerQuarter = 960.0;
    static constexpr double ticksPerBar = 3840.0;

    explicit QmPelo2_RecorderEngine (MidiRecData& data);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setBpm (double bpm);
    void calcTicksPerSamples();

    // Starts a take when armed; the recording state becomes 1 either way.
    void reset();

    // One playing block of final output. The bool and the first int are not used; offset is
    // added to every event's sample position; ppq is the host position at the block start.
    void processBlock (juce::MidiBuffer& midiOut, juce::dsp::AudioBlock<double>& phase, bool,
                       int, int offset, double ppq, int numSamples);

    void syncToHost (double ppq);

    // Ends the take and, when it holds events, hands it over (take-ready set, state 0);
    // then the recorder is no longer armed.
    void handOverTake();

    bool isTakeRunning() const noexcept { return isRecording; }
    double getTicksPerSample() const noexcept { return ticksPerSample; }

private:
    MidiRecData& data;
    juce::dsp::ProcessSpec spec { 1000.0, 0, 2 };
    double bpm = 10.0;
    bool isRecording = false;
    int numTakeEvents = 0;
    double ticksPerSample = 0.0;
};
