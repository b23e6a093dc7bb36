#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_SecLabel3.h"
#include "gui/widgets/QmModulatableNumbBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A captioned number box of the Hexa editor with two modulation slots: "Trigger Prob",
// "Slur/Tie Prob", "Accent Prob".
//
// Message thread only.
class HexaSeq_NumbBox : public QmPelorin2_GuiBase
{
public:
    HexaSeq_NumbBox (const juce::String& caption, juce::String tooltip);
    ~HexaSeq_NumbBox() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Label& getCaption() { return caption; }
    QmModulatableNumbBox& getBox() { return box; }

private:
    juce::SharedResourcePointer<QmCLAF_SecLabel3> captionStyle;
    juce::Label caption;
    QmModulatableNumbBox box { "----", false, 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_NumbBox)
};
