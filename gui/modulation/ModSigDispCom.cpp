/*
 * Filters incoming levels in setCurVal and turns each accepted one into a rectangle path for the
 * child barPath, drawn over the background.
 */
#include "gui/modulation/ModSigDispCom.h"

#include <cmath>

ModSigDispCom::ModSigDispCom()
{
    addAndMakeVisible (barPath);
    barPath.setInterceptsMouseClicks (false, false);
}

void ModSigDispCom::setCurVal (float value)
{
    if (value == curVal)
        return;

    const float limited = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;

    // NaN and infinities have become 0 by now. Levels of 1.5 and 2.0 both limit to 1.0, so the
    // second one stops here.
    if (limited == curVal)
        return;

    curVal = limited;
    rebuildBar();
}

void ModSigDispCom::rebuildBar()
{
    juce::Path bar;
    bar.addRectangle (barArea.getX(), barArea.getY(), juce::jmax (0.0f, curVal * barArea.getWidth()), barArea.getHeight());
    barPath.setPath (bar);
    ++rebuilds;
    repaint();
}

void ModSigDispCom::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ModSigDispCom::resized()
{
    barArea = getLocalBounds().toFloat();
    // A steady level would otherwise keep a bar measured for the old width.
    rebuildBar();
}
