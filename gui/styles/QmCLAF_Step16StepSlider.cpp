/*
 * Paints a vertical slider as an outlined frame with a flat thumb, and up to two modulation bars
 * whose depths come from the slider's properties. The thumb's centre is worked out before the
 * bars, which start from it, and the thumb is painted after them to cover where they begin.
 */
#include "gui/styles/QmCLAF_Step16StepSlider.h"

#include "gui/styles/QmStyleProps.h"

QmCLAF_Step16StepSlider::QmCLAF_Step16StepSlider() = default;

void QmCLAF_Step16StepSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos, float,
                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    // The clamps keep the size at zero instead of negative when the slider is less than 2 pixels
    // wide or high.
    const juce::Rectangle<float> frame ((float) b.getX() + 1.0f, (float) b.getY() + 1.0f, (float) juce::jmax (b.getWidth() - 2, 0),
                                        (float) juce::jmax (b.getHeight() - 2, 0));
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);

    g.setColour (slider.isMouseOver() ? outline.brighter (0.3f) : outline);
    g.drawRoundedRectangle (frame, 1.0f, 1.0f);

    const float thumbHeight = 0.083333f * frame.getHeight();
    const float side = juce::jmax (0.05f * frame.getWidth(), 1.0f);
    // The side margins are at least one pixel each, so on a frame under 2 pixels wide they exceed
    // it and the width must be clamped.
    const float thumbWidth = juce::jmax (frame.getWidth() - 2.0f * side, 0.0f);

    // The thumb's centre travels from just below the top to just above the bottom. A slider
    // area without height keeps it at the top instead of dividing by nothing.
    const float a = 0.505f * thumbHeight;
    const float gap = a + 1.0f;
    const float travel = (float) height - a - 1.0f - gap;
    // With the height and the slider's bounds both at 122, the thumb is about 10 high, gap is 6.05
    // and travel 109.9. Positions 0, 61 and 122 then put the centre at 6.05, 61 and 115.95.
    const float centreY = height > 0 ? gap + travel * sliderPos / (float) height : gap;

    if (slider.isEnabled())
    {
        const QmStyleProps props (slider);

        struct Mark
        {
            const char* property;
            float x;
            int colourId;
        };

        for (const auto& mark : { Mark { "Mod1", 0.113f, juce::Slider::textBoxHighlightColourId },
                                  Mark { "Mod2", 0.92f, juce::Slider::trackColourId } })
        {
            const float depth = props.number (mark.property, 0.0f);

            // A missing property reads as 0 and, like a stored 0, draws no bar.
            if (depth == 0.0f)
                continue;

            const float markX = mark.x * frame.getWidth();
            // Since y grows downwards, a positive depth points up: 0.25 on a frame 120 high ends
            // 30 above the thumb's centre. The limit stops a deep bar at the frame's edge.
            const float end = juce::jlimit (frame.getY(), frame.getBottom(), centreY - frame.getHeight() * depth);
            g.setColour (slider.findColour (mark.colourId).withAlpha (0.9f));
            g.drawLine ({ markX, centreY, markX, end }, 0.11f * frame.getWidth());
        }
    }

    const juce::Rectangle<float> thumb (frame.getX() + side, centreY - 0.5f * thumbHeight, thumbWidth, thumbHeight);
    juce::Path body;
    body.addRoundedRectangle (thumb, 1.0f);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (body);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId).darker (0.9f));
    g.strokePath (body, juce::PathStrokeType (0.9f));
}
