#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/QmPictureCache.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/styles/QmCLAF_EuclidModRangeLabel.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_PitchRelativeButton.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_SeqCtrlKnob.h"
#include "gui/styles/QmCLAF_SeqStepMenu.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QmComboBox.h"
#include "gui/widgets/QmModulatableKnob.h"
#include "gui/widgets/QmRndRstButton.h"
#include "seqmodes/EuclidPattern.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The strip of one Euclid track: power, the knobs "Steps", "Pulse", "Rotate", "Pitch" (on
// tracks 2 to 4 "P-Shift" in its place while "Relative Mode" is on), "Velo" and "Gate", the
// pitch modulation range and the randomise button. It hands the pattern of its own three rhythm
// knobs to the ring display at once, so the rings follow a knob before the engine plays it.
//
// Message thread only.
class EuclidSeq_TrkCtrlPanel : public QmPelorin2_GuiBase
{
public:
    enum Knob
    {
        stepsKnob,
        pulseKnob,
        rotateKnob,
        pitchKnob,
        veloKnob,
        gateKnob,
        pShiftKnob,
        numKnobs
    };

    explicit EuclidSeq_TrkCtrlPanel (int trackIndex);
    ~EuclidSeq_TrkCtrlPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // The pattern of the three rhythm knobs, handed to the ring display of the Euclid editor.
    void updateRhythmPattern();
    // Randomise (0) or initialise (1) this track's rhythm as one undo step.
    void trigRndRst (int operation);
    // kind 0 "Velo", 1 "Gate": usable while mode is 1 (set per track).
    void setVeloGateGlobalStepMode (int kind, int mode);
    void scaleIsUpdated();
    void initButtonClicked() {}

    // The "Pitch" text of a knob value: the note after the current scale, named for the host.
    juce::String pitchText (double value) const;

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    QmModulatableKnob& getKnob (int which) { return knobs[(size_t) which]; }
    MappableButton& getPowerButton() { return powerButton; }
    MappableButton& getRelativeButton() { return relativeButton; }
    QmComboBox& getRangeSelector() { return rangeSelector; }
    juce::Label& getRangeCaption() { return rangeCaption; }
    QmRndRstButton& getRndButton() { return rndButton; }
    EuclidPattern getPattern() const;
    juce::Colour getBoxColour() const noexcept { return boxColour; }
    const QmPictureCache& getPicture() const noexcept { return picture; }

    const int track;

private:
    void relativeModeChanged();
    void drawPicture (juce::Graphics& g, float scale);

    juce::SharedResourcePointer<QmCLAF_EuclidPowerButton> powerStyle;
    juce::SharedResourcePointer<QmCLAF_SeqCtrlKnob> knobStyle;
    juce::SharedResourcePointer<QmCLAF_EuclidModRangeLabel> captionStyle;
    juce::SharedResourcePointer<QmCLAF_SeqStepMenu> menuStyle;
    juce::SharedResourcePointer<QmCLAF_RcButton2> rndStyle;
    juce::SharedResourcePointer<QmCLAF_PitchRelativeButton> relativeStyle;

    juce::Colour boxColour { 0xff202020 };
    MappableButton powerButton { "Power" };
    std::array<QmModulatableKnob, numKnobs> knobs;
    MappableButton relativeButton { "Relative Mode" };
    juce::Label rangeCaption;
    QmComboBox rangeSelector { "Sets the range of the pitch modulation, 1~5 octave" };
    QmRndRstButton rndButton;
    QmPictureCache picture;
    // Octave numbering of the note names, by the host the plug-in runs in (read once).
    const QmNoteNames::HostGroup noteGroup;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment, relativeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rangeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_TrkCtrlPanel)
};
