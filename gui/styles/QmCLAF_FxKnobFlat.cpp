/*
 * Paints a captioned knob by handing QmKnobFace a fixed geometry and look, along with the shared
 * list of centre-detented names.
 */
#include "gui/styles/QmCLAF_FxKnobFlat.h"

#include "gui/styles/QmKnobFace.h"

QmCLAF_FxKnobFlat::QmCLAF_FxKnobFlat() = default;

void QmCLAF_FxKnobFlat::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const QmKnobFace face (slider, { 0.75f, true, 0.53f, 0.115f }, fxUnitShared->centreSnapNames, width, sliderPos,
                           rotaryStartAngle, rotaryEndAngle);

    const QmKnobFace::CaptionedLook look { false, false, true, juce::Colour (QmKnobFace::pointerFill).darker (0.1f),
                                           0.92f, 0.01f };

    // The read-out stays empty, so a knob named "Type" gets no filter text here.
    face.drawCaptioned (g, *this, knobPaths.getTrianglePath(), knobPaths.getFramePath(), look, {});
}
