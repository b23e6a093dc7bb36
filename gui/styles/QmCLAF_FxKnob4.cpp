/*
 * Paints a captioned knob through QmKnobFace, which gets the geometry and the look as plain
 * values. A knob named "Type" also passes a read-out built from its value.
 */
#include "gui/styles/QmCLAF_FxKnob4.h"

#include "gui/styles/QmKnobFace.h"

#include <cmath>

QmCLAF_FxKnob4::QmCLAF_FxKnob4() = default;

juce::String QmCLAF_FxKnob4::filterMorphText (double v)
{
    // A NaN or infinite value counts as 0 and reads "LP 100|BP 0".
    v = std::isfinite (v) ? juce::jlimit (0.0, 1.0, v) : 0.0;

    if (v < 0.5)
    {
        // The share is cut to a whole number and the other is its remainder, so they add up to
        // 100: 0.25 gives "LP 50|BP 50", and 0.5 falls through to "HP 0|BP 100".
        const int p = (int) ((1.0 - 2.0 * v) * 100.0);
        return "LP " + juce::String (p) + "|BP " + juce::String (100 - p);
    }

    const int p = (int) ((v - 0.5) * 200.0);
    return "HP " + juce::String (p) + "|BP " + juce::String (100 - p);
}

void QmCLAF_FxKnob4::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const QmKnobFace face (slider, { 0.8f, true, 0.53f, 0.115f }, fxUnitShared->centreSnapNames, width, sliderPos,
                           rotaryStartAngle, rotaryEndAngle);

    const QmKnobFace::CaptionedLook look { true, true, false, juce::Colour (QmKnobFace::pointerFill), 0.68f, 0.05f };
    const auto readout = slider.getName() == "Type" ? filterMorphText (slider.getValue()) : juce::String();

    face.drawCaptioned (g, *this, knobPaths.getTrianglePath(), knobPaths.getFramePath(), look, readout);
}
