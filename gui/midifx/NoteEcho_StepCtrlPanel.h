#pragma once

#include "gui/midifx/NoteEcho_Buttonx16.h"
#include "gui/midifx/NoteEcho_MsliderPanel.h"
#include "gui/midifx/NoteEcho_StepShiftPanel.h"

// The note echo's step area: velocity bars over on/off cells over shift knobs, one column
// per echo, on a plate.
//
// Message thread only.
class NoteEcho_StepCtrlPanel : public QmPelorin2_GuiBase
{
public:
    NoteEcho_StepCtrlPanel();

    // The columns of all three rows (only their x and width are used).
    void setBaseBoundsList (const juce::RectangleList<int>& columns);
    // Columns 1..n of every row enabled, the rest disabled.
    void setStepSize (int n);
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void initialize();

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    NoteEcho_MsliderPanel velocityRow;
    NoteEcho_Buttonx16 onOffRow;
    NoteEcho_StepShiftPanel shiftRow;

private:
    juce::Rectangle<float> plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_StepCtrlPanel)
};
