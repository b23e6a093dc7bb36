#pragma once

#include "gui/seq/NumbBox16Panel.h"
#include "gui/seq/QmStepGridPanel.h"
#include "gui/seq/QmStepLedRow.h"
#include "gui/seq/StepProb16Panel.h"

#include <initializer_list>

// What the "M5816" and "Step16" editors share beyond the grid frame: the octave, velocity
// and gate number-box rows (velocity and gate live only while their control page chooses
// per-step values), the probability row, the light strip at 0.053 of the height, the panel
// ground, and the catch-up of lights and probability pop-ups when the editor shows again.
//
// Message thread only.
class QmVeloGateGridPanel : public QmStepGridPanel
{
public:
    // which 0 velocity, 1 gate (others nothing); mode 1 enables the row, any other disables it.
    void setVeloGateGlobalStepMode (int which, int mode);

    NumbBox16Panel& getOctRow() { return octRow; }
    NumbBox16Panel& getVeloRow() { return veloRow; }
    NumbBox16Panel& getGateRow() { return gateRow; }
    StepProb16Panel& getProbRow() { return probRow; }
    const Frame& getFrame() const noexcept { return frame; }

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void calcGuiBaseStuff();

protected:
    explicit QmVeloGateGridPanel (int modeIndex);
    ~QmVeloGateGridPanel() override;

    // prefix "m5816_" or "step16_": octave, velocity, gate and probability of the mode.
    void bindNumberRows (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void shiftNumberRows (int direction);
    // Hands the colour mode to each child in order, then takes the panel's ground.
    void colourChildren (std::initializer_list<QmPelorin2_GuiBase*> children);
    // The pitch row (its share of the rows' height) and below it the octave, velocity and gate
    // rows (each boxShare of what the pitch row leaves), taken from the top of rest.
    struct TopRows
    {
        juce::Rectangle<int> pitch, oct, velo, gate;
    };
    static TopRows takeTopRows (juce::Rectangle<int>& rest, double pitchShare, double boxShare, int gap);

    // Every row and the light strip on the frame's columns.
    void shareColumns (std::initializer_list<QmStepRowBase*> rows);

    NumbBox16Panel octRow { "Oct", "Set the step octave value in +/- 2 octave range" };
    NumbBox16Panel veloRow { "Velo", "Set the step velocity value" };
    NumbBox16Panel gateRow { "Gate", "Set the step gate factor 0~100%" };
    StepProb16Panel probRow;
    Frame frame;

private:
    virtual QmStepLedRow& lightRow() = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmVeloGateGridPanel)
};
