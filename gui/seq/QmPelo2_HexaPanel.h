#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/HexaSeq_HexaPanel.h"
#include "gui/seq/HexaSeq_MSlider.h"
#include "gui/seq/HexaSeq_NumbBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The "Hexa" step editor, the fifth mode tab of the sequencer frame: the hexagon of seven
// pitch knobs at the right; at the left the weight bars of the step actions, the centre-step
// actions and the step octaves, and under them the trigger, slur/tie and accent probabilities.
//
// Message thread only.
class QmPelo2_HexaPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_HexaPanel (const juce::Value& currentStep);

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void scaleIsUpdated();
    void stepShift (int) {}

    void colorMapping() override;
    // A step met while another mode showed is shown at once.
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

    HexaSeq_HexaPanel& getHexagon() { return hexagon; }
    HexaSeq_MSlider& getStepAction() { return stepAction; }
    HexaSeq_MSlider& getCenterStepAction() { return centerStepAction; }
    HexaSeq_MSlider& getStepOctave() { return stepOctave; }
    HexaSeq_NumbBox& getNumbBox (int k) { return k == 0 ? trigProb : (k == 1 ? slurProb : accProb); }
    const juce::DrawablePath& getSeparators() const noexcept { return separators; }

private:
    void updatePath();

    juce::Colour separatorColour { 0xff202020 };
    juce::Path separatorPath;
    juce::DrawablePath separators;
    HexaSeq_MSlider stepAction { 5, 0 }, centerStepAction { 7, 1 }, stepOctave { 5, 2 };
    HexaSeq_HexaPanel hexagon;
    HexaSeq_NumbBox trigProb { "Trigger Prob", "Set the trigger probability value, 0~100%" },
        slurProb { "Slur/Tie Prob", "Set the slur/tie probability value, 0~100%" },
        accProb { "Accent Prob", "Set the accent probability value, 0~100%" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_HexaPanel)
};
