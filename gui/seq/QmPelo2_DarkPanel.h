#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/DarkSeq_UpperBottomPanel.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The "Dark" step editor, the second mode tab of the sequencer frame: two framed rows of eight
// steps (1 to 8 above, 9 to 16 below), each with its randomise column. Every control is bound
// to its host parameter. The editor follows the knob range ("darkseq_knobrng") and the wheel
// snap ("darkseq_mwsnap") itself, whoever changes them, so the step names always match the notes
// played and a wheel notch is always one semitone of the current range. The light of the
// playing step follows the frame's current-step value while the editor shows, and catches up
// as soon as it is shown again.
//
// Message thread only.
class QmPelo2_DarkPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSteps = 16;

    explicit QmPelo2_DarkPanel (const juce::Value& currentStep);
    ~QmPelo2_DarkPanel() override;

    // Random panels, then steps, row by row, then the knob range and the snap parameter.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void scaleIsUpdated();
    // Semitone wheel notches for all 16 knobs over the current knob range.
    void setMwSnapState (bool snap);
    // A randomise (reset 0) or initialise request of a row's group as one undo step: 0 pitch,
    // 1 first buttons, 2 second buttons, 3 all unlocked rows; upper picks steps 1..8, else 9..16.
    void trigRndRst (int group, int reset, bool upper);
    // Lights the current step now, when the editor shows.
    void showCurrentStep();

    // The knob range 0..4 (octaves minus one).
    int getKnobRange() const;
    bool getMwSnapState() const noexcept { return snapOn; }
    int getLastShownStep() const noexcept { return lastShownStep; }

    DarkSeq_UpperBottomPanel& getRow (bool upper) { return upper ? upperRow : bottomRow; }
    // Step 0..15.
    DarkSeq_StepUnit& getUnit (int step) { return step < 8 ? upperRow.getUnit (step) : bottomRow.getUnit (step - 8); }
    const juce::DrawablePath& getFrameDrawing() const noexcept { return frameDrawing; }

    void valueChanged (juce::Value&) override;
    void visibilityChanged() override;
    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // A knob range or snap change: all names and wheel steps again.
    void knobSettingsChanged();

    juce::DrawablePath frameDrawing;
    juce::Path framePath;
    DarkSeq_UpperBottomPanel upperRow { true }, bottomRow { false };
    juce::Value stepValue;
    int lastShownStep = -1;
    bool snapOn = false;
    QmSlider knobRange, snapSetting;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rangeAttachment, snapAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_DarkPanel)
};
