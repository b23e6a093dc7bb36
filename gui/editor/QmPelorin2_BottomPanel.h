#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/TooltipComponent.h"
#include "gui/styles/QmCLAF_InfoSvgLabel.h"
#include "gui/styles/QmCLAF_TickButton2.h"
#include "gui/styles/QmCLAF_TooltipLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The strip along the bottom of the editor (1140 x 20 design units, shown while "bottompanel"
// is 1): the "Sync to host pos" tick box bound to "seq_clkstrthostsync", an info icon and the
// tooltip line that always shows the tooltip of the control under the mouse.
//
// Message thread only.
class QmPelorin2_BottomPanel : public QmPelorin2_GuiBase
{
public:
    QmPelorin2_BottomPanel();
    ~QmPelorin2_BottomPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

    // Binds the tick box to "seq_clkstrthostsync", replacing any earlier binding.
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    juce::Label& getInfoIcon() noexcept { return infoIcon; }
    TooltipComponent& getTooltipLine() noexcept { return tooltipLine; }
    bool hasAttachment() const noexcept { return attachment != nullptr; }

    static constexpr const char* syncParamId = "seq_clkstrthostsync";
    // A ground at least this bright (perceived, 0..1) counts as light for the tick box caption.
    static constexpr float lightGround = 0.4f;

private:
    // The styles, before the children that use them.
    juce::SharedResourcePointer<QmCLAF_InfoSvgLabel> infoStyle;
    juce::SharedResourcePointer<QmCLAF_TooltipLabel> tooltipStyle;
    juce::SharedResourcePointer<QmCLAF_TickButton2> tickStyle;

    juce::Rectangle<int> infoArea, tooltipArea;
    juce::Label infoIcon;
    juce::TextButton syncButton { "Sync to host pos" };
    TooltipComponent tooltipLine;
    // After the button it binds, so it goes first.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_BottomPanel)
};
