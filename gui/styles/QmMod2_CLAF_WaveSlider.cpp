/*
 * Draws a slider as a picture of a wave at the slider's level. The text-value suffix carries the
 * wave's number and the slider's value carries the level; together they select an outline from the
 * shared wave pictures, which is filled with a gradient and then stroked.
 */
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"

// A key's position in the list is the wave index passed on, so the order matters: "7" must stay at
// index 7.
QmMod2_CLAF_WaveSlider::QmMod2_CLAF_WaveSlider()
    : waveKeys { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" }
{
}

void QmMod2_CLAF_WaveSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                               juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto c = slider.findColour (juce::Slider::thumbColourId);
    auto bounds = slider.getLocalBounds().toFloat();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    g.setColour (c.darker (0.1f).withAlpha (0.15f));
    g.fillRect (bounds);

    const auto suffix = slider.getTextValueSuffix();

    if (suffix.isEmpty())
        return;

    juce::Path outline;
    const auto value = (float) slider.getValue();

    if (value > 0.0f)
    {
        // A suffix outside the list gives -1 and leaves the outline empty, so just the background
        // is seen.
        if (const int wave = waveKeys.indexOf (suffix); wave >= 0)
            outline = wavePictures->getPathForWaveSlider (wave, value, bounds);
    }
    else
    {
        outline.startNewSubPath (0.0f, bounds.getHeight() - 2.0f);
        outline.lineTo (bounds.getWidth(), bounds.getHeight() - 2.0f);
    }

    if (outline.isEmpty())
        return;

    // The flat line at level 0 has nothing to fill (and a gradient needs two distinct ends).
    if (const auto area = outline.getBounds(); area.getHeight() > 0.0f)
    {
        // The gradient spans the outline's own height, not the slider's, so a low wave also fades
        // from 0.85 to 0.2.
        g.setGradientFill (juce::ColourGradient (c.brighter (0.1f).withAlpha (0.85f), area.getCentreX(), area.getY(),
                                                 c.darker (0.1f).withAlpha (0.2f), area.getCentreX(), area.getBottom(), false));
        g.fillPath (outline);
    }

    g.setColour (c.darker (0.2f));
    // A slider 100 wide gets a 3.5 stroke; narrow ones keep at least 1.
    g.strokePath (outline, juce::PathStrokeType (juce::jmax (0.035f * bounds.getWidth(), 1.0f)));
}

// Left empty because drawLinearSlider paints its own background.
void QmMod2_CLAF_WaveSlider::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                         juce::Slider::SliderStyle, juce::Slider&)
{
}
