#pragma once

#include <juce_graphics/juce_graphics.h>

// Outline shapes in design coordinates that knob and slot styles scale onto their controls:
// corner brackets in a 100 x 100 box (each bracket an open polyline of two lines) and a
// triangle in a 120 x 100 box. Each holder builds its own.
class KnobPathHelper
{
public:
    KnobPathHelper();

    // Brackets with arms of 10.
    juce::Path getFramePath() const { return framePath; }
    // Brackets with arms of 20.
    juce::Path getModFramePath() const { return modFramePath; }
    // Brackets with vertical arms of 10 and horizontal arms of 15.
    juce::Path getSliderFramePath() const { return sliderFramePath; }
    // A triangle pointing down, (0, 0)-(120, 0)-(60, 100).
    juce::Path getTrianglePath() const { return trianglePath; }

private:
    juce::Path framePath;
    juce::Path modFramePath;
    juce::Path sparePath;
    juce::Path sliderFramePath;
    juce::Path trianglePath;
};
