#pragma once

#include <array>
#include <tuple>

// Where the scale effects send the scale mapping the pitch displays show (the main panel):
// the first of these among an effect panel's parents hears it, and outside one nothing does.
class QmScaleDisplayHooks
{
public:
    virtual ~QmScaleDisplayHooks() = default;

    // The map (an entry of -1 marks a key without a note), the root and whether the map is
    // indexed by pitch class (true) or from the root.
    virtual void updateScaleStuff (std::array<int, 12> map, std::tuple<int, bool> rootAndMode) = 0;
};
