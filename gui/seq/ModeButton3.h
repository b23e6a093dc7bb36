#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_SeqModeButton3.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The sequencer-mode selector: "ACID", "DARK", "M5816" over "STEP16", "HEXA", "EUCLID", bound
// to "seq_mode" through a hidden slider. Unlike the other choice buttons it follows the
// parameter at once (a host, preset or undo change reaches the frame without delay) and
// reports every mode, also a click on the lit choice, to the frame's seqModeIsChanged.
//
// Message thread only.
class ModeButton3 : public QmPelorin2_GuiBase
{
public:
    ModeButton3();
    ~ModeButton3() override;

    // Binds "seq_mode" (the frame calls it once) and reports the stored mode at once.
    void setAttachment (juce::AudioProcessorValueTreeState& state, juce::String id);

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void colorMapping() override;
    void resize_guiBounds() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int getCurrentIndex() const noexcept { return currentIndex; }
    juce::TextButton& getChoice (int index) { return *choices.getUnchecked (index); }

    static const juce::StringArray& modeTexts();
    // The caption colour of an unlit choice in each colour mode.
    static juce::Colour offTextColour (int colourMode);

private:
    void report();

    juce::SharedResourcePointer<QmCLAF_SeqModeButton3> style;
    int currentIndex = 0;
    bool binding = false;
    QmSlider hiddenSlider;
    juce::OwnedArray<juce::TextButton> choices;
    juce::OwnedArray<QmChoiceAttachment> attachments;
    juce::Rectangle<int> cells[6];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton3)
};
