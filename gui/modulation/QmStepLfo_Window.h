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

    // Moves the window's contents one step: later for a nonzero direction (the window's last
    // step wraps to its first), earlier for 0. read (step) gives a step's content; write (step,
    // content) is called for the window's steps in window order. Steps outside the window are
    // neither read nor written; a window of one step keeps its content.
    template <typename Read, typename Write>
    void rotate (int direction, Read&& read, Write&& write) const
    {
        using Content = decltype (read (0));
        std::array<Content, numSteps> contents {};

        for (int k = 0; k < length(); ++k)
            contents[(size_t) k] = read (step (k));

        // Right by one place, or left by one (right by length - 1).
        const int places = direction != 0 ? 1 : std::max (size, 1);
        std::rotate (contents.begin(), contents.begin() + (length() - places % length()) % length(),
                     contents.begin() + length());

        for (int k = 0; k < length(); ++k)
            write (step (k), contents[(size_t) k]);
    }

    const int start, size;
};
