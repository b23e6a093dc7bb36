#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Flat tabs of the CC effect's pages (tabs at the bottom) and of the modulation unit editor
// (tabs at the top): a 1-pixel gap between tabs, flat fills, an outline on every side but the
// one facing the content, the name in "Medium" at 0.75 of the tab depth. Colours are looked
// up on the tab, then its parents (the bar, the tabbed component), then this style.
class QmCLAF_TabbedComp : public QmCLAF_Base
{
public:
    QmCLAF_TabbedComp() = default;

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;
    
    // The tab name, centred along length, in "Medium" at 0.75 of depth.
    static void createTabTextLayout (const juce::TabBarButton&, float length, float depth, juce::Colour, juce::TextLayout&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TabbedComp)
};
