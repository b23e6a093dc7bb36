#pragma once

#include "MainEngineHarness.h"

#include <cmath>

namespace qmtest
{
// Sample at which step s (0, 1, 2 ... from the transport start) begins when a cycle of 16
// steps lasts cycleSamples (96000 for "1/16" at 48000 Hz and 120 BPM): the step index of a
// phase p is the whole part of p * 15.9985, and the clock's value at sample i is the phase
// one sample later.
inline juce::int64 defaultStepStart (int s, juce::int64 cycleSamples = 96000)
{
    const int cycle = s / 16;
    const int k = s % 16;
    const auto i = (juce::int64) std::ceil ((double) cycleSamples * k / 15.9985) - 1 + cycleSamples * (juce::int64) cycle;
    return juce::jmax ((juce::int64) 0, i);
}

// Step n (1..16) of the "Acid" mode, in the snapshot of "snapshot_snap".
inline void setAcidStep (MainEngineHarness& h, int n, int pitch, int octave = 0, bool accent = false,
                         bool slide = false, bool on = true)
{
    const juce::String s (n);
    h.setParam ("seq_pitch" + s, (float) pitch);
    h.setParam ("seq_oct" + s, (float) octave);
    h.setParam ("seq_acc" + s, accent ? 1.0f : 0.0f);
    h.setParam ("seq_sld" + s, slide ? 1.0f : 0.0f);
    h.setParam ("seq_on" + s, on ? 1.0f : 0.0f);
}

// Steps 1..13 at pitches 0..12, 14..16 at 0, 1, 2 an octave down; accent on 3, slide on 5,
// step 7 off, step 9 an octave up. Expected notes, -1 for none.
inline void applyReferencePattern (MainEngineHarness& h)
{
    for (int n = 1; n <= 13; ++n)
        setAcidStep (h, n, n - 1);

    for (int n = 14; n <= 16; ++n)
        setAcidStep (h, n, n - 14, -1);

    setAcidStep (h, 3, 2, 0, true);
    setAcidStep (h, 5, 4, 0, false, true);
    setAcidStep (h, 7, 6, 0, false, false, false);
    setAcidStep (h, 9, 8, 1);
}

constexpr int referenceNotes[16] = { 48, 49, 50, 51, 52, 53, -1, 55, 68, 57, 58, 59, 60, 36, 37, 38 };
} // namespace qmtest
