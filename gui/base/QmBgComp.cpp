#include "gui/base/QmBgComp.h"

QmBgComp::QmBgComp (juce::Colour initialColour) : colour (initialColour)
{
    // Not buffered: the editor shows it through a scale, and a cached picture drawn through a
    // scale is resampled pixel by pixel (about 70 ms a frame at 2x), where a fill costs nothing.
    setOpaque (true);
}

void QmBgComp::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}

void QmBgComp::setFillColour (juce::Colour newColour)
{
    if (newColour != colour)
    {
        colour = newColour;
        repaint();
    }
}
