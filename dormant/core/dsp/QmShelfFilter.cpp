#include "dormant/core/dsp/QmShelfFilter.h"

#include <cmath>

namespace qm::qmdsp
{

template <typename T>
QmShelfFilter<T>::QmShelfFilter (Kind kindToUse)
    : kind (kindToUse)
{
    // Both tables hold single-precision values, also in the double instance.
    sqrtTable.initialise ([] (T x) { return static_cast<T> (std::sqrt (static_cast<float> (x))); }, T (0), T (1), 128);
    tanTable.initialise ([] (T x) { return static_cast<T> (std::tan (static_cast<float> (x))); }, T (0), T (1), 128);
}

template <typename T>
void QmShelfFilter<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = static_cast<T> (spec.sampleRate);

    if (rate < T (1000))
    {
        sampleRate = T (1000);
        sampleRateInv = T (0.001);
    }
    else
    {
        sampleRate = rate;
        sampleRateInv = T (1) / rate;
    }

    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::setSampleRate (float newSampleRate)
{
    sampleRate = static_cast<T> (newSampleRate);
    sampleRateInv = T (1) / sampleRate;
    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::setFreqHz (T hz)
{
    freqHz = hz;
    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::setQ (T newQ)
{
    q = newQ;
    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::setGainDB (T db)
{
    gainDb = db;
    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::setInitialState (T hz, T newQ, T db)
{
    freqHz = hz;
    q = newQ;
    gainDb = db;
    updateCoef();
}

template <typename T>
void QmShelfFilter<T>::reset() noexcept
{
    core.reset();
}

template <typename T>
void QmShelfFilter<T>::updateCoef() noexcept
{
    // A^2 is the linear gain; the exponent's 0.025 has the sample type's precision.
    const auto A = static_cast<T> (std::pow (10.0, static_cast<double> (T (0.025)) * static_cast<double> (gainDb)));
    const T w = static_cast<T> (juce::MathConstants<float>::pi) * freqHz * sampleRateInv;
    const T t = tanTable.processSample (w);
    // Clamped at 1: every boost uses s = 1.
    const T s = sqrtTable.processSample (A);
    const T k = T (1) / q;

    g = kind == Kind::high ? t * s : t / s;
    core.setGains (g, k);

    // These weights are the shelves' own; they are not the textbook ones
    // (k (1 - A) A and 1 - A^2 for the high shelf, k (A - 1) and A^2 - 1 for the low one).
    const T A2 = A * A;

    if (kind == Kind::high)
    {
        m0 = A2;
        m1 = k * A2;
        m2 = A - A2;
    }
    else
    {
        m0 = T (1);
        m1 = k * A;
        m2 = A2 - A;
    }
}

template <typename T>
T QmShelfFilter<T>::processSample (T input, int channel) noexcept
{
    if (channel != 0 && channel != 1)
        return input;

    const auto out = core.step (input, channel);
    return m0 * input + m1 * out.band + m2 * out.low;
}

template class QmShelfFilter<float>;
template class QmShelfFilter<double>;

} // namespace qm::qmdsp
