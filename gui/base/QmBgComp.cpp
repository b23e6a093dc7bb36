#include "gui/base/QmBgComp.h"

QmBgComp::QmBgComp (juce::Colour initialColour) : colour (initialColour)
{
    setOpaque (true);
    setBufferedToImage (true);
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
