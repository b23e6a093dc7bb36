#include "gui/styles/KnobPathHelper.h"

namespace
{
// Four corner brackets in a 100 x 100 box, vertical arms v and horizontal arms h long.
juce::Path cornerBrackets (float v, float h)
{
    juce::Path p;

    for (const float x : { 0.0f, 100.0f })
    {
        const float inward = x == 0.0f ? h : -h;

        for (const float y : { 0.0f, 100.0f })
        {
            p.startNewSubPath (x, y == 0.0f ? v : 100.0f - v);
            p.lineTo (x, y);
            p.lineTo (x + inward, y);
        }
    }

    return p;
}
} // namespace

KnobPathHelper::KnobPathHelper()
    : framePath (cornerBrackets (10.0f, 10.0f)),
      modFramePath (cornerBrackets (20.0f, 20.0f)),
      sliderFramePath (cornerBrackets (10.0f, 15.0f))
{
    trianglePath.addTriangle (0.0f, 0.0f, 120.0f, 0.0f, 60.0f, 100.0f);
}
