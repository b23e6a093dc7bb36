/*
 * Keeps the line as a ready path: setCurPhasePos scales the phase by the width that resized last
 * stored, and paint fills the result.
 */
#include "gui/modulation/LfoWavePhasePosOverlay.h"

#include <cmath>

LfoWavePhasePosOverlay::LfoWavePhasePosOverlay()
{
    setInterceptsMouseClicks (false, false);
}

void LfoWavePhasePosOverlay::setCurPhasePos (float newPhase)
{
    // Infinity also becomes 0, not the nearest limit. At width 190, phase 0.25 puts the line at x
    // 47.5.
    phase = std::isfinite (newPhase) ? juce::jlimit (0.0f, 1.0f, newPhase) : 0.0f;

    const auto b = guiBoundsD.toFloat();
    const float x = b.getWidth() * phase;
    juce::Path marker;
    marker.addLineSegment ({ x, b.getY(), x, b.getBottom() }, 1.0f);
    markerPath.swapWithPath (marker);
    repaint();
}

void LfoWavePhasePosOverlay::paint (juce::Graphics& g)
{
    if (! markerPath.isEmpty())
    {
        g.setColour (markerColour);
        g.fillPath (markerPath);
    }
}

void LfoWavePhasePosOverlay::resized()
{
    resize_guiBounds();
}

void LfoWavePhasePosOverlay::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
}
