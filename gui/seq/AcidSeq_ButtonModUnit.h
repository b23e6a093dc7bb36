#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_ButtonModLabel.h"
#include "gui/widgets/QmPairOfModKnobs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One step's modulation slots in the "Acid" editor: four captioned pairs of slots for the
// step's octave, accent, slide and probability ("Prob" drives the slots of "seq_onN", as the
// probability parameters have none).
//
// Message thread only.
class AcidSeq_ButtonModUnit : public QmPelorin2_GuiBase
{
public:
    static constexpr int numPairs = 4;

    AcidSeq_ButtonModUnit();
    ~AcidSeq_ButtonModUnit() override;

    // step 0..15.
    void setAttachments (juce::AudioProcessorValueTreeState& state, int step);
    void calcGuiBaseStuff();
    void resized() override;
    void colorMapping() override;
    void paint (juce::Graphics& g) override;

    // The parameter whose slots pair p drives for step 0..15.
    static juce::String pairTarget (int pair, int step);

    QmPairOfModKnobs& getPair (int p) { return *pairs[p]; }
    juce::Label& getLabel (int p) { return labels[(size_t) p]; }

private:
    juce::SharedResourcePointer<QmCLAF_ButtonModLabel> labelStyle;
    std::array<juce::Label, numPairs> labels;
    juce::OwnedArray<QmPairOfModKnobs> pairs;
    std::array<juce::Rectangle<int>, numPairs> labelRects, pairRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_ButtonModUnit)
};
