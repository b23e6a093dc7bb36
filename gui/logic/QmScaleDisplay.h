#pragma once

#include <array>

// The scale the sequencer editors name their pitches with: a pitch-class map with the root
// and root-shift it applies under. A scale effect lends its own only while it is in the
// rack and switched on; otherwise the editors name the plain chromatic scale.
struct QmScaleDisplay
{
    std::array<int, 12> map {};
    int root = 0;
    bool rootShift = false;

    // The chromatic map 0..11 with root 0 and no shift.
    static QmScaleDisplay plain() noexcept;

    // The scale effect's map (entries -1..12) with its root knob value (truncated, limited
    // to 0..11) and shift switch.
    static QmScaleDisplay forScale (const std::array<int, 12>& map, double rootValue, bool rootShift,
                                    bool effectActive) noexcept;

    // The second scale effect's key table (entries may name the neighbouring octave, -5 to
    // 17), wrapped into 0..11, with its root (limited to 0..11) and shift switch.
    static QmScaleDisplay forScale2 (const std::array<int, 12>& keyTable, int root, bool rootShift,
                                     bool effectActive) noexcept;

    bool operator== (const QmScaleDisplay&) const = default;
};
