#pragma once

// The 11 ms update clock shared by the MIDI controller and CC engines.
class MidiFxControllerClock
{
public:
    // 0.011 s in samples, at least 1.
    static int periodForRate (double sampleRate) noexcept;

    // Counts one block down. True when an update falls in it, with the sample at which the
    // period elapsed. At most one update per block; the countdown never falls below
    // zero after an update, so long blocks cannot run it out of range.
    static bool advance (int& countdown, int period, int numSamples, int& position) noexcept;
};
