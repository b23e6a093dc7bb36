#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The editor window at its design size. A plain placeholder: the panels come later.
class Qmpelorin2AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1140;
    static constexpr int designHeight = 650;

    explicit Qmpelorin2AudioProcessorEditor (juce::AudioProcessor& owner);
    ~Qmpelorin2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessorEditor)
};
