#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One Euclid track's rhythm: 1 to 16 entries, 1 a pulse and 0 a rest. Fixed storage, so
// patterns can be built and handed between threads without allocating. Entries past
// `length` stay 0, which lets two patterns compare with ==.
struct EuclidPattern
{
    static constexpr int maxSteps = 16;

    std::array<std::int8_t, maxSteps> steps {};
    int length = 0;

    void clear() noexcept
    {
        steps.fill (0);
        length = 0;
    }

    // Appends one entry; ignored once the pattern is full.
    void append (bool pulse) noexcept
    {
        if (length < maxSteps)
            steps[(size_t) length++] = pulse ? 1 : 0;
    }

    bool isPulse (int position) const noexcept
    {
        return position >= 0 && position < length && steps[(size_t) position] != 0;
    }

    // Rotated right by r places: the entry at i moves to (i + r) mod length. The remainder
    // takes the sign of r, and a remainder of 0 or less leaves the pattern as it is.
    EuclidPattern rotatedRight (int r) const noexcept
    {
        if (length <= 0)
            return *this;

        const int shift = r % length;

        if (shift <= 0)
            return *this;

        EuclidPattern rotated;
        rotated.length = length;

        for (int i = 0; i < length; ++i)
            rotated.steps[(size_t) ((i + shift) % length)] = steps[(size_t) i];

        return rotated;
    }

    bool operator== (const EuclidPattern&) const = default;
};

// The four tracks' patterns, track 1 first.
using EuclidPatternSet = std::array<EuclidPattern, 4>;
