#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat tab bar: tabs a pixel apart, the front tab in its own colour and the others a little
// lighter, no outline, the name at 0.75 of the tab depth. Nothing constructs it.
class QmMod2_CLAF_TabbedComp : public QmCLAF_Base
{
public:
    QmMod2_CLAF_TabbedComp() = default;

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    // The trimmed tab name, centred along length, plain at 0.75 of depth, underlined while the
    // tab has the keyboard focus.
    static void createTabTextLayout (const juce::TabBarButton&, float length, float depth, juce::Colour,
                                     juce::TextLayout&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_TabbedComp)
};
