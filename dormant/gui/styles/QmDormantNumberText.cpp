#include "dormant/gui/styles/QmDormantNumberText.h"

#include <cmath>

namespace QmDormantNumberText
{
int wholePercent (double value)
{
    // Infinities give 0 here too.
    if (! std::isfinite (value))
        return 0;
    // Limiting first keeps the product within 1e8 either way, which fits an int. Floor goes
    // downwards, so -0.005 gives -1.
    return (int) std::floor (juce::jlimit (-1.0e6, 1.0e6, value) * 100.0);
}

juce::String threeDigits (int n)
{
    // The minus sign takes one of the three places: -7 is padded to "07", then becomes "-07".
    const auto digits = juce::String (std::abs (n)).paddedLeft ('0', n < 0 ? 2 : 3);
    return n < 0 ? "-" + digits : digits;
}
} // namespace QmDormantNumberText
