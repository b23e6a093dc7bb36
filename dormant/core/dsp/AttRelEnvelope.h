#pragma once

#include "dormant/core/dsp/EnvDetectorForLimiter.h"

// The attack and release coefficients of a level follower: two one-pole detectors at one
// sample rate. Holds the coefficients only.
class AttRelEnvelope
{
public:
    // A sample rate of 0 or less (or not a number) counts as 44100.
    AttRelEnvelope (float attackSec, float releaseSec, float sampleRate);
    virtual ~AttRelEnvelope() = default;

    virtual void setAtkSec (float seconds);
    virtual float getAttack() const;
    virtual void setRelSec (float seconds);
    virtual float getRelease() const;
    // Stored as given in both detectors.
    virtual void setSampleRate (float newSampleRate);
    virtual float getSampleRate() const;

    float getAttackCoef() const noexcept    { return attack.getCoef(); }
    float getReleaseCoef() const noexcept   { return release.getCoef(); }

private:
    static float usableRate (float rate) noexcept   { return rate > 0.0f ? rate : 44100.0f; }

    EnvDetectorForLimiter attack;
    EnvDetectorForLimiter release;
};
