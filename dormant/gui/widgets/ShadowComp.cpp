/*
 * Fills the component with one opaque colour.
 */
#include "dormant/gui/widgets/ShadowComp.h"

void ShadowComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (shadowColour));
}
