#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat button on a dark ground that also paints toolbar items: a framed box with the item's
// text and two arrows at its right end pointing at each other. Nothing constructs it.
class QmCLAF_ToolbarButton : public QmCLAF_Base
{
public:
    QmCLAF_ToolbarButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void paintToolbarBackground (juce::Graphics&, int width, int height, juce::Toolbar&) override;
    void paintToolbarButtonLabel (juce::Graphics&, int x, int y, int width, int height, const juce::String& text,
                                  juce::ToolbarItemComponent&) override;

    // The two arrows of the last label painted.
    const juce::Path& getArrowPath() const noexcept { return arrowPath; }

private:
    juce::Path arrowPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ToolbarButton)
};
