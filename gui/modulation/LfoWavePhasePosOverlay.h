#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

// The thin vertical line over the LFO wave picture at the LFO's running phase. It covers the
// wave's width, so phase 0 lies on the wave's first point and 1 on its right edge; until the
// first phase arrives it draws nothing.
class LfoWavePhasePosOverlay : public QmPelorin2_GuiBase
{
public:
    LfoWavePhasePosOverlay();

    // Moves the line to the phase (0..1, others limited; NaN reads as 0) and repaints.
    void setCurPhasePos (float phase);
    const juce::Path& getMarkerPath() const noexcept { return markerPath; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    juce::Colour markerColour { juce::Colours::white };

private:
    float phase = 0.0f;
    juce::Path markerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWavePhasePosOverlay)
};
