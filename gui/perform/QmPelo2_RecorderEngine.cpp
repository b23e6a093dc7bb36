/*
 * Converts tempo and sample rate into ticks per sample and moves the take flags in MidiRecData.
 * reset() begins a take if armed, handOverTake() ends it and disarms, and processBlock() calls the
 * latter when the recorder is armed with no take running.
 */
#include "QmPelo2_RecorderEngine.h"

#include <cmath>

QmPelo2_RecorderEngine::QmPelo2_RecorderEngine (MidiRecData& d)
    : data (d)
{
    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::prepare (const juce::dsp::ProcessSpec& s)
{
    spec = s;
    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::setBpm (double newBpm)
{
    if (! std::isfinite (newBpm))
        return;

    bpm = newBpm;
    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::calcTicksPerSamples()
{
    // At 48000 Hz and 120 bpm a beat lasts 0.5 s, giving 960 / 24000 = 0.04. The floors prevent a
    // division by zero; 10 bpm or less counts as 6 s per beat.
    const double rate = juce::jmax (spec.sampleRate, 1000.0);
    const double secondsPerBeat = bpm > 10.0 ? 60.0 / bpm : 6.0;
    ticksPerSample = ticksPerQuarter / (rate * secondsPerBeat);
}

void QmPelo2_RecorderEngine::reset()
{
    if (data.isArmed.load())
    {
        data.isTakeReady.store (false);
        numTakeEvents = 0;
        isRecording = true;
    }

    data.recStateShared.store (1);
}

void QmPelo2_RecorderEngine::processBlock (juce::MidiBuffer&, juce::dsp::AudioBlock<double>&, bool,
                                           int, int, double, int numSamples)
{
    if (numSamples <= 0)
        return;

    if (! isRecording && data.isArmed.load())
        handOverTake();
}

void QmPelo2_RecorderEngine::syncToHost (double) {}

void QmPelo2_RecorderEngine::handOverTake()
{
    if (numTakeEvents > 0)
    {
        data.recStateShared.store (0);
        data.isTakeReady.store (true);
    }

    isRecording = false;
    // Cleared last: the panel reads isTakeReady once it sees this flag off.
    data.isArmed.store (false);
}
