#pragma once

#include "gui/seq/QmStepRowBase.h"
#include "gui/styles/QmCLAF_SeqPitchLabel.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// What the three pitch rows of the grid editors share: 16 pitch controls with two modulation
// slots each, bound to prefix + step number, and under each the step's note name in the
// current scale; the shift that moves each step's value with its slots; the colours. A
// derived row sets the controls' face, lays the row out and adds what its mode needs.
//
// Message thread only.
class QmPitchRowBase : public QmStepRowBase
{
public:
    ~QmPitchRowBase() override;

    // Every label anew from its control's value, for a new scale.
    void scaleIsUpdated();

    QmModulatableKnob& getKnob (int step) { return knobs[(size_t) step]; }
    juce::Label& getLabel (int step) { return labels[(size_t) step]; }

protected:
    QmPitchRowBase() = default;

    // The face and tooltip of the 16 inner sliders, and their labels; derived constructors call
    // it once and give the face back with releaseKnobStyle in their destructors.
    void setUpKnobs (juce::LookAndFeel& knobStyle, const juce::String& tooltip);
    void releaseKnobStyle();

    void bindKnobs (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    // Rotates each step's value with both slots (sources and depths) by one step.
    void shiftKnobs (int direction);
    // Base colour, knobs' background, track and slot outlines, labels; mode-specific colours
    // are the derived row's.
    void applyCommonColours();
    // The thumb fill of the round knobs: fixed in the light modes, the panel colour darker in
    // the others.
    juce::Colour knobThumbFill() const;

    // Column j at the row's top with the first column's width and the given height.
    juce::Rectangle<int> columnRect (int j, int top, int height) const;
    int firstColumnWidth() const;
    int firstColumnHeight() const;
    // The gap above the control: 1.9 % of the first column's height, at least 2, at most limit.
    int controlGap (int limit) const;

    juce::SharedResourcePointer<QmCLAF_SeqPitchLabel> labelStyle;
    std::array<QmModulatableKnob, numSteps> knobs;
    std::array<juce::Label, numSteps> labels;

private:
    void showPitch (int step);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPitchRowBase)
};
