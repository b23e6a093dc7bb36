#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_NumbLabel.h"
#include "gui/widgets/QmModulatableNumbBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One voice row of the harmonizer: "n:", then "P" and the pitch box (semitones), then "V"
// and the velocity box (ratio of the played note's velocity), each box with two
// modulation slots.
//
// Message thread only.
class HarmCtrlUnit2 : public QmPelorin2_GuiBase
{
public:
    HarmCtrlUnit2();
    ~HarmCtrlUnit2() override;

    // Voice index 0..5: the label "1:".."6:" and the parameters of voice index + 1.
    void setUnitIndex (int index);
    int getUnitIndex() const noexcept { return unitIndex; }

    // Binds both boxes and gives them the row's texts (after binding, which installs its own).
    void setAttachments (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    juce::Label voiceLabel, pitchLetter { {}, "P" }, veloLetter { {}, "V" };
    QmModulatableNumbBox pitchBox { "PitchShift", false, 2 };
    QmModulatableNumbBox veloBox { "VeloRatio", false, 2 };

private:
    juce::SharedResourcePointer<QmCLAF_NumbLabel> labelStyle;
    int unitIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmCtrlUnit2)
};
