#pragma once

// The coefficient of a one-pole envelope detector with one time constant: exp(-1 / (time
// constant x sample rate)), the weight the previous level keeps per sample. Holds the
// coefficient only; it has no per-sample operation.
class EnvDetectorForLimiter
{
public:
    // A sample rate of 0 or less (or not a number) counts as 44100.
    EnvDetectorForLimiter (float timeConstantSec, float sampleRate);
    virtual ~EnvDetectorForLimiter() = default;

    virtual void setTc (float timeConstantSec);
    virtual float getTc() const;
    // Stored as given, then the coefficient follows.
    virtual void setSampleRate (float newSampleRate);
    virtual float getSampleRate() const;
    // Recomputes the coefficient; a result that is not finite gives 0.97.
    virtual void setCoef();

    float getCoef() const noexcept   { return coef; }

private:
    float sampleRate = 44100.0f;
    float tc = 0.0f;
    float coef = 0.0f;
};
