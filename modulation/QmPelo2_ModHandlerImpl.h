/*
 * Renders a block of modulation channels on demand. beginBlock stores the arguments, requireSource
 * renders a channel when it is first asked for, and endBlock settles what nobody requested before
 * it reads the meter peaks. The bit mask in the pending block is shared by all three steps and
 * keeps an engine from being rendered twice over the same samples. processBlock takes the same
 * path with every source requested. prepare has to run before the first block, because block
 * lengths are limited to the prepared size.
 */
#pragma once

// The definitions of QmPelo2_ModHandler, for the files that instantiate it.
#include "modulation/QmPelo2_ModHandler.h"

#include <cmath>

// The handler keeps a reference to meters and its units keep one to global, so both objects must
// outlive it. Unit u takes element u of each settings array.
template <typename T>
QmPelo2_ModHandler<T>::QmPelo2_ModHandler (ModGlobalData<T>& global, PerUnit<LfoData<T>>& lfo,
                                           PerUnit<ProbLfoData<T>>& probLfo, PerUnit<StepLfoData<T>>& stepLfo,
                                           PerUnit<MpeData<T>>& mpe, PerUnit<SahData<T>>& sah,
                                           MacroData<T>& macros, ModSigState& meters)
    : macroEngine (macros), meterState (meters)
{
    for (size_t u = 0; u < (size_t) numUnits; ++u)
        units.add (new QmPelo2_ModUnitEngine<T> ((int) u, global, lfo[u], probLfo[u], stepLfo[u], mpe[u], sah[u]));
}

template <typename T>
QmPelo2_ModHandler<T>::~QmPelo2_ModHandler()
{
    // Goes from the last unit to the first, the reverse of construction; removing at the end also
    // leaves the remaining indices unchanged.
    for (int i = units.size(); --i >= 0;)
        units.remove (i);
}

template <typename T>
void QmPelo2_ModHandler<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec = spec;

    for (auto* u : units)
        u->prepare (spec);

    macroEngine.prepare (spec);

    // 40 ms with the 0.04 of the sample type: 1763 samples at 44100 Hz in float (whose
    // 0.04 is a hair less), 1764 in double.
    meterInterval = (int) (static_cast<double> (T (0.04)) * spec.sampleRate);
    // Stays 0 until prepare has run, and beginBlock then cuts any block down to no samples.
    maxBlockSize = (int) spec.maximumBlockSize;
}

template <typename T>
void QmPelo2_ModHandler<T>::reset()
{
    for (auto* u : units)
        u->reset();
}

template <typename T>
void QmPelo2_ModHandler<T>::setBpm (T bpm)
{
    // The finiteness test is needed as well as the comparison: NaN <= 0 is false, so a NaN tempo
    // would otherwise reach the engines.
    if (! std::isfinite (bpm) || bpm <= T (0))
        return;

    for (auto* u : units)
        for (int t = 0; t < u->getNumEngines(); ++t)
            u->getEngine (t).setBpm (bpm);
}

template <typename T>
QmPelo2_ModUnitEngine<T>& QmPelo2_ModHandler<T>::getUnit (int unit) const noexcept
{
    // The limit protects the unchecked access: -1 gives the first unit and 9 the last.
    return *units.getUnchecked (juce::jlimit (0, numUnits - 1, unit));
}

template <typename T>
void QmPelo2_ModHandler<T>::processBlock (juce::dsp::AudioBlock<T> modBlock, T hostPosition, bool sync,
                                          int restartSample, bool hold, int numSamples)
{
    beginBlock (modBlock, hostPosition, sync, restartSample, hold, numSamples);

    // Ascending order renders the units before the macros. Source 5 renders all the macros
    // together, so sources 6 to 12 find their bits set and return.
    for (int source = 1; source <= numChannels; ++source)
        requireSource (source);

    endBlock();
}

template <typename T>
void QmPelo2_ModHandler<T>::beginBlock (juce::dsp::AudioBlock<T> modBlock, T hostPosition, bool sync,
                                        int restartSample, bool hold, int numSamples)
{
    const int channels = (int) modBlock.getNumChannels();
    // The shortest of the request, the buffer and the prepared size wins: 600 samples requested
    // from a 1024-sample buffer with 512 prepared gives 512. A negative request gives 0.
    const int n = juce::jlimit (0, juce::jmin ((int) modBlock.getNumSamples(), maxBlockSize), numSamples);
    // Clearing comes before the channel check, so a buffer that is too narrow leaves the block
    // closed, and requireSource and endBlock then do nothing.
    pending = PendingBlock();

    if (channels < numChannels)
    {
        jassertfalse;   // the buffer must carry the four units and the eight macros
        return;
    }

    // An AudioBlock is a view, not a copy: rendering writes into the caller's memory, which must
    // stay valid until endBlock.
    pending.block = modBlock.getSubBlock (0, (size_t) n);
    pending.hostPosition = hostPosition;
    pending.sync = sync;
    pending.restartSample = restartSample;
    pending.hold = hold;
    pending.numSamples = n;
    pending.open = true;
}

template <typename T>
void QmPelo2_ModHandler<T>::requireSource (int source) noexcept
{
    if (! pending.open || source < 1 || source > numChannels)
        return;

    const int channel = source - 1;

    // Engines carry state from block to block, so a second render would move them on twice. Source
    // 3, for example, is channel 2 and tests the bit of value 4.
    if ((pending.rendered & (1u << (unsigned int) channel)) != 0)
        return;

    if (channel < numUnits)
        renderUnit (channel);
    else
        renderMacros();
}

// Fills channel j and sets its bit, but does not test the bit: callers must have checked that the
// unit is not rendered yet.
template <typename T>
void QmPelo2_ModHandler<T>::renderUnit (int j) noexcept
{
    auto unitBlock = pending.block.getSingleChannelBlock ((size_t) j);
    const auto& unit = *units.getUnchecked (j);

    if (unit.isOn())
        unit.getEngine (unit.getType()).processBlock (unitBlock, pending.hostPosition, pending.sync,
                                                      pending.restartSample, pending.hold, pending.numSamples);
    else
        unitBlock.clear();

    pending.rendered |= 1u << (unsigned int) j;
}

template <typename T>
void QmPelo2_ModHandler<T>::renderMacros() noexcept
{
    auto macroBlock = pending.block.getSubsetChannelBlock ((size_t) firstMacroChannel, (size_t) numMacros);
    macroEngine.processBlock (macroBlock, pending.hostPosition, pending.sync, pending.restartSample,
                              pending.hold, pending.numSamples);

    // The engine fills the eight macro channels in one call, so a request for a single macro has
    // to mark bits 4 to 11 together.
    for (int c = firstMacroChannel; c < numChannels; ++c)
        pending.rendered |= 1u << (unsigned int) c;
}

template <typename T>
void QmPelo2_ModHandler<T>::endBlock() noexcept
{
    if (! pending.open)
        return;

    const int n = pending.numSamples;
    // The same test as in updateMeters, made in advance so that units nobody requested are still
    // rendered when their peaks are about to be read. With 300 samples left, a block of 256 is not
    // due (44 remain), but the next one is.
    const bool metersDue = meterCountdown - n <= 0;

    for (int j = 0; j < numUnits; ++j)
    {
        if ((pending.rendered & (1u << (unsigned int) j)) != 0)
            continue;

        const auto& unit = *units.getUnchecked (j);

        // The meters read every unit's block; an idle unit's channel is simply cleared.
        if (metersDue || ! unit.isOn())
        {
            if (metersDue)
                renderUnit (j);

            continue;
        }

        auto unitBlock = pending.block.getSingleChannelBlock ((size_t) j);

        // When skipBlock returns false, the unit gets a full render with the same arguments; when
        // it returns true, the channel's bit stays clear.
        if (! unit.getEngine (unit.getType()).skipBlock (unitBlock, pending.hostPosition, pending.sync,
                                                         pending.restartSample, pending.hold, n))
            renderUnit (j);
    }

    // One bit can stand for all eight macros because renderMacros sets them together.
    if ((pending.rendered & (1u << (unsigned int) firstMacroChannel)) == 0)
    {
        auto macroBlock = pending.block.getSubsetChannelBlock ((size_t) firstMacroChannel, (size_t) numMacros);

        if (! macroEngine.skipBlock (macroBlock, pending.hostPosition, pending.sync, pending.restartSample,
                                     pending.hold, n))
            renderMacros();
    }

    updateMeters (pending.block, n);
    // Until the next beginBlock, further calls to requireSource or endBlock return at once, so
    // neither the engines nor the meter countdown move twice for one block.
    pending.open = false;
}

template <typename T>
void QmPelo2_ModHandler<T>::updateMeters (const juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    meterCountdown -= numSamples;

    if (meterCountdown > 0)
        return;

    // A tiny offset so that consecutive meter values differ even for a constant signal.
    const auto offset = static_cast<T> (random.nextDouble()) * T (1.0e-7);

    for (int j = 0; j < numUnits; ++j)
    {
        // An empty block has no samples to search, so its peak is taken as 0.
        const T peak = numSamples > 0 ? juce::FloatVectorOperations::findMaximum (block.getChannelPointer ((size_t) j), numSamples)
                                      : T (0);
        // The limit is applied after the offset, so a full-scale peak of 1 is still published as
        // exactly 1.
        meterState.setLevel (j, static_cast<float> (juce::jlimit (T (0), T (1), peak + offset)));
    }

    // Restarts from the full interval and drops any overshoot, so the meters update on whole
    // blocks: an interval of 1763 with blocks of 512 publishes every fourth block, or 2048
    // samples.
    meterCountdown = meterInterval;
}
