/*
 * Keeps a position in samples and in quarter notes, which advance moves on by a block and
 * getPosition reports.
 */
#include "tools/QmHostPlayHead.h"

QmHostPlayHead::QmHostPlayHead (double bpmIn, double rate, double startPpq)
    : bpm (bpmIn), sampleRate (rate), ppq (startPpq)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> QmHostPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setPpqPosition (ppq);
    // A 4/4 bar is four quarter notes long: ppq 9.5 gives a bar start of 8.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void QmHostPlayHead::advance (int numSamples)
{
    samplePosition += numSamples;

    // The sample position runs on while stopped; this one halts. At 48000 Hz and 120 BPM, 24000
    // samples add 1.0.
    if (playing)
        ppq += (double) numSamples / sampleRate * bpm / 60.0;
}

void QmHostPlayHead::setPpq (double newPpq)
{
    ppq = newPpq;
}
