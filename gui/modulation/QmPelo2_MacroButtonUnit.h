#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MacroButton.h"
#include "gui/styles/QmCLAF_MacroButtonLabel.h"
#include "gui/widgets/DraggableItemBase.h"
#include "gui/widgets/MomentaryButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One macro button of the strip (macros 5 to 8): a momentary or toggling button on
// "mod_macroN", learnable under the same identifier, its caption and its "Macro"N handle.
class QmPelo2_MacroButtonUnit : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_MacroButtonUnit (int index);
    ~QmPelo2_MacroButtonUnit() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_MacroButton> buttonStyle;
    juce::SharedResourcePointer<QmCLAF_MacroButtonLabel> labelStyle;
    const int index;

public:
    DraggableItemBase dragHandle;
    MomentaryButton button;
    juce::Label label;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroButtonUnit)
};
