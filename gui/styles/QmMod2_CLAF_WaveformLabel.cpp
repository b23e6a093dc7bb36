/*
 * Paints a label as a stroked wave picture, taking the stroke colour and ground from
 * QmLabelCaption. The label's text is only a lookup key.
 */
#include "gui/styles/QmMod2_CLAF_WaveformLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmMod2Drawing.h"

void QmMod2_CLAF_WaveformLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth(), h = label.getHeight();
    const auto c = (int) (0.2f * (float) h);
    const auto picture = juce::Rectangle<int> (c, c, juce::jmax (0, w - 2 * c), juce::jmax (0, h - 2 * c)).toFloat();
    const auto colour = QmLabelCaption::textColour (label);

    // An unknown name gives index -1, which jmax turns into 0, the first picture.
    g.fillAll (QmLabelCaption::background (label));
    QmMod2Drawing::strokeWave (g, wavePictures->getWavePath (juce::jmax (0, LfoWavePath::waveNames().indexOf (label.getText()))),
                               picture, juce::jmax (1.0f, 0.12f * picture.getHeight()), colour);

    g.setColour (colour.withAlpha (0.8f));
    g.drawRect (label.getLocalBounds(), 1);
}
