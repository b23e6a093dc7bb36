/*
 * Turns the slider's value into a cell index and paints five equal cells from left to right, with
 * the hover frame last so that it lies on top. The value alone decides which cell is lit; the
 * slider positions JUCE passes in are ignored.
 */
#include "gui/styles/QmCLAF_OctSlider.h"

#include "core/dsp/QmSafeNumber.h"

QmCLAF_OctSlider::QmCLAF_OctSlider() = default;

void QmCLAF_OctSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const float cellWidth = 0.2f * (float) b.getWidth();
    const float firstLeft = 0.5f * ((float) b.getWidth() - 5.0f * cellWidth);
    // Adding 2 moves -2 to +2 onto cells 0 to 4, so a value of 1 lights cell 3. The numbers -1 and
    // 5 lie outside the loop's range, so a result of either lights no cell.
    const int chosen = qm::qmdsp::wholeWithin (slider.getValue() + 2.0, -1, 5, -1);

    for (int cell = 0; cell < 5; ++cell)
    {
        // Half a pixel is left free on each side: at width 100, cell 1 runs from 20.5 to 39.5, one
        // pixel from its neighbours.
        const juce::Rectangle<float> area (firstLeft + (float) cell * cellWidth + 0.5f, 0.0f, juce::jmax (cellWidth - 1.0f, 0.0f),
                                           (float) b.getHeight());

        if (cell == chosen)
        {
            g.setColour (slider.findColour (juce::Slider::thumbColourId));
            g.fillRect (area);
            continue;
        }

        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.fillRect (area);
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (area, 1.0f);
    }

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId).darker (0.5f).withAlpha (0.7f));
        g.drawRect (b, 2);
    }
}
