/*
 * Computes each modulation curve directly from its number and a phase, keeping no table or state.
 * evaluate picks the formula in a switch, and the falling or half-cycle-shifted curves reuse the
 * helpers of the rising ones. getWavetableFunc only binds a number to evaluate. The formulas
 * expect a phase from 0 to 1.
 */
#include "modulation/qmWavetableHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float twoPi = 6.2831855f;
    constexpr float fourPi = 12.566371f;
    constexpr double sCurveGain = 3.482202253184496;   // makes x^2.8 halves meet at 0.5

    float bell (float x) noexcept
    {
        return 0.46f - 0.5f * std::cos (twoPi * x) + 0.04f * std::cos (fourPi * x);
    }

    float triangle (float x) noexcept
    {
        const float d = 2.0f * x;
        return d <= 1.0f ? d : 2.0f - d;
    }

    double sCurveRise (float x) noexcept
    {
        const double d = x;
        return d < 0.5 ? sCurveGain * std::pow (d, 2.8) : 1.0 - sCurveGain * std::pow (1.0 - d, 2.8);
    }

    // The cubic Bezier from (0,0) to (1,1) with control points (0.1, 1.5) and (0.9, -0.5):
    // solve X(t) = x by Newton's method, then evaluate Y(t).
    float bezierSwing (float x) noexcept
    {
        float t = x;

        for (int i = 0; i < 5; ++i)
        {
            const float X = -1.4f * t * t * t + 2.1f * t * t + 0.3f * t;
            // The slope equals 0.3 + 4.2t(1 - t), so it is at least 0.3 while t lies in 0..1; the
            // clamp below keeps t there, and the division never meets zero.
            const float dX = -4.2f * t * t + 4.2f * t + 0.3f;
            t -= (X - x) / dX;
            t = t < 0.0f ? 0.0f : std::min (t, 1.0f);
        }

        return 7.0f * t * t * t - 10.5f * t * t + 4.5f * t;
    }
}

float qmWavetableHandler::evaluate (int k, float x) noexcept
{
    switch (k)
    {
        case 1:
        {
            const float y = bell (x);
            return y < 0.0f ? 0.0f : std::min (y, 1.0f);
        }
        case 2:  return bell (x + 0.5f);
        case 3:  return triangle (x);
        case 4:
        {
            float u = x + 0.5f;

            // Without the wrap, x = 0.75 would give triangle (1.25) = -0.5; wrapped, u = 0.25
            // gives 0.5.
            if (u >= 1.0f)
                u -= 1.0f;

            return triangle (u);
        }
        // A phase outside 0..1 makes the base negative, and pow with a fractional exponent then
        // yields NaN.
        case 5:  return std::pow (1.0f - 2.0f * std::abs (x - 0.5f), 2.3f);
        case 6:
        {
            const float b = 1.0f - 2.0f * std::abs (x - 0.5f);
            // Slow rise, late fall: x = 0.25 gives about 0.14, x = 0.75 about 0.81, both from b =
            // 0.5.
            return x > 0.5f ? std::pow (b, 0.3f) : std::pow (b, 2.8f);
        }
        case 7:  return x;
        case 8:  return static_cast<float> (sCurveRise (x));
        case 9:  return bezierSwing (x);
        case 10: return 1.0f - x;
        case 11: return static_cast<float> (1.0 - sCurveRise (x));
        case 12: return 1.0f - std::pow (x, 4.0f);
        case 13:
        {
            const double d = x;
            // The pieces join without a jump: both sides give 0.65 at 0.35, and 0.35 at 0.65.
            return static_cast<float> (d < 0.35 ? 1.85714 * d : (d < 0.65 ? 1.0 - d : 1.85714 * d - 0.85714));
        }
        case 14:
        {
            const double d = x;
            return static_cast<float> (d < 0.35 ? 1.0 - 1.85714 * d : (d < 0.65 ? (double) x : 1.85714 - 1.85714 * d));
        }
        case 15: return x > 0.5f ? 1.0f : 0.0f;
        case 16: return x <= 0.5f ? 1.0f : 0.0f;
        case 17: return 1.0f;
        case 18: return x <= 0.333333f ? 0.0f : (x <= 0.666666f ? 0.5f : 1.0f);
        case 19: return x <= 0.25f ? 0.0f : (x <= 0.5f ? 0.333333f : (x <= 0.75f ? 0.666666f : 1.0f));
        default: return 0.0f;
    }
}

std::function<float (float)> qmWavetableHandler::getWavetableFunc (int k) const
{
    return [k] (float x) { return evaluate (k, x); };
}
