/*
 * The constructor lays out five corners, and fittedTo stretches a copy without keeping
 * proportions: a 50 by 20 cell loses 10 by 4 at the corner.
 */
#include "gui/styles/QmMod2StepTag.h"

QmMod2StepTag::QmMod2StepTag()
{
    outline.startNewSubPath (0.0f, 0.0f);
    outline.lineTo (0.0f, 100.0f);
    outline.lineTo (160.0f, 100.0f);
    outline.lineTo (200.0f, 80.0f);
    outline.lineTo (200.0f, 0.0f);
    outline.lineTo (0.0f, 0.0f);
    outline.closeSubPath();
}

juce::Path QmMod2StepTag::fittedTo (int width, int height) const
{
    if (width <= 0 || height <= 0)
        return {};

    auto tag = outline;
    tag.scaleToFit (0.0f, 0.0f, (float) width, (float) height, false);
    return tag;
}
