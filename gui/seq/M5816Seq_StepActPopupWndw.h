#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmSubStepBars.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_ParamLabel.h"
#include "gui/styles/QmCLAF_SeqStepMenu.h"
#include "gui/styles/QmCLAF_StepActButton.h"
#include "gui/seq/QmSubStepControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class M5816Seq_StepActUnit;

// The step-action window of one "M5816" step, shown in a call-out box over the editor: the
// sub-step count, an on/off toggle under each sub-step in use, a connect toggle between
// neighbours, and the bars they make. Its controls have attachments of their own on the same
// parameters as the cell's. It holds its cell by safe pointer: a cell that goes first closes
// the window (cellGone), and nothing here touches a cell that no longer exists.
//
// Message thread only; the bars are drawn in paint, no other thread takes part.
class M5816Seq_StepActPopupWndw : public QmPelorin2_GuiBase
{
public:
    static constexpr int layoutTimer = 0;

    M5816Seq_StepActPopupWndw (int colourMode, M5816Seq_StepActUnit& cell);
    ~M5816Seq_StepActPopupWndw() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, int step);
    // The cell is going: stop, let go of the parameters, leave the cell alone from now on.
    void cellGone();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    QmSubStepControls& getControls() noexcept { return controls; }
    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getCountLabel() noexcept { return countLabel; }

    const std::vector<juce::Rectangle<int>>& getBars() const noexcept { return bars; }
    const std::vector<QmSubStepBars::Run>& getRuns() const noexcept { return runs; }
    juce::Rectangle<int> getBarArea() const noexcept { return barArea; }

private:
    void restartTimer();
    void layoutBars();

    juce::SharedResourcePointer<QmCLAF_ParamLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_SeqStepMenu> menuStyle;
    juce::SharedResourcePointer<QmCLAF_StepActButton> toggleStyle;
    juce::SharedResourcePointer<QmCLAF_CloseButton> closeStyle;

    std::vector<juce::Rectangle<int>> bars;
    std::vector<QmSubStepBars::Run> runs;
    juce::Rectangle<int> barArea;
    juce::Colour barColour;

    juce::Label titleLabel, countLabel;
    juce::TextButton closeButton;
    QmSubStepControls controls;

    juce::Component::SafePointer<M5816Seq_StepActUnit> cell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepActPopupWndw)
};
