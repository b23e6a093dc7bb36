#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_SvgIconButton.h"

// The icon selector of the frame's bottom pages, a 2 x 2 grid: wave (modulation), camera
// (snapshots), swatch (MIDI trigger), key (MIDI map). A click selects that page through the
// frame, which stores it in "modsnapwndw".
//
// Message thread only.
class BottomModSelPanel : public QmPelorin2_GuiBase
{
public:
    BottomModSelPanel();
    ~BottomModSelPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    juce::TextButton& getButton (int page) { return buttons[(size_t) juce::jlimit (0, 3, page)]; }

private:
    void pageClicked (int page);

    juce::SharedResourcePointer<QmCLAF_SvgIconButton> style;
    std::array<juce::TextButton, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomModSelPanel)
};
