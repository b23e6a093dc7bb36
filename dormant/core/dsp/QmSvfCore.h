#pragma once

#include <array>
#include <cstddef>

namespace qm::qmdsp
{

// The state-variable core of the low-pass and shelving filters: two integrators per
// channel (two channels), the gains a1..a3 derived from the pre-warped gain g and k = 1/Q,
// and one step that yields the band and low outputs. Update is the type in which the
// integrators are updated (the float low-pass updates them in double).
template <typename T>
struct QmSvfCore
{
    struct Outputs
    {
        T band;
        T low;
    };

    void setGains (T g, T k) noexcept
    {
        a1 = T (1) / (T (1) + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    void reset() noexcept
    {
        ic1 = {};
        ic2 = {};
    }

    // Channel 0 or 1; the caller checks.
    template <typename Update = T>
    Outputs step (T x, int channel) noexcept
    {
        const auto c = (std::size_t) channel;
        const T d = x - ic2[c];
        const T band = a1 * ic1[c] + a2 * d;
        const T low = ic2[c] + a2 * ic1[c] + a3 * d;
        ic1[c] = static_cast<T> (Update (2) * static_cast<Update> (band) - static_cast<Update> (ic1[c]));
        ic2[c] = static_cast<T> (Update (2) * static_cast<Update> (low) - static_cast<Update> (ic2[c]));
        return { band, low };
    }

    std::array<T, 2> ic1 {};
    std::array<T, 2> ic2 {};
    T a1 = T (0);
    T a2 = T (0);
    T a3 = T (0);
};

} // namespace qm::qmdsp
