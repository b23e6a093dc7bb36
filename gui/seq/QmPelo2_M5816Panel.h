#pragma once

#include "gui/seq/Buttonx16Panel.h"
#include "gui/seq/M5816Seq_Pitchx16Panel.h"
#include "gui/seq/M5816Seq_RndPanel.h"
#include "gui/seq/M5816Seq_StepAct16Panel.h"
#include "gui/seq/M5816Seq_StepLedPanel.h"
#include "gui/seq/QmVeloGateGridPanel.h"

// The "M5816" step editor, the third mode tab of the sequencer frame: the step lights, the
// pitch row, the octave, velocity and gate number boxes, the sub-step row, the slide, skip and
// on/off rows, the probability row and the lock row in one set of 16 columns, with the
// randomise column at the left. The velocity and gate rows are live only while their control
// page chooses per-step values. It keeps no step data: every control is bound to its host
// parameter.
//
// Message thread only.
class QmPelo2_M5816Panel : public QmVeloGateGridPanel
{
public:
    explicit QmPelo2_M5816Panel (const juce::Value& currentStep);
    ~QmPelo2_M5816Panel() override;

    // Binds every row; once, after construction.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every row moves one step: values with their slots, the whole sub-step state.
    void stepShift (int direction) override;
    void scaleIsUpdated();

    void colorMapping() override;
    void resized() override;

    M5816Seq_StepLedPanel& getStepLights() { return stepLights; }
    M5816Seq_Pitchx16Panel& getPitchRow() { return pitchRow; }
    Buttonx16Panel& getSkipRow() { return skipRow; }
    M5816Seq_StepAct16Panel& getSubStepRow() { return subStepRow; }
    Buttonx16Panel& getSlideRow() { return slideRow; }
    Buttonx16Panel& getOnOffRow() { return onOffRow; }
    Buttonx16Panel& getLockRow() { return lockRow; }
    M5816Seq_RndPanel& getRndPanel() { return rndPanel; }

private:
    QmStepLedRow& lightRow() override { return stepLights; }

    M5816Seq_Pitchx16Panel pitchRow;
    Buttonx16Panel skipRow { 2, "Skip", "Set the step skip on/off" };
    M5816Seq_StepAct16Panel subStepRow;
    Buttonx16Panel slideRow { 2, "Slide", "Set the step slur/tie on/off" };
    Buttonx16Panel onOffRow { 2, "OnOff", "Set the step on/off" };
    Buttonx16Panel lockRow { 2, "Lock", "If lock is active, this step will ignore randomize action" };
    M5816Seq_StepLedPanel stepLights;
    M5816Seq_RndPanel rndPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_M5816Panel)
};
