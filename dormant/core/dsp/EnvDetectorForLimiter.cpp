#include "dormant/core/dsp/EnvDetectorForLimiter.h"

#include <cmath>

EnvDetectorForLimiter::EnvDetectorForLimiter (float timeConstantSec, float newSampleRate)
    : sampleRate (newSampleRate > 0.0f ? newSampleRate : 44100.0f), tc (timeConstantSec)
{
    // Not the virtual call: a derived class is not built yet.
    EnvDetectorForLimiter::setCoef();
}

void EnvDetectorForLimiter::setTc (float timeConstantSec)
{
    tc = timeConstantSec;
    setCoef();
}

float EnvDetectorForLimiter::getTc() const
{
    return tc;
}

void EnvDetectorForLimiter::setSampleRate (float newSampleRate)
{
    sampleRate = newSampleRate;
    setCoef();
}

float EnvDetectorForLimiter::getSampleRate() const
{
    return sampleRate;
}

void EnvDetectorForLimiter::setCoef()
{
    // The product in single precision, the exponential in double. A time constant of 0
    // gives exp(-inf) = 0; a product of -0 or a tiny negative one overflows the single
    // range, and anything not finite falls back to a usable slow coefficient.
    const float samples = tc * sampleRate;
    const auto c = static_cast<float> (std::exp (-1.0 / static_cast<double> (samples)));
    coef = std::isfinite (c) ? c : 0.97f;
}
