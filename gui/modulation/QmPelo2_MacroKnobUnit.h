#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MacroKnob.h"
#include "gui/widgets/DraggableItemBase.h"
#include "gui/widgets/FxKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One macro knob of the strip (macros 1 to 4): the knob on "mod_macroN", learnable under the
// same identifier, with its "Macro"N drag handle below it.
class QmPelo2_MacroKnobUnit : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_MacroKnobUnit (int index);
    ~QmPelo2_MacroKnobUnit() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_MacroKnob> knobStyle;
    const int index;

public:
    DraggableItemBase dragHandle;
    FxKnob knob;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroKnobUnit)
};
