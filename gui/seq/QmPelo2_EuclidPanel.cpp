/*
 * Lays out four track strips beside one ring display and passes parameter state, scale changes and
 * colours down to them. The sequence data is kept by reference, so it must outlive the panel.
 * Colours travel through colorIndex, which each child has to hold before its own colorMapping
 * runs.
 */
#include "gui/seq/QmPelo2_EuclidPanel.h"

QmPelo2_EuclidPanel::QmPelo2_EuclidPanel (EuclidSeqData& data, const juce::Value& currentStep)
    : euclidData (data), display (data, currentStep)
{
    addAndMakeVisible (display);
    display.setInterceptsMouseClicks (false, false);

    for (auto& t : tracks)
        addAndMakeVisible (t);
}

void QmPelo2_EuclidPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    display.setAttachments (state);

    for (auto& t : tracks)
        t.setAttachments (state);
}

void QmPelo2_EuclidPanel::scaleIsUpdated()
{
    for (auto& t : tracks)
        t.scaleIsUpdated();
}

void QmPelo2_EuclidPanel::setVeloGateGlobalStepMode (int which, int mode)
{
    for (auto& t : tracks)
        t.setVeloGateGlobalStepMode (which, mode);
}

void QmPelo2_EuclidPanel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];
    display.colorIndex = colorIndex;
    display.colorMapping();

    for (auto& t : tracks)
    {
        t.colorIndex = colorIndex;
        t.colorMapping();
    }

    repaint();
}

void QmPelo2_EuclidPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_EuclidPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
}

void QmPelo2_EuclidPanel::resized()
{
    calcGuiBaseStuff();
    const int W = getWidth(), H = getHeight();
    // At 1000 x 400, d is 404: the display starts at x 597 and is 402 x 398; the strips are 591
    // wide and 99 high, at y 1, 100, 199 and 298. When W does not exceed 1.01 H, d takes the whole
    // width and the strips get width 0.
    const int d = (int) juce::jmin ((double) W, 1.01 * H);
    display.setBounds (W - d + 1, 1, juce::jmax (0, d - 2), juce::jmax (0, H - 2));

    const int w = juce::jmax (0, (W - d) - juce::jmax (1, (int) (0.01 * (W - d))));
    const int h = (int) (0.25 * (H - 1));

    for (int t = 0; t < numTracks; ++t)
        tracks[(size_t) t].setBounds (0, 1 + t * h, w, h);
}
