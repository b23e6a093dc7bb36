#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/icons/LfoWavePath.h"

// An LFO wave button: a framed panel with the picture of the wave its text names (the
// eight LFO waves, LfoWavePath::waveNames(); any other text shows the first). Nothing
// constructs it.
class QmMod2_CLAF_LfoButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_LfoButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    float getStrokeWidth() const noexcept { return strokeWidth; }

private:
    juce::SharedResourcePointer<LfoWavePath> wavePath;
    // The size the stroke width was worked out for; none at first, so the first paint sets it.
    int cachedWidth = -1, cachedHeight = -1;
    float strokeWidth = 1.0f;
    juce::StringArray waveNames { LfoWavePath::waveNames() };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_LfoButton)
};
