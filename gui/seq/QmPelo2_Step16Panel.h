#pragma once

#include "gui/seq/Buttonx16Panel.h"
#include "gui/seq/Step16Seq_Pitchx16Panel.h"
#include "gui/seq/Step16Seq_RndPanel.h"
#include "gui/seq/Step16Seq_StepAct16Panel.h"
#include "gui/seq/Step16Seq_StepLedPanel.h"
#include "gui/seq/QmVeloGateGridPanel.h"

// The "Step16" step editor, the fourth mode tab of the sequencer frame: the step lights, the
// pitch bars, the octave, velocity and gate number boxes, the step-action row, the probability
// row and the lock row in one set of 16 columns, with the randomise column at the left. The
// velocity and gate rows are live only while their control page chooses per-step values.
// It keeps no step data: every control is bound to its host parameter.
//
// Message thread only.
class QmPelo2_Step16Panel : public QmVeloGateGridPanel
{
public:
    explicit QmPelo2_Step16Panel (const juce::Value& currentStep);
    ~QmPelo2_Step16Panel() override;

    // Binds every row; once, after construction.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every row moves one step: values with their slots, actions with their divide/repeat choice.
    void stepShift (int direction) override;
    void scaleIsUpdated();

    void colorMapping() override;
    void resized() override;

    Step16Seq_StepLedPanel& getStepLights() { return stepLights; }
    Step16Seq_Pitchx16Panel& getPitchRow() { return pitchRow; }
    Step16Seq_StepAct16Panel& getStepActRow() { return stepActRow; }
    Buttonx16Panel& getLockRow() { return lockRow; }
    Step16Seq_RndPanel& getRndPanel() { return rndPanel; }

private:
    QmStepLedRow& lightRow() override { return stepLights; }

    Step16Seq_Pitchx16Panel pitchRow;
    Step16Seq_StepAct16Panel stepActRow;
    Buttonx16Panel lockRow { 3, "Lock", "If lock is active, this step will ignore randomize action" };
    Step16Seq_StepLedPanel stepLights;
    Step16Seq_RndPanel rndPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_Step16Panel)
};
