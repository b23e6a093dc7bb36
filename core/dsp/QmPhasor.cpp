/*
 * Generates a ramp that runs from 0 towards 1 and wraps, at a frequency in hertz that can glide to
 * a new value and a phase that can follow the host's beat position. prepare sets the
 * rate-dependent values that the setters, the sync methods and the processing all use. The stored
 * phase excludes phaseOffset, which is added only to output values. process, processSample and
 * advance move the phase and any frequency ramp, while valueAt looks ahead without changing
 * either. Steady blocks take a faster path that computes runs of samples directly with the same
 * rounding as repeated addition.
 */
#include "core/dsp/QmPhasor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qm::qmdsp
{

namespace
{
    // The relative test fails close to zero, where the allowed difference shrinks to nothing, so a
    // difference up to the smallest normal number also counts as equal.
    template <typename T>
    bool nearlyEqual (T a, T b) noexcept
    {
        const T diff = std::abs (a - b);
        return diff <= std::numeric_limits<T>::min()
            || diff <= std::max (std::abs (a), std::abs (b)) * std::numeric_limits<T>::epsilon();
    }

    // Beyond this many cycles the fractional part is no longer representable.
    template <typename T> constexpr T syncCycleLimit();
    template <> constexpr float syncCycleLimit<float>()   { return 8388608.0f; }              // 2^23
    template <> constexpr double syncCycleLimit<double>() { return 4503599627370496.0; }      // 2^52

    // The double version widens the float constant, so both types compare against the same number.
    template <typename T> constexpr T snapTolerance3();
    template <> constexpr float snapTolerance3<float>()   { return 0.001f; }
    template <> constexpr double snapTolerance3<double>() { return static_cast<double> (0.001f); }
}

template <typename T>
T QmPhasor<T>::wrap (T v) noexcept
{
    // Phases stay below 2 in the common case; there v - 1 is the exact remainder.
    if (v >= T (0) && v < T (1))
        return v;

    if (v >= T (1) && v < T (2))
        return v - T (1);

    // fmod keeps the sign of its input, so -0.25 stays -0.25 and needs the 1 added below to become
    // 0.75.
    T r = std::fmod (v, T (1));

    if (r < T (0))
    {
        r += T (1);

        // A tiny negative remainder such as -1e-20 rounds to exactly 1 when 1 is added, which
        // would break the rule that a phase stays below 1.
        if (r >= T (1))
            r = T (0);
    }

    return r;
}

template <typename T>
void QmPhasor<T>::setBpm (T bpm) noexcept
{
    if (! std::isfinite (bpm) || bpm <= T (0))
        return;

    tempo = bpm > T (10) ? bpm : T (10);
    updateSamplesPerBeat();
}

template <typename T>
void QmPhasor<T>::updateSamplesPerBeat() noexcept
{
    // At 48000 Hz and 120 bpm this is 24000 samples. It depends on both rate and tempo, so a
    // change to either must recompute it.
    samplesPerBeat = T (60) * sampleRate / tempo;
}

template <typename T>
void QmPhasor<T>::setFrequency (T hz) noexcept
{
    if (! std::isfinite (hz))
        return;

    const T f = std::abs (hz);

    // Compares with the target, not the current frequency, so repeating the same value during a
    // ramp does not restart it.
    if (nearlyEqual (f, targetFrequency))
        return;

    if (rampLength < 1)
    {
        currentFrequency = f;
        targetFrequency = f;
        rampSamplesLeft = 0;
        return;
    }

    // A ramp already under way continues from the frequency it has reached.
    targetFrequency = f;
    rampSamplesLeft = rampLength;
    rampIncrement = (f - currentFrequency) / static_cast<T> (rampLength);
}

template <typename T>
void QmPhasor<T>::setFrequencyWithoutSmooth (T hz) noexcept
{
    if (! std::isfinite (hz))
        return;

    // Ends a ramp under way as well; otherwise its remaining steps would move the frequency away
    // from the new value.
    currentFrequency = targetFrequency = std::abs (hz);
    rampSamplesLeft = 0;
    rampIncrement = T (0);
}

template <typename T>
void QmPhasor<T>::setPhaseOffset (T offset) noexcept
{
    if (offset == phaseOffset || ! std::isfinite (offset))
        return;

    // An offset below 1 keeps phase + offset below 2 for a wrapped phase, where wrap needs just
    // one subtraction.
    phaseOffset = std::clamp (offset, T (0), T (0.9999));
}

template <typename T>
T QmPhasor<T>::getNonOffsetCurPhasePos() const noexcept
{
    const T p = phase - phaseOffset;
    return p < T (0) ? p + T (1) : p;
}

template <typename T>
T QmPhasor<T>::syncPhaseFor (T ppq) const noexcept
{
    // Cycles since beat 0: hertz times seconds per beat times beats. At 2 Hz and 120 bpm that is
    // one cycle per beat, so ppq 2.25 gives phase 0.25. The target frequency is used even while a
    // ramp runs.
    const T cycles = samplePeriod * targetFrequency * samplesPerBeat * ppq;

    // Written as a negated comparison so that a not-a-number product also ends up here.
    if (! (std::abs (cycles) < syncCycleLimit<T>()))
        return T (0);

    // floor rounds down for negative positions too: -0.25 cycles gives phase 0.75.
    return cycles - std::floor (cycles);
}

template <typename T>
void QmPhasor<T>::syncToHost (T ppq) noexcept
{
    if (! synced || ! std::isfinite (ppq))
        return;

    phase = syncPhaseFor (ppq);
}

template <typename T>
void QmPhasor<T>::syncToHost2 (T ppq) noexcept
{
    if (! synced || ! std::isfinite (ppq))
        return;

    const T target = syncPhaseFor (ppq);

    // Snaps when close, otherwise moves 3 % of the way per call: phase 0.4 with target 0.5 becomes
    // 0.403.
    if (std::abs (phase - target) < T (0.01))
        phase = target;
    else
        phase = T (0.97) * phase + T (0.03) * target;
}

template <typename T>
void QmPhasor<T>::syncToHost3 (T ppq) noexcept
{
    if (! synced || ! std::isfinite (ppq))
        return;

    const T target = syncPhaseFor (ppq);

    // Corrects small drift only; a larger difference leaves the phase alone.
    if (std::abs (phase - target) < snapTolerance3<T>())
        phase = target;
}

template <typename T>
void QmPhasor<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = static_cast<T> (spec.sampleRate);

    if (std::isfinite (rate) && rate > T (1000))
    {
        sampleRate = rate;
        samplePeriod = T (1) / rate;
        // Capped so that absurd rates cannot overflow the sample count.
        rampLength = static_cast<int> (std::min (rate * T (0.01), T (1 << 24)));
    }
    else
    {
        sampleRate = T (1000);
        samplePeriod = T (0.001);
        rampLength = 10;
    }

    // Drops any ramp counted in samples of the previous rate and starts at the target frequency.
    rampSamplesLeft = 0;
    rampIncrement = T (0);
    currentFrequency = targetFrequency;

    // Allocates, so that process can work through its ramp increments without doing so.
    workBuffer.assign (static_cast<size_t> (std::max<juce::uint32> (16, spec.maximumBlockSize)), T (0));

    phase = T (0);
    initialised = true;
    updateSamplesPerBeat();
}

template <typename T>
T QmPhasor<T>::nextFrequency() noexcept
{
    if (rampSamplesLeft == 0)
        return currentFrequency = targetFrequency;

    --rampSamplesLeft;
    // The last step takes the target itself, so rounding in the summed increments leaves no error
    // behind.
    currentFrequency = rampSamplesLeft == 0 ? targetFrequency : currentFrequency + rampIncrement;
    return currentFrequency;
}

template <typename T>
T QmPhasor<T>::processSample (T) noexcept
{
    // The output is taken before the phase moves, so the first sample after prepare is the offset
    // itself.
    const T out = wrap (phase + phaseOffset);
    phase = wrap (phase + nextFrequency() * samplePeriod);
    return out;
}

template <typename T>
bool QmPhasor<T>::process (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    if (numSamples <= 0)
        return false;

    const T p0 = phase;
    const int numChannels = std::min (2, static_cast<int> (block.getNumChannels()));
    // Limits only what is written. The phase still moves by the full numSamples, even when the
    // block is shorter or has no channels.
    const int numWritten = numChannels > 0 ? std::min (numSamples, static_cast<int> (block.getNumSamples())) : 0;
    T* out = numChannels > 0 ? block.getChannelPointer (0) : nullptr;
    const T offset = phaseOffset;

    if (rampSamplesLeft == 0)
    {
        const T inc = samplePeriod * targetFrequency;
        fillSteady (out, numWritten, p0, inc);

        if (offset != T (0))
            for (int i = 0; i < numWritten; ++i)
                out[i] = wrap (out[i] + offset);

        currentFrequency = targetFrequency;
        // Takes the end phase from one product instead of fillSteady's running result, so it also
        // covers samples that were not written.
        phase = wrap (static_cast<T> (numSamples) * inc + p0);
    }
    else
    {
        T single = T (0);
        T* incs = workBuffer.empty() ? &single : workBuffer.data();
        const int chunkSize = workBuffer.empty() ? 1 : static_cast<int> (workBuffer.size());
        T p = p0;

        // Works in pieces of the buffer's size, so a block longer than prepare was told of still
        // fits. Before prepare the buffer is empty and each piece is one sample.
        for (int start = 0; start < numSamples; start += chunkSize)
        {
            const int n = std::min (chunkSize, numSamples - start);

            for (int i = 0; i < n; ++i)
                incs[i] = nextFrequency() * samplePeriod;

            for (int i = 0; i < n; ++i)
            {
                const int s = start + i;

                if (s < numWritten)
                    out[s] = offset == T (0) ? p : wrap (p + offset);

                p = wrap (p + incs[i]);
            }
        }

        phase = p;
    }

    if (numChannels == 2)
    {
        T* second = block.getChannelPointer (1);
        const T w = width.load (std::memory_order_relaxed);

        // Channel 0 already holds the offset, so the second channel is shifted by phaseOffset plus
        // width.
        if (w > T (0))
            for (int i = 0; i < numWritten; ++i)
                second[i] = wrap (out[i] + w);
        else
            std::copy (out, out + numWritten, second);
    }

    // True when the phase ended lower than it began: 0.9 moved by 0.2 ends at 0.1.
    return phase < p0;
}

template <typename T>
void QmPhasor<T>::advance (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Takes the same steps as process in both branches, so skipping a block leaves the phase where
    // processing it would have.
    if (rampSamplesLeft == 0)
    {
        const T inc = samplePeriod * targetFrequency;
        currentFrequency = targetFrequency;
        phase = wrap (static_cast<T> (numSamples) * inc + phase);
        return;
    }

    T p = phase;

    for (int i = 0; i < numSamples; ++i)
        p = wrap (p + nextFrequency() * samplePeriod);

    phase = p;
}

template <typename T>
T QmPhasor<T>::valueAt (int index) const noexcept
{
    T p = phase;

    if (rampSamplesLeft == 0)
    {
        // Repeats the additions that fillSteady stands for, so the result matches the sample
        // process would write at this index.
        p = accumulate (p, samplePeriod * targetFrequency, index);
    }
    else
    {
        // The ramp walked on copies, as nextFrequency() would: the phasor must not move.
        T frequency = currentFrequency;
        int left = rampSamplesLeft;

        for (int i = 0; i < index; ++i)
        {
            if (left == 0)
            {
                frequency = targetFrequency;
            }
            else
            {
                --left;
                frequency = left == 0 ? targetFrequency : frequency + rampIncrement;
            }

            p = wrap (p + frequency * samplePeriod);
        }
    }

    return phaseOffset == T (0) ? p : wrap (p + phaseOffset);
}

template <typename T>
bool QmPhasor<T>::findStretch (T p, T inc, Stretch& stretch) noexcept
{
    constexpr int digits = std::numeric_limits<T>::digits;

    // A phase inside the cycle, in the normal range, and a small positive increment.
    if (! (p >= std::numeric_limits<T>::min() && p < T (1) && inc >= T (0) && inc < T (0.5)))
        return false;

    // Within the binade [2^(e-1), 2^e) every phase is a whole number P of units
    // u = 2^(e - digits). While P + R stays below 2^digits, adding inc rounds to exactly
    // P + R units, R being inc in units rounded to nearest. A tie (half a unit) rounds to
    // even, which depends on P: left to the plain step.
    int e = 0;
    std::frexp (p, &e);
    const double units = std::ldexp (static_cast<double> (inc), digits - e);

    // A larger increment would leave the binade in one step. The bound also keeps the conversion
    // to a 64-bit integer in range.
    if (! (units < std::ldexp (1.0, digits)))
        return false;

    const double whole = std::floor (units);
    const double rest = units - whole;

    if (rest == 0.5)
        return false;

    stretch.step = static_cast<std::int64_t> (whole) + (rest > 0.5 ? 1 : 0);
    stretch.units = static_cast<std::int64_t> (std::ldexp (static_cast<double> (p), digits - e));
    stretch.exponent = e - digits;

    // The largest whole number of units still inside the binade. For float, p = 0.5 and inc =
    // 0.125 give 8388608 units and a step of 2097152, so length is 3: the phases 0.625, 0.75 and
    // 0.875.
    const std::int64_t top = (std::int64_t (1) << digits) - 1;
    // A step of 0 means the increment is under half a unit and rounds away, so the phase stands
    // still for any number of steps.
    stretch.length = stretch.step == 0 ? std::int64_t { std::numeric_limits<int>::max() }
                                       : (top - stretch.units) / stretch.step;
    return stretch.length > 0;
}

template <typename T>
T QmPhasor<T>::accumulate (T p, T inc, int steps) noexcept
{
    while (steps > 0)
    {
        if (Stretch stretch; findStretch (p, inc, stretch))
        {
            // k is at least 1, because findStretch succeeds only with a positive length, so the
            // loop always advances.
            const auto k = std::min<std::int64_t> (steps, stretch.length);
            p = static_cast<T> (std::ldexp (static_cast<double> (stretch.units + k * stretch.step), stretch.exponent));
            steps -= static_cast<int> (k);
            continue;
        }

        // Covers what a stretch cannot: phase 0, a tie, and the step that crosses into another
        // binade or past 1.
        p = wrap (p + inc);
        --steps;
    }

    return p;
}

template <typename T>
T QmPhasor<T>::fillSteady (T* out, int numWritten, T p, T inc) noexcept
{
    int i = 0;

    while (i < numWritten)
    {
        if (Stretch stretch; findStretch (p, inc, stretch))
        {
            // The values of a stretch are independent of one another: no running sum.
            const int count = static_cast<int> (std::min<std::int64_t> (stretch.length + 1, numWritten - i));
            const double base = static_cast<double> (stretch.units);
            const double step = static_cast<double> (stretch.step);
            const double unit = std::ldexp (1.0, stretch.exponent);

            for (int j = 0; j < count; ++j)
                out[i + j] = static_cast<T> ((base + static_cast<double> (j) * step) * unit);

            // This step leaves the stretch, so it is a real addition with a wrap.
            p = wrap (out[i + count - 1] + inc);
            i += count;
            continue;
        }

        out[i++] = p;
        p = wrap (p + inc);
    }

    return p;
}

// The template bodies are in this source file, so only the types instantiated here can be linked
// from elsewhere.
template class QmPhasor<float>;
template class QmPhasor<double>;

} // namespace qm::qmdsp
