#pragma once

#include <algorithm>
#include <array>

// The start/size window of the step LFO: the steps start, start + 1, ..., start + size, each
// taken modulo 16, so it wraps from the last step to the first. Start and size are limited
// to 0..15 whatever the caller passes.
class QmStepLfo_Window
{
public:
    static constexpr int numSteps = 16;

    QmStepLfo_Window (int startStep, int windowSize) noexcept
        : start (limit (startStep)), size (limit (windowSize))
    {
    }

    static constexpr int limit (int v) noexcept { return std::clamp (v, 0, numSteps - 1); }

    int length() const noexcept { return size + 1; }

    // The k-th step of the window, 0..15.
    int step (int k) const noexcept { return (start + k) % numSteps; }

    bool contains (int stepIndex) const noexcept
    {
        return ((stepIndex - start + numSteps) % numSteps) <= size;
    }

    // The values with the window's contents moved one step: later for a nonzero direction
    // (the last step of the window wraps to its first), earlier for 0. Steps outside the
    // window keep their values; a window of one step changes nothing.
    template <typename T>
    std::array<T, numSteps> rotated (const std::array<T, numSteps>& values, int direction) const
    {
        std::array<T, numSteps> inWindow {};

        for (int k = 0; k < length(); ++k)
            inWindow[(size_t) k] = values[(size_t) step (k)];

        const int places = direction != 0 ? 1 : std::max (size, 1);
        std::rotate (inWindow.begin(), inWindow.begin() + (length() - places % length()) % length(),
                     inWindow.begin() + length());

        auto result = values;

        for (int k = 0; k < length(); ++k)
            result[(size_t) step (k)] = inWindow[(size_t) k];

        return result;
    }

    const int start, size;
};
