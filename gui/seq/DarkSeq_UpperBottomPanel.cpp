/*
 * Shares the row's width between the randomise column and the step units by fixed fractions, and
 * passes the row's colour index down to both. paint only fills with the colour that colorMapping
 * stored last.
 */
#include "gui/seq/DarkSeq_UpperBottomPanel.h"

DarkSeq_UpperBottomPanel::DarkSeq_UpperBottomPanel (bool upperRow) : rndPanel (upperRow)
{
    for (auto& unit : units)
        addAndMakeVisible (unit);

    addAndMakeVisible (rndPanel);
}

void DarkSeq_UpperBottomPanel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto& unit : units)
    {
        unit.colorIndex = colorIndex;
        unit.colorMapping();
    }

    rndPanel.colorIndex = colorIndex;
    rndPanel.colorMapping();
    repaint();
}

void DarkSeq_UpperBottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void DarkSeq_UpperBottomPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = (int) (0.008 * w), my = (int) (0.041 * h);
    const int innerWidth = juce::jmax (0, w - 2 * mx), innerHeight = juce::jmax (0, h - 2 * my);

    const int rndWidth = (int) (0.07 * innerWidth);
    rndPanel.setBounds (mx, my, rndWidth, innerHeight);

    const int left = mx + rndWidth + 1;
    const int W = juce::jmax (0, innerWidth - rndWidth - 1);
    const int unitWidth = (int) (0.111 * W);
    const int gap = (int) (0.013 * W);
    // The gaps lie only between units, and pixels lost to truncation are split between both ends.
    // At w = 1000, W is 915, unitWidth 101 and gap 11, so group is 885 and x0 is 77 + 15 = 92.
    const int group = numUnits * unitWidth + (numUnits - 1) * gap;
    const int x0 = left + (W - group) / 2;

    for (int j = 0; j < numUnits; ++j)
        units[(size_t) j].setBounds (x0 + j * (unitWidth + gap), my, unitWidth, innerHeight);
}
