#pragma once

#include <functional>

// The catalogue of the 19 wave functions that shape the modulation units' phase ramps,
// numbered 1..19. Each maps a phase 0..1 to a value 0..1 (function 2 may dip a hair
// below 0). Engines turn the ones they need into 128-point tables when they are built;
// the editor draws its wave pictures from the same functions. Shared by all holders
// through juce::SharedResourcePointer; it holds no state.
class qmWavetableHandler
{
public:
    static constexpr int numFunctions = 19;

    // Function k (1..19); other numbers give the constant 0.
    std::function<float (float)> getWavetableFunc (int k) const;

    // Function k evaluated directly.
    static float evaluate (int k, float x) noexcept;
};
