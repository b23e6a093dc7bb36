/*
 * Keeps an attack and a release detector at a common sample rate and forwards each setting to the
 * one it concerns, which then recomputes its coefficient.
 */
#include "dormant/core/dsp/AttRelEnvelope.h"

AttRelEnvelope::AttRelEnvelope (float attackSec, float releaseSec, float sampleRate)
    : attack (attackSec, usableRate (sampleRate)), release (releaseSec, usableRate (sampleRate))
{
}

void AttRelEnvelope::setAtkSec (float seconds)
{
    attack.setTc (seconds);
}

float AttRelEnvelope::getAttack() const
{
    return attack.getTc();
}

void AttRelEnvelope::setRelSec (float seconds)
{
    release.setTc (seconds);
}

float AttRelEnvelope::getRelease() const
{
    return release.getTc();
}

void AttRelEnvelope::setSampleRate (float newSampleRate)
{
    attack.setSampleRate (newSampleRate);
    release.setSampleRate (newSampleRate);
}

// Reading the attack detector is enough, because the constructor and setSampleRate give both the
// same rate.
float AttRelEnvelope::getSampleRate() const
{
    return attack.getSampleRate();
}
