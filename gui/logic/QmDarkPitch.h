#pragma once

// What the "Dark" editor shows of a step's pitch knob. The knob covers range + 1 octaves
// ("darkseq_knobrng" 0 to 4); the engine plays the semitone floor((range + 1) · v · 12 +
// 0.9999), and the editor names its pitch class, computed the same way in single
// precision so that name and note agree.
struct QmDarkPitch
{
    static constexpr int maxRange = 4;

    // Pitch class 0..11 of knob value v (0 to 1) at a knob range; 0 when the semitone falls
    // outside 0..60 or v is not a number. Ranges outside 0..4 are limited first.
    static int pitchClass (double v, int range) noexcept;

    // Mouse-wheel notches over the whole knob travel when snapping to semitones:
    // 12 × (range + 1).
    static int wheelStepCount (int range) noexcept;
};
