/*
 * Snaps the magnitude of a value through the transform and restores its sign.
 */
#include "dormant/gui/widgets/ModKnob.h"

#include <cmath>

double ModKnob::snapValue (double v, juce::Slider::DragMode)
{
    const auto magnitude = (float) std::abs (v);

    if (v > 0.0)
        return transform.get (magnitude);
    if (v < 0.0)
        return -transform.get (magnitude);
    // Zero and NaN both end here, as neither comparison holds.
    return 0.0;
}
