#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The level bar of a unit tile: a value 0..1 as a bar filled from the left edge. The strip
// feeds it every 40 ms; a value that repeats costs neither a rebuild nor a repaint.
class ModSigDispCom : public juce::Component
{
public:
    ModSigDispCom();

    // Shows a new level, limited to 0..1 (NaN reads as 0); the same value again does nothing.
    void setCurVal (float value);
    float getCurVal() const noexcept { return curVal; }
    // How often the bar was rebuilt (each rebuild repaints).
    int getRebuildCount() const noexcept { return rebuilds; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Kept for the owner; the bar's own fill is set on barPath.
    juce::Colour barColour { 0xffffffff };
    juce::Colour backgroundColour { 0xff202020 };
    // The bar; its bounds follow the bar's shape.
    juce::DrawablePath barPath;

private:
    void rebuildBar();

    float curVal = 0.0f;
    int rebuilds = 0;
    juce::Rectangle<float> barArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSigDispCom)
};
