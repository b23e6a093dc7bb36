#include "core/MasterClock.h"

#include <cmath>

MasterClock::MasterClock (SeqCtrlData& ctrl)
    : seqCtrl (ctrl)
{
}

void MasterClock::reset() noexcept
{
    phase = 0.0;
    lastSnapshot = -1;
    lastPosition = -1.0;
}

void MasterClock::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    processSpec = spec;
    samplePeriod = spec.sampleRate > 1000.0 ? 1.0 / spec.sampleRate : 0.001;
    phase = 0.0;
    calcSamplesPerBeat();
    lastSnapshot = -1;
    lastPosition = -1.0;
}

void MasterClock::setBpm (double bpm) noexcept
{
    // Hosts report 0 or garbage while they have no tempo; dividing by it would poison every
    // step length downstream.
    if (! std::isfinite (bpm) || bpm <= 0.0 || bpm == tempo)
        return;

    tempo = bpm;
    lastSnapshot = -1;
    recalcPending = true;
    calcSamplesPerBeat();
}

void MasterClock::calcSamplesPerBeat() noexcept
{
    samplesPerBeat = 60.0 / tempo * processSpec.sampleRate;
}

void MasterClock::calcPhseIncFactor (int) noexcept
{
    const int type = seqCtrl.clockType.load();
    const double typeFactor = type == 1 ? 1.5 : (type == 2 ? 0.666667 : 1.0);
    const int division = juce::jlimit (0, numDivisions - 1, seqCtrl.clock.load());

    const double cycleSeconds = 60.0 / tempo * 4.0 * cycleBars[(size_t) division];
    phaseInc = 1.0 / cycleSeconds * typeFactor * samplePeriod;

    samplesPerBeat = processSpec.sampleRate / (tempo / 60.0);
    samplesPerTick = std::floor (samplesPerBeat / ticksPerBeat * 99.999999) * 0.01;
}

double MasterClock::positionToPhase (double ppq) const noexcept
{
    const double cycles = samplesPerBeat * phaseInc * std::abs (ppq);
    double fraction = cycles - std::floor (cycles);

    // Rounding can leave a cycle start a hair below the whole number, which would read as
    // the last step; a billionth of a cycle is far below one sample.
    if (fraction > 1.0 - 1.0e-9)
        fraction = 0.0;

    return ppq < 0.0 ? -fraction : fraction;
}

void MasterClock::syncToHost (double ppq) noexcept
{
    if (! std::isfinite (ppq))
        return;

    phase = positionToPhase (ppq);
    lastPosition = ppq;
}

void MasterClock::processBlock (juce::dsp::AudioBlock<double>& block, bool, int snapshot,
                                double ppq, int numSamples) noexcept
{
    // Take the flag before reading the settings, so a change stored meanwhile raises it
    // again for the next block.
    const bool settingsChanged = seqCtrl.takeGlobalChanged();

    if (settingsChanged || recalcPending)
    {
        recalcPending = false;
        calcPhseIncFactor();
    }

    if (snapshot != lastSnapshot)
    {
        lastSnapshot = snapshot;
        calcPhseIncFactor();
    }

    // A position that is not a number keeps the clock running from where it stands.
    syncToHost (ppq);

    if (block.getNumChannels() == 0)
        return;

    const int n = juce::jlimit (0, (int) block.getNumSamples(), numSamples);
    double* out = block.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
    {
        phase += phaseInc;
        out[i] = phase < 0.0 ? -1.0 : phase - std::floor (phase);
    }
}
