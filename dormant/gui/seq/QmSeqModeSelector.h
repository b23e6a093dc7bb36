#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// What the two earlier sequencer-mode selectors (ModeButton, ModeButton2) share: six radio
// buttons in the mode order (Acid, Dark, M5816, Step16, Hexa, Euclid) bound to a parameter
// through a hidden slider, reporting the chosen mode to the frame around them.
//
// Message thread only.
class QmSeqModeSelector : public QmPelorin2_GuiBase
{
public:
    static constexpr int numModes = 6;

    ~QmSeqModeSelector() override;

    // Binds the hidden slider (left free when the tree lacks the identifier), lights the
    // stored mode (limited to 0..5) and reports it to the frame.
    void setAttachment (juce::AudioProcessorValueTreeState&, juce::String parameterId);
    // Lights mode trunc(v), limited to 0..5, as a click would.
    void setValue (float v);

    void buttonClicked (juce::Button*) override;

    int getCurrentMode() const noexcept { return currentMode; }
    juce::TextButton& getButton (int i) { return modeButtons[(size_t) i]; }
    juce::Slider& getModeSlider() noexcept { return modeSlider; }
    const juce::StringArray& getModeNames() const noexcept { return modeNames; }

protected:
    explicit QmSeqModeSelector (const juce::StringArray& names);

    // The style of all six buttons; each selector sets its own after construction and lets go
    // of it (nullptr) before its style goes.
    void applyStyle (juce::LookAndFeel* style);

    // The slider's value as a mode, -1 when it is none of the six.
    int sliderMode() const;
    // Lights a mode without notification and remembers it.
    void show (int mode);
    // Tells the sequencer frame around the selector which mode is chosen.
    void reportMode();

    const juce::StringArray modeNames;
    int currentMode = 0;
    juce::Slider modeSlider;
    std::array<juce::TextButton, numModes> modeButtons;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmSeqModeSelector)
};
