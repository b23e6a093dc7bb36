/*
 * Fills the three curve tables once, at construction, with no later writes.
 */
#include "core/dsp/Scurve.h"

#include <cmath>

namespace
{
    template <typename T>
    auto sCurve (T rise, T fall)
    {
        // The exponents are captured by value, so the returned function outlives this call. At x =
        // 1 it gives 3 - 2 = 1.
        return [rise, fall] (T x) { return T (3) * std::pow (x, rise) - T (2) * std::pow (x, fall); };
    }
}

template <typename T>
Scurve<T>::Scurve()
{
    table1.initialise (sCurve (T (2.3), T (3.3)), T (0), T (1), numPoints);
    table2.initialise (sCurve (T (3.1), T (4.5)), T (0), T (1), numPoints);
    table3.initialise (sCurve (T (3.8), T (5.2)), T (0), T (1), numPoints);
}

template class Scurve<float>;
template class Scurve<double>;
