#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/widgets/FxModKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Two modulation slots without a value control, for a parameter whose own control is a
// button or selector elsewhere: side by side in the two halves, or one above the other.
//
//   QmPairOfModKnobs pair (true);
//   pair.setAttachments (state, "seq_acc3");   // "seq_acc3_modsrc1", ... "_moddep2"
//
// Message thread only.
class QmPairOfModKnobs : public QmPelorin2_GuiBase
{
public:
    explicit QmPairOfModKnobs (bool sideBySide);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& id);
    void setBgColor (juce::Colour c);
    // The slots' outline colour.
    void setThumbColor (juce::Colour c);

    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2Style;
    const bool sideBySide;
    juce::RectangleList<int> slotBounds;
    FxModKnob modSlot1, modSlot2;
    juce::Colour bgColour { 0xff202020 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPairOfModKnobs)
};
