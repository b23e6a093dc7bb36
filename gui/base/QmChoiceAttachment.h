#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Binds a hidden slider that stands for a choice (a row of buttons, a selector) to its
// parameter. The slider is never dragged, so the framework's slider attachment would write a
// choice without any gesture: here a choice is one complete gesture, as the framework's button
// and combo box attachments write theirs, so the host and the undo history see the user's
// change whether a pointer, the keyboard or an accessibility client made it.
class QmChoiceAttachment : public juce::AudioProcessorValueTreeState::SliderAttachment
{
public:
    // The identifier must name a parameter of the state (see QmParamAttach).
    QmChoiceAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& id, juce::Slider& slider);

    // Moves the slider to a chosen value as one gesture of every parameter in the list that is
    // bound to it; a slider that none is bound to only moves. Message thread.
    static void choose (const juce::OwnedArray<QmChoiceAttachment>& list, juce::Slider& slider, double value);

    // The same for one attachment, which may be missing.
    static void choose (QmChoiceAttachment* attachment, juce::Slider& slider, double value);

private:
    static void chooseWith (const juce::Array<QmChoiceAttachment*>& attachments, juce::Slider& slider, double value);

    juce::RangedAudioParameter& parameter;
    juce::Slider& boundSlider;
};
