/*
 * Stores the sample rate, block size and last valid tempo that derived engines read.
 */
#include "plugin/QmMainEngBase.h"

void QmMainEngBase::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec.sampleRate = spec.sampleRate;
    processSpec.maximumBlockSize = spec.maximumBlockSize;
}

void QmMainEngBase::setBpm (float bpm)
{
    if (isValidTempo (bpm))
        tempo = bpm;
}
