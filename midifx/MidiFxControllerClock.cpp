#include "midifx/MidiFxControllerClock.h"

#include "midifx/MidiFxValue.h"

#include <cstdint>

using namespace qm::midifx;

int MidiFxControllerClock::periodForRate (double sampleRate) noexcept
{
    return clampTo (truncToInt (0.011 * sampleRate), 1, 1 << 24);
}

bool MidiFxControllerClock::advance (int& countdown, int period, int numSamples, int& position) noexcept
{
    if (numSamples <= 0)
        return false;

    const int64_t left = static_cast<int64_t> (countdown) - numSamples;

    if (left > 0)
    {
        countdown = static_cast<int> (left);
        return false;
    }

    position = static_cast<int> (clampTo<int64_t> (numSamples + left, 0, numSamples - 1));

    // An update that came more than a period late restarts the clock instead of queueing
    // further updates for the blocks that follow.
    countdown = static_cast<int> (clampTo<int64_t> (left + period, 0, period));
    return true;
}
