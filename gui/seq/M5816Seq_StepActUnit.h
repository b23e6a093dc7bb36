#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmSubStepBars.h"
#include "gui/seq/QmSubStepControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class M5816Seq_StepActPopupWndw;

// One cell of the "M5816" sub-step row: a picture of its step's sub-steps (count, which sound,
// which are joined) with the caption "Count /2" etc. The values sit in hidden controls bound to
// the step's parameters, so the cell follows every change (window, host, preset, undo,
// randomise); a burst of changes within 100 ms lays it out and redraws it once. A press opens
// the step-action window over the editor, where the values are edited.
//
// Message thread only.
class M5816Seq_StepActUnit : public QmPelorin2_GuiBase
{
public:
    using SubStepState = QmSubStepBars::State;
    using StepActPopupWndw = M5816Seq_StepActPopupWndw;

    static constexpr int redrawTimer = 0;
    static constexpr int redrawDelayMs = 100;

    explicit M5816Seq_StepActUnit (int step);
    ~M5816Seq_StepActUnit() override;

    // Binds the hidden controls to "m5816_scount" step + 1, "m5816_stepN_subonoff1..4" and
    // "m5816_stepN_subconnect1..3".
    void setAttachments (juce::AudioProcessorValueTreeState& state, int step);

    void getAllStates (SubStepState& out) const;
    // Writes the whole state through the attachments, then lays the cell out again.
    void setAllStates (const SubStepState& in);

    // Layout, bars and caption from the hidden controls; counts in layoutCount.
    void calcGuiBaseStuff();

    void colorMapping() override;
    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The open step-action window's box, or null.
    juce::CallOutBox* getOpenBox() const noexcept { return openBox.getComponent(); }
    // The size of the window in design units: 3 x 2.8 cells.
    juce::Rectangle<int> getWindowSize() const noexcept { return windowSize; }

    const std::vector<QmSubStepBars::Run>& getRuns() const noexcept { return runs; }
    // The drawn sub-step rectangles (lower halves of the sub-step slots).
    const std::vector<juce::Rectangle<float>>& getSubSteps() const noexcept { return subSteps; }
    const juce::String& getCaption() const noexcept { return caption; }
    juce::Colour getBarColour() const noexcept { return barColour; }
    int getLayoutCount() const noexcept { return layoutCount; }

    // The hidden carriers of the step's values.
    QmSubStepControls& getControls() noexcept { return controls; }

    const int stepIndex;

private:
    void openWindow();

    QmSubStepControls controls;

    juce::Rectangle<int> captionArea, windowSize;
    std::vector<juce::Rectangle<float>> subSteps;
    std::vector<QmSubStepBars::Run> runs;
    juce::String caption;
    juce::Path captionPath;
    juce::Colour barColour { 0xff808080 }, captionColour { 0xffc0c0c0 };
    bool pressed = false;
    int layoutCount = 0;

    juce::Component::SafePointer<juce::CallOutBox> openBox;
    juce::Component::SafePointer<M5816Seq_StepActPopupWndw> openWindowContent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepActUnit)
};
