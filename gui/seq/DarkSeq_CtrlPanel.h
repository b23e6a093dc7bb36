#pragma once

#include "gui/seq/DarkSeqDirTpButton.h"
#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"
#include "gui/styles/QmCLAF_MwSnapButton.h"
#include "gui/styles/QmCLAF_ParamLabel.h"
#include "gui/widgets/MappableButton.h"

#include <memory>

// The "Dark" controls: for each row of eight steps a framed group of caption, direction and
// octave selector; the knobs Shuffle / P-Shift, Velo / Gate, Knob Range / Reset; and the toggle
// for semitone snapping of wheel changes on the Dark step knobs. The snap state goes to the
// Dark editor through the frame whenever the toggle, its parameter or the knob range changes.
//
// Message thread only.
class DarkSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    DarkSeq_CtrlPanel();
    ~DarkSeq_CtrlPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    // Sends the snap toggle's state to the Dark editor through the frame (nothing without one).
    void MwSnapButtonClicked();

    juce::SharedResourcePointer<QmCLAF_ParamLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_MwSnapButton> snapStyle;
    DarkSeqDirTpButton dir1, dir2;
    juce::Label caption1, caption2;
    DarkSeqDirTpButton oct1, oct2;
    QmModulatableKnob shuffleKnob, veloKnobOwn, gateKnobOwn, rangeKnob;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
    MappableButton snapButton;
    juce::DrawablePath frameDrawing;

protected:
    void colourExtras() override;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> snapAttachment;
    juce::Path framePath;
};
