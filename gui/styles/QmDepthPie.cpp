/*
 * Fills a ring segment whose signed sweep follows the slider's distance from the centre position.
 */
#include "gui/styles/QmDepthPie.h"

namespace QmDepthPie
{
void fill (juce::Graphics& g, juce::Point<float> centre, float radius, float sliderPos, float rotaryStartAngle,
           float rotaryEndAngle, float innerProportion)
{
    if (sliderPos == 0.5f || ! (radius > 0.0f))
        return;

    // Over a range of 5 rad, position 0.8 gives 1.5 and position 0.2 gives -1.5.
    const float to = (sliderPos - 0.5f) * (rotaryEndAngle - rotaryStartAngle);
    const float from = sliderPos < 0.5f ? -0.1f : 0.1f;

    juce::Path pie;
    pie.addPieSegment (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius, from, to, innerProportion);
    pie.closeSubPath();
    g.fillPath (pie);
}
} // namespace QmDepthPie
