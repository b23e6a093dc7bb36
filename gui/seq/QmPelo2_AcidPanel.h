#pragma once

#include "gui/seq/AcidSeq_ButtonModx16Panel.h"
#include "gui/seq/AcidSeq_PitchOctx16Panel.h"
#include "gui/seq/AcidSeq_RndPanel.h"
#include "gui/seq/AcidSeq_StepLedPanel.h"
#include "gui/seq/Buttonx16Panel.h"
#include "gui/seq/QmStepGridPanel.h"
#include "gui/seq/StepProb16Panel.h"

// The "Acid" step editor, the first mode tab of the sequencer frame: the step lights, the pitch
// and octave row, the accent, slide and on/off rows, the probability row, the step modulation
// row and the lock row, all in one set of 16 columns, with the randomise column at the left.
// It keeps no step data: every control is bound to its host parameter.
//
// Message thread only.
class QmPelo2_AcidPanel : public QmStepGridPanel
{
public:
    explicit QmPelo2_AcidPanel (const juce::Value& currentStep);
    ~QmPelo2_AcidPanel() override;

    // Binds every row; once, after construction.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Pitch (with its slots) and octave, accent, slide, on/off, lock and probability move one
    // step; the modulation row's slots stay with their step numbers.
    void stepShift (int direction) override;
    void scaleIsUpdated();

    void colorMapping() override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

    AcidSeq_StepLedPanel& getStepLights() { return stepLights; }
    AcidSeq_PitchOctx16Panel& getPitchRow() { return pitchRow; }
    Buttonx16Panel& getAccentRow() { return accentRow; }
    Buttonx16Panel& getSlideRow() { return slideRow; }
    Buttonx16Panel& getOnOffRow() { return onOffRow; }
    AcidSeq_ButtonModx16Panel& getModRow() { return modRow; }
    Buttonx16Panel& getLockRow() { return lockRow; }
    AcidSeq_RndPanel& getRndPanel() { return rndPanel; }
    StepProb16Panel& getProbRow() { return probRow; }
    const Frame& getFrame() const noexcept { return frame; }

private:
    AcidSeq_StepLedPanel stepLights;
    AcidSeq_PitchOctx16Panel pitchRow;
    Buttonx16Panel accentRow { 0, "Acc", "Set the step accent on/off" };
    Buttonx16Panel slideRow { 0, "Slide", "Set the step slide on/off" };
    Buttonx16Panel onOffRow { 0, "OnOff", "Set the step trigger on/off" };
    AcidSeq_ButtonModx16Panel modRow;
    Buttonx16Panel lockRow { 0, "Lock", "If lock, this step will ignore randomize action" };
    AcidSeq_RndPanel rndPanel;
    StepProb16Panel probRow { 0 };

    Frame frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_AcidPanel)
};
